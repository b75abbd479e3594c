/*
 * Lays out type 3 records and passes them to the open file. A writer forms a place, usually with
 * PlaceOnLine, and a cell function decides whether the value deserves a record; Type3Record then
 * builds the shared frame and the value is appended. Every record leaves through WriteRecord,
 * which remembers the first misfit but does not stop, so the caller must check FirstMisfit after
 * writing and before sealing.
 */
#include "filing/ecr_output.h"

#include "platform/text_file.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

#include <utility>

namespace {
Type3FieldWatch& FieldWatch() {
    static Type3FieldWatch watch;
    return watch;
}
} // namespace

void SetType3FieldWatch(Type3FieldWatch watch) {
    FieldWatch() = std::move(watch);
}

void EcrOutput::WriteRecord(const EcrRecord& record) {
    // Later misfits do not replace the first, and the misfitting record is still written below.
    if (!firstMisfit_)
        firstMisfit_ = record.misfit();
    file_.writeLine(record.text());
}

int SubLineCut(Currency lineNum) {
    // A hundredth is kScale / 100 ticks, and integer division drops the rest: 14.019 gives 1 here,
    // 2 from SubLineRounded.
    return static_cast<int>(lineNum.fractionTicks() / (Currency::kScale / 100));
}

int SubLineRounded(Currency lineNum) {
    // Hundredths plus a half, the fraction cut off: 14.005 gives 1, -0.005 gives 0.
    const int64_t halfUp = lineNum.fractionTicks() + Currency::kScale / 200;
    return static_cast<int>(halfUp / (Currency::kScale / 100));
}

Type3Place PlaceOnLine(const QString& identifier, Currency lineNum, int column,
                       const QString& subscript) {
    return {identifier,
            static_cast<int>(lineNum.wholePart()),
            SubLineRounded(lineNum),
            column,
            subscript,
            lineNum};
}

namespace {

// "Worksheet A, Line 14.01, Column 8.01": the line as the worksheet numbers it, the column
// with its subscript as a sub-column.
QString PlaceText(const QString& worksheet, const Type3Place& place) {
    const QString line =
        place.worksheetLine
            ? place.worksheetLine->toString()
            : QString::number(place.line) +
                  (place.subLine ? QStringLiteral(".%1").arg(place.subLine, 2, 10, QChar(u'0'))
                                 : QString());
    // A blank subscript converts to 0 and adds nothing; "01" on column 8 gives "8.01".
    const int subColumn = place.subscript.trimmed().toInt();
    const QString column =
        QString::number(place.column) +
        (subColumn ? QStringLiteral(".%1").arg(subColumn, 2, 10, QChar(u'0')) : QString());
    return QStringLiteral("Worksheet %1, Line %2, Column %3").arg(worksheet, line, column);
}

} // namespace

EcrRecord Type3Record(const QString& worksheet, const Type3Place& place) {
    const QString blank = QStringLiteral(" ");
    EcrRecord record(PlaceText(worksheet, place));
    // The widths add up to the 20 columns that precede the value, so changing one shifts the value
    // field. The true on the sub-line blanks a zero; the column number goes without it and prints
    // its 0.
    record.Fixed(QStringLiteral("record type"), QStringLiteral("3"), 1)
        .Fixed(QStringLiteral("worksheet identifier"), place.identifier, 7)
        .Fixed(QStringLiteral("blanks"), QStringLiteral("  "), 2)
        .Field(QStringLiteral("line number"), FieldValue(place.line), QStringLiteral("I3"), blank)
        .Field(QStringLiteral("sub-line"), FieldValue(place.subLine), QStringLiteral("I2"), blank,
               true)
        .Field(QStringLiteral("column number"), FieldValue(place.column), QStringLiteral("I3"),
               blank)
        .Fixed(QStringLiteral("column subscript"), place.subscript, 2);
    return record;
}

bool PassesSkipRule(const QString& cellText) {
    const QString text = cellText.trimmed();
    // The test compares text, not amounts, so "0.00" passes and gets a record.
    return !text.isEmpty() && text != QLatin1String("0");
}

bool WriteType3Cell(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                    const QString& code, const QString& pad, bool blankIfZero) {
    if (!PassesSkipRule(NzText(value)))
        return false;
    // The value goes on untrimmed; trimming served the skip test only.
    WriteType3Value(out, place, value, code, pad, blankIfZero);
    return true;
}

bool WriteType3CellAsStored(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                            const QString& code) {
    const QString text = value.toText();
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    WriteType3Value(out, place, value, code);
    return true;
}

void WriteType3Value(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                     const QString& code, const QString& pad, bool blankIfZero) {
    // The watch is told before the record is built, and only for values that passed any skip test
    // of the caller.
    if (FieldWatch())
        FieldWatch()(out.worksheet(), place, code);
    out.WriteRecord(Type3Record(out.worksheet(), place)
                        .Field(QStringLiteral("value"), value, code, pad, blankIfZero));
}

void WriteType3Text(EcrOutput& out, const Type3Place& place, const FieldValue& text, int width) {
    // Goes round WriteType3Value, so the watch hears nothing of texts, and an empty text still
    // produces a record.
    out.WriteRecord(Type3Record(out.worksheet(), place).Text(QStringLiteral("value"), text, width));
}
