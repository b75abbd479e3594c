#pragma once
// The ECR file while its records are written, and the layout every type 3 record shares.
//
// A type 3 record is a 20-character frame followed by the cell's value field:
//   1      "3"
//   2-8    the ECR worksheet identifier ("A000000")
//   9-10   blanks
//   11-13  the line number, right-aligned in blanks
//   14-15  the sub-line, right-aligned in blanks, two blanks for none
//   16-18  the column number, right-aligned in blanks (column 0 shows "  0")
//   19-20  the column subscript, two blanks for none
// No record is padded after its last field.

#include "filing/ecr_record.h"
#include "platform/currency.h"
#include "platform/field_value.h"

#include <QString>
#include <functional>
#include <optional>

class TextFileWriter;

// The open ECR file: records go out one a line, CR LF, code page 1252.
class EcrOutput {
public:
    explicit EcrOutput(TextFileWriter& file) : file_(file) {}
    // Writes the record; the first one that does not fit its layout is kept as FirstMisfit.
    void WriteRecord(const EcrRecord& record);

    // The worksheet whose type 3 records are being written (its ItemName), as a record that
    // does not fit names it.
    void SetWorksheet(const QString& name) { worksheet_ = name; }
    const QString& worksheet() const { return worksheet_; }

    // The first record written that does not fit its layout, as one sentence; nothing while
    // every record fits. A file with such a record is no filing.
    const std::optional<QString>& FirstMisfit() const { return firstMisfit_; }

private:
    TextFileWriter& file_;
    QString worksheet_;
    std::optional<QString> firstMisfit_;
};

// The hundredths of a line number: cut off (type 2 records) or rounded half up (type 3).
int SubLineCut(Currency lineNum);
int SubLineRounded(Currency lineNum);

// Where a type 3 record goes.
struct Type3Place {
    QString identifier; // seven characters
    int line = 0;       // the whole line number
    int subLine = 0;    // 0 writes two blanks
    int column = 0;
    QString subscript = QStringLiteral("  "); // two characters
    // The worksheet line the cell is on, as a record that does not fit names it, where the
    // record's line is another (A-1 numbers its records within a group).
    std::optional<Currency> worksheetLine = std::nullopt;
};

// The place of a cell on the line LineNum: its whole part and its hundredths rounded.
Type3Place PlaceOnLine(const QString& identifier, Currency lineNum, int column,
                       const QString& subscript = QStringLiteral("  "));

// A type 3 record with its frame, columns 1-20, of the place on the worksheet.
EcrRecord Type3Record(const QString& worksheet, const Type3Place& place);

// The common skip: a cell is written only when its trimmed text is neither "" nor "0".
bool PassesSkipRule(const QString& cellText);

// Writes the frame and the value laid out by FormatECRField when NzText of the value
// passes the skip rule; returns whether a record was written.
bool WriteType3Cell(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                    const QString& code, const QString& pad = QStringLiteral(" "),
                    bool blankIfZero = false);

// As WriteType3Cell, but the skip test reads the value's text as stored, blanks kept: Null
// counts as "", while "  " or " 0" is written.
bool WriteType3CellAsStored(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                            const QString& code);

// Writes the frame and the value laid out by FormatECRField, with no skip test.
void WriteType3Value(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                     const QString& code, const QString& pad = QStringLiteral(" "),
                     bool blankIfZero = false);
// Told of each value WriteType3Value lays out: the worksheet being written (its ItemName), the
// record's place and the field code. The build sets no watch; a check that the writers lay
// each cell out in the field the form states for it does.
using Type3FieldWatch =
    std::function<void(const QString& worksheet, const Type3Place& place, const QString& code)>;
void SetType3FieldWatch(Type3FieldWatch watch);

// Writes the frame and a text in its own letter case, width characters as written.
void WriteType3Text(EcrOutput& out, const Type3Place& place, const FieldValue& text, int width);
