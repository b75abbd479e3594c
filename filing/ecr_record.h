#pragma once
// One record of the ECR file as its layout describes it: parts one after another, each either
// fixed by the layout (the record type, an identifier, blanks) or a stored value handed over
// with its field code and laid out here, once (LayOutEcrField): the layout is what is checked
// and what is filed. Each part is checked against its layout as it is added, and the record's
// length as written in code page 1252 against the sum of its parts' widths; the ECR writer files no
// record that does not fit (the build stops before the seal with misfit()'s sentence).
//
// A part fits its layout when, as written, it has the layout's width and:
//   I, M   blanks, then an optional "-" and digits (or blanks only), and the value's whole
//          number (EcrNumberText) no wider than the field: no leading digit is lost
//   F      the same with exactly its decimals after a point
//   C      any text
//   D      a date "mm/dd/yyyy" (or blanks only)
//   J      seven digits
//   Z      "12345" or "12345-6789", five characters also in a Z10 field
// and no part holds a control character (C0, DEL or C1): a line feed or carriage return
// stored in a text by another tool would split the sealed record. A C field has already
// turned a carriage return into a blank and dropped a line feed; a text part keeps none.

#include "platform/engine_error.h"
#include "platform/field_value.h"

#include <QString>
#include <optional>
#include <utility>

class EcrRecord {
public:
    // where: the record's place as the user finds it, the start of the misfit sentence
    // ("Worksheet A, Line 5, Column 1").
    explicit EcrRecord(QString where) : where_(std::move(where)) {}

    // A part the layout fixes, width characters wide; what names it in the sentence.
    EcrRecord& Fixed(const QString& what, const QString& text, int width);
    // The stored value laid out in the field of the code, as FormatECRField lays it out.
    EcrRecord& Field(const QString& what, const FieldValue& value, const QString& code,
                     const QString& pad = QStringLiteral(" "), bool blankIfZero = false);
    // A text in its own letter case, cut or padded with blanks to width characters as written.
    EcrRecord& Text(const QString& what, const FieldValue& value, int width);

    const QString& text() const { return text_; }
    // Nothing when the record fits its layout; else one sentence naming the record's place,
    // the first part that does not fit and why.
    std::optional<QString> misfit() const;

private:
    void Add(const QString& what, const QString& part, int layoutWidth);
    void Misfit(const QString& what, const QString& problem);

    QString where_;
    QString text_;
    int layoutLength_ = 0;
    std::optional<QString> misfit_;
};

// The number of characters the text has once written in code page 1252 (one for each
// character once composed, one for a character outside the basic plane).
qsizetype LengthAsWritten(QStringView text);

// A control character as a sentence names it: "a line feed", "a tab", "a null character".
QString ControlCharacterName(char16_t c);

// A record that does not fit its layout: the ECR file that holds it is not filed.
class EcrRecordMisfit : public EngineError {
public:
    using EngineError::EngineError;
};
