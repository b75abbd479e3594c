#include "filing/ecr_output.h"

#include "platform/text_file.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

void EcrOutput::WriteRecord(const QString& record) {
    file_.writeLine(record);
    lastRecord_ = record;
}

int SubLineCut(Currency lineNum) {
    return static_cast<int>(lineNum.fractionTicks() / (Currency::kScale / 100));
}

int SubLineRounded(Currency lineNum) {
    // Hundredths plus a half, the fraction cut off: 14.005 gives 1, -0.005 gives 0.
    const int64_t halfUp = lineNum.fractionTicks() + Currency::kScale / 200;
    return static_cast<int>(halfUp / (Currency::kScale / 100));
}

Type3Place PlaceOnLine(const QString& identifier, Currency lineNum, int column,
                       const QString& subscript) {
    return {identifier, static_cast<int>(lineNum.wholePart()), SubLineRounded(lineNum), column,
            subscript};
}

QString Type3Frame(const Type3Place& place) {
    const QString blank = QStringLiteral(" ");
    return QStringLiteral("3") + place.identifier + QStringLiteral("  ") +
           FormatECRField(FieldValue(place.line), QStringLiteral("I3"), blank) +
           FormatECRField(FieldValue(place.subLine), QStringLiteral("I2"), blank, true) +
           FormatECRField(FieldValue(place.column), QStringLiteral("I3"), blank) + place.subscript;
}

bool PassesSkipRule(const QString& cellText) {
    const QString text = cellText.trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}

bool WriteType3Cell(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                    const QString& code, const QString& pad, bool blankIfZero) {
    if (!PassesSkipRule(NzText(value)))
        return false;
    WriteType3Field(out, place, FormatECRField(value, code, pad, blankIfZero));
    return true;
}

bool WriteType3CellAsStored(EcrOutput& out, const Type3Place& place, const FieldValue& value,
                            const QString& code) {
    const QString text = value.toText();
    if (text.isEmpty() || text == QLatin1String("0"))
        return false;
    WriteType3Field(out, place, FormatECRField(value, code, QStringLiteral(" ")));
    return true;
}

void WriteType3Field(EcrOutput& out, const Type3Place& place, const QString& valueField) {
    out.WriteRecord(Type3Frame(place) + valueField);
}
