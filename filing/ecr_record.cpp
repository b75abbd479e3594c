#include "filing/ecr_record.h"

#include "platform/text_file.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A value is shown in the sentence by its first characters only: a cell may hold megabytes.
constexpr qsizetype kShownCharacters = 40;

QString Shown(const QString& text) {
    if (text.size() <= kShownCharacters)
        return text;
    qsizetype cut = kShownCharacters;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

QString Quoted(const QString& text) {
    return u'"' + Shown(text) + u'"';
}

QString Positions(qsizetype count) {
    return count == 1 ? QStringLiteral("1 position") : QStringLiteral("%1 positions").arg(count);
}

bool AllBlanks(const QString& field) {
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c == u' '; });
}

// The shape of a number field: blanks, an optional "-", digits, and the decimals.
bool IsNumberField(const QString& field, const EcrFieldCode& f) {
    if (AllBlanks(field))
        return true;
    const QString decimals =
        f.letter == u'F' && f.hasPoint ? QStringLiteral("\\.[0-9]{%1}").arg(f.decimals) : QString();
    return QRegularExpression(QStringLiteral("^ *-?[0-9]+%1$").arg(decimals))
        .match(field)
        .hasMatch();
}

bool IsDateField(const QString& field) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    return AllBlanks(field) || (shape.match(field).hasMatch() &&
                                QDate::fromString(field, QStringLiteral("MM/dd/yyyy")).isValid());
}

bool IsJulianField(const QString& field) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{7}$"));
    return shape.match(field).hasMatch();
}

bool IsZipField(const QString& field) {
    static const QRegularExpression shape(QStringLiteral("^[0-9]{5}(-[0-9]{4})?$"));
    return shape.match(field).hasMatch();
}

// The width a field of the code has: its own for I, M, F and C, ten for a date, seven for a
// year and day, five or its own for a ZIP code; 0 for a letter the ECR has no field of.
int LayoutWidth(const EcrFieldCode& f, const QString& field) {
    switch (f.letter.unicode()) {
    case u'I':
    case u'M':
    case u'F':
    case u'C':
        return f.width;
    case u'D':
        return 10;
    case u'J':
        return 7;
    case u'Z':
        return LengthAsWritten(field) == 5 ? 5 : f.width;
    default:
        return 0;
    }
}

// What keeps a laid-out field from its layout, said of the value; nothing when it fits.
std::optional<QString> FieldProblem(const QString& field, const FieldValue& value,
                                    const QString& code) {
    const EcrFieldCode f = ParseEcrFieldCode(code);
    const bool number = f.letter == u'I' || f.letter == u'M' || f.letter == u'F';
    if (number) {
        // The field keeps the last digits of a longer number: it must lose none.
        if (const std::optional<QString> whole = EcrNumberText(value, code);
            whole && whole->size() > f.width)
            return QStringLiteral("%1 takes %2 where its field %3 has %4")
                .arg(Shown(*whole), Positions(whole->size()), code)
                .arg(f.width);
        if (!IsNumberField(field, f))
            return QStringLiteral("%1 is not a number for its field %2")
                .arg(Quoted(field.trimmed()), code);
    }
    if (f.letter == u'D' && !IsDateField(field))
        return QStringLiteral("%1 is not a date for its field %2").arg(Quoted(field), code);
    if (f.letter == u'J' && !IsJulianField(field))
        return QStringLiteral("%1 is not a year and day for its field %2").arg(Quoted(field), code);
    if (f.letter == u'Z' && !IsZipField(field))
        return QStringLiteral("%1 is not a ZIP code for its field %2").arg(Quoted(field), code);
    const int width = LayoutWidth(f, field);
    if (width == 0)
        return QStringLiteral("field code %1 is none the ECR has").arg(code);
    const qsizetype written = LengthAsWritten(field);
    if (written != width)
        return QStringLiteral("%1 takes %2 where its field %3 has %4")
            .arg(Quoted(field), Positions(written), code)
            .arg(width);
    return std::nullopt;
}

} // namespace

qsizetype LengthAsWritten(QStringView text) {
    return AsWrittenInCp1252(text).size();
}

void EcrRecord::Add(const QString& part, int layoutWidth) {
    text_ += part;
    layoutLength_ += layoutWidth;
}

void EcrRecord::Misfit(const QString& what, const QString& problem) {
    if (!misfit_)
        misfit_ = QStringLiteral("%1 cannot be filed: its %2 %3.").arg(where_, what, problem);
}

EcrRecord& EcrRecord::Fixed(const QString& what, const QString& text, int width) {
    if (const qsizetype written = LengthAsWritten(text); written != width)
        Misfit(what, QStringLiteral("%1 takes %2 where the record has %3")
                         .arg(Quoted(text), Positions(written))
                         .arg(width));
    Add(text, width);
    return *this;
}

EcrRecord& EcrRecord::Field(const QString& what, const FieldValue& value, const QString& code,
                            const QString& pad, bool blankIfZero) {
    const QString field = FormatECRField(value, code, pad, blankIfZero);
    if (const std::optional<QString> problem = FieldProblem(field, value, code))
        Misfit(what, *problem);
    Add(field, LayoutWidth(ParseEcrFieldCode(code), field));
    return *this;
}

EcrRecord& EcrRecord::Text(const FieldValue& value, int width) {
    const QString text = AsWrittenInCp1252(NzText(value));
    Add(text.leftJustified(width, u' ', /*truncate=*/true), width);
    return *this;
}

std::optional<QString> EcrRecord::misfit() const {
    if (misfit_)
        return misfit_;
    // The parts fit one by one; a character split between two of them would still shorten
    // the record as written.
    if (const qsizetype written = LengthAsWritten(text_); written != layoutLength_)
        return QStringLiteral("%1 cannot be filed: its record takes %2 where its layout has %3.")
            .arg(where_, Positions(written))
            .arg(layoutLength_);
    return std::nullopt;
}
