#include "filing/ecr_record.h"

#include "platform/text_file.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

#include <QDate>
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

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Whether text from `from` on is `count` digits (any number of them, at least one, for -1)
// and then ends.
bool DigitsToTheEnd(QStringView text, qsizetype from, qsizetype count = -1) {
    const QStringView rest = text.sliced(std::min(from, text.size()));
    return (count < 0 ? !rest.isEmpty() : rest.size() == count) &&
           std::all_of(rest.begin(), rest.end(), IsDigit);
}

// The shape of a number field: blanks, an optional "-", digits, and the decimals. Read by
// hand: a large report has tens of thousands of these fields.
bool IsNumberField(QStringView field, const EcrFieldCode& f) {
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == u' ')
        ++i;
    if (i == field.size())
        return true;
    if (field.at(i) == u'-')
        ++i;
    if (!(f.letter == u'F' && f.hasPoint))
        return DigitsToTheEnd(field, i);
    const qsizetype point = field.lastIndexOf(u'.');
    return point > i && DigitsToTheEnd(field.first(point), i) &&
           DigitsToTheEnd(field, point + 1, f.decimals);
}

bool IsDateField(const QString& field) {
    const bool shape = field.size() == 10 && field.at(2) == u'/' && field.at(5) == u'/' &&
                       DigitsToTheEnd(QStringView(field).first(2), 0) &&
                       DigitsToTheEnd(QStringView(field).sliced(3, 2), 0) &&
                       DigitsToTheEnd(field, 6);
    return AllBlanks(field) ||
           (shape && QDate::fromString(field, QStringLiteral("MM/dd/yyyy")).isValid());
}

bool IsJulianField(const QString& field) {
    return DigitsToTheEnd(field, 0, 7);
}

bool IsZipField(const QString& field) {
    return field.size() == 5
               ? DigitsToTheEnd(field, 0)
               : field.size() == 10 && field.at(5) == u'-' &&
                     DigitsToTheEnd(QStringView(field).first(5), 0) && DigitsToTheEnd(field, 6);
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

// What keeps a laid-out field from its layout, said of the value; nothing when it fits. Every
// sentence takes its parts in one arg() call, so that a "%1" typed in a cell stays as typed.
std::optional<QString> FieldProblem(const EcrFieldLayout& laid, const EcrFieldCode& f,
                                    const QString& code) {
    const QString& field = laid.field;
    const bool number = f.letter == u'I' || f.letter == u'M' || f.letter == u'F';
    if (number) {
        // The field keeps the last digits of a longer number: it must lose none.
        if (const std::optional<QString>& whole = laid.number; whole && whole->size() > f.width)
            return QStringLiteral("%1 takes %2 where its field %3 has %4")
                .arg(Shown(*whole), Positions(whole->size()), code, QString::number(f.width));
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
            .arg(Quoted(field), Positions(written), code, QString::number(width));
    return std::nullopt;
}

} // namespace

QString ControlCharacterName(char16_t c) {
    switch (c) {
    case u'\n':
        return QStringLiteral("a line feed");
    case u'\r':
        return QStringLiteral("a carriage return");
    case u'\t':
        return QStringLiteral("a tab");
    case 0:
        return QStringLiteral("a null character");
    case 0x1B:
        return QStringLiteral("an escape character");
    default:
        return QStringLiteral("a control character");
    }
}

namespace {

// Why a part holding a control character cannot be filed: a line feed or carriage return
// would split the record in two, any other control reach the agency as a byte no layout has.
// Nothing when the part holds none.
std::optional<QString> ControlProblem(QStringView part) {
    const auto control = std::find_if(part.begin(), part.end(),
                                      [](QChar c) { return IsControlCharacter(c.unicode()); });
    if (control == part.end())
        return std::nullopt;
    return QStringLiteral("holds %1 (character %2), which no ECR record may hold")
        .arg(ControlCharacterName(control->unicode()), QString::number(control->unicode()));
}

} // namespace

qsizetype LengthAsWritten(QStringView text) {
    // One byte for each character once composed: a pair of surrogates is one, and so is a
    // letter with its combining accent where the code page has the accented letter.
    return ToCp1252(text).size();
}

void EcrRecord::Add(const QString& what, const QString& part, int layoutWidth) {
    if (const std::optional<QString> problem = ControlProblem(part))
        Misfit(what, *problem);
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
                         .arg(Quoted(text), Positions(written), QString::number(width)));
    Add(what, text, width);
    return *this;
}

EcrRecord& EcrRecord::Field(const QString& what, const FieldValue& value, const QString& code,
                            const QString& pad, bool blankIfZero) {
    // Laid out once; what is checked is what is filed.
    const EcrFieldCode f = ParseEcrFieldCode(code);
    const EcrFieldLayout laid = LayOutEcrField(value, f, pad, blankIfZero);
    if (const std::optional<QString> problem = FieldProblem(laid, f, code))
        Misfit(what, *problem);
    Add(what, laid.field, LayoutWidth(f, laid.field));
    return *this;
}

EcrRecord& EcrRecord::Text(const QString& what, const FieldValue& value, int width) {
    const QString text = AsWrittenInCp1252(NzText(value));
    Add(what, text.leftJustified(width, u' ', /*truncate=*/true), width);
    return *this;
}

std::optional<QString> EcrRecord::misfit() const {
    if (misfit_)
        return misfit_;
    // The parts fit one by one; a character split between two of them would still shorten
    // the record as written.
    if (const qsizetype written = LengthAsWritten(text_); written != layoutLength_)
        return QStringLiteral("%1 cannot be filed: its record takes %2 where its layout has %3.")
            .arg(where_, Positions(written), QString::number(layoutLength_));
    return std::nullopt;
}
