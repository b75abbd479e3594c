#include "filing/ecr_records.h"

#include "filing/ecr_dispatch.h"
#include "filing/ecr_output.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/program_info.h"
#include "shell/progress_line.h"
#include "store/ecr_field_format.h"

#include <QDate>
#include <cmath>

namespace {

const QString kBlank = QStringLiteral(" ");

QString Blanks(int count) {
    return QString(count, u' ');
}

// A date as the ECR writes dates: year and day of the year, "0000000" when not a valid
// report date.
QString JulianDate(double dateValue) {
    return FormatECRField(FieldValue::date(dateValue), QStringLiteral("J7"), kBlank);
}

// A fixed date (2024-01-01) that every ECR of this release carries in its first record,
// whatever the clock: it is no report date, so the report-date window does not apply.
const QString kFixedRecordDate = QStringLiteral("2024001");

// Provider, period, the vendor code Q7X, the program's revision plus 1 and the build date.
QString IdentityRecord(double buildMinute) {
    const int versionField = ProgramVersion().revision + 1;
    return QStringLiteral("1") + Blanks(11) + QStringLiteral("1") + Blanks(3) +
           gProviderNumber.left(2) +
           FormatECRField(FieldValue(gProviderNumber.right(4)), QStringLiteral("I4"),
                          QStringLiteral("0")) +
           JulianDate(gFYStart) + JulianDate(gFYEnd) + QStringLiteral("9") + QStringLiteral("Q7X") +
           QStringLiteral("P") +
           FormatECRField(FieldValue(versionField), QStringLiteral("I3"), QStringLiteral("0")) +
           JulianDate(std::floor(buildMinute)) + kFixedRecordDate;
}

QString BuildTimeRecord(double buildMinute) {
    return QStringLiteral("1") + Blanks(11) + QStringLiteral("4") + Blanks(7) +
           FromDateValue(buildMinute).time().toString(QStringLiteral("HH:mm"));
}

QString CostCenterRecord(const Recordset& row) {
    const Currency line = row.Field(0).toCurrency();
    return QStringLiteral("2") + QStringLiteral("A000000") + Blanks(2) +
           FormatECRField(FieldValue(static_cast<int32_t>(line.wholePart())), QStringLiteral("I3"),
                          kBlank) +
           FormatECRField(FieldValue(SubLineCut(line)), QStringLiteral("I2"), kBlank, true) +
           Blanks(5) + FormatECRField(row.Field(1), QStringLiteral("I4"), QStringLiteral("0")) +
           FormatECRField(row.Field(2), QStringLiteral("C36"), kBlank);
}

} // namespace

void WriteType1Records(EcrOutput& out, double buildMinute) {
    ShowProgress(QStringLiteral("Producing Type 1"));
    DoEvents();
    out.WriteRecord(IdentityRecord(buildMinute));
    out.WriteRecord(BuildTimeRecord(buildMinute));
}

void WriteType2Records(Database& db, EcrOutput& out) {
    ShowProgress(QStringLiteral("Producing Type 2"));
    DoEvents();
    // Subtotal and total lines have no group and are left out. Groups are unique per line;
    // LineNum only fixes the order should a file ever hold one twice.
    Recordset rows = db.OpenSnapshot(QStringLiteral("SELECT LineNum, CCGroup, CostCenter FROM A "
                                                    "WHERE CCGroup > ? ORDER BY CCGroup, LineNum"),
                                     {FieldValue(0)});
    for (; !rows.Eof(); rows.MoveNext()) {
        out.WriteRecord(CostCenterRecord(rows));
        DoEvents();
    }
}

void WriteType3Records(Database& db, EcrOutput& out) {
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(db)) {
        ShowProgress(QStringLiteral("Producing Type 3 For Worksheet: ") + worksheet.itemName);
        DoEvents();
        WriteWorksheetRecords(db, out, worksheet.item);
    }
}

void WriteWorksheetRecords(Database& db, EcrOutput& out, const QString& item) {
    if (const std::optional<Type3Dispatch> dispatch = FindType3Writer(item))
        dispatch->writer(db, out, item, dispatch->identifier);
}
