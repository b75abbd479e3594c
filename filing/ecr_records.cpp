/*
 * Builds the ECR's records from the report's data and hands them one at a time to EcrOutput. Type
 * 1 and type 2 records are chains of Fixed and Field calls whose order is the column order, so
 * moving a call moves every column after it. A part that does not fit stops nothing here: the
 * record carries the misfit sentence along with its text. Type 3 records come from a writer looked
 * up by the worksheet's item code.
 */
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

QString Blanks(int count) {
    return QString(count, u' ');
}

const QString kBlank = Blanks(1);
const QString kJulian = QStringLiteral("J7");

// A fixed date (2024-01-01) that every ECR of this release carries in its first record,
// whatever the clock: it is no report date, so the report-date window does not apply.
const QString kFixedRecordDate = QStringLiteral("2024001");

// Provider, period, the vendor code Q7X, the program's revision plus 1 and the build date.
EcrRecord IdentityRecord(double buildMinute) {
    // Filed in three positions filled with zeros, so revision 4 becomes 005. Revision 999 would
    // give 1000, four digits, and make the record a misfit.
    const int versionField = ProgramVersion().revision + 1;
    EcrRecord record(QStringLiteral("The ECR's first record (the report's identity)"));
    // The widths add up to 58. Provider number 123456 is filed as the fixed part 12 and the I4
    // field 3456; an empty number already fails at the fixed part, which needs two characters.
    record.Fixed(QStringLiteral("record type"), QStringLiteral("1"), 1)
        .Fixed(QStringLiteral("blanks"), Blanks(11), 11)
        .Fixed(QStringLiteral("record number"), QStringLiteral("1"), 1)
        .Fixed(QStringLiteral("blanks"), Blanks(3), 3)
        .Fixed(QStringLiteral("provider number"), gProviderNumber.left(2), 2)
        .Field(QStringLiteral("provider number"), FieldValue(gProviderNumber.right(4)),
               QStringLiteral("I4"), QStringLiteral("0"))
        .Field(QStringLiteral("fiscal-year start"), FieldValue::date(gFYStart), kJulian)
        .Field(QStringLiteral("fiscal-year end"), FieldValue::date(gFYEnd), kJulian)
        .Fixed(QStringLiteral("vendor code"), QStringLiteral("9Q7XP"), 5)
        .Field(QStringLiteral("program revision"), FieldValue(versionField), QStringLiteral("I3"),
               QStringLiteral("0"))
        .Field(QStringLiteral("build date"), FieldValue::date(std::floor(buildMinute)), kJulian)
        .Fixed(QStringLiteral("fixed date"), kFixedRecordDate, 7);
    return record;
}

// Takes the time from the same buildMinute whose whole days give the identity record its build
// date, so the two cannot disagree around midnight: 45000.75 is filed as day 45000 there and as
// 18:00 here.
EcrRecord BuildTimeRecord(double buildMinute) {
    EcrRecord record(QStringLiteral("The ECR's second record (the build time)"));
    record.Fixed(QStringLiteral("record type"), QStringLiteral("1"), 1)
        .Fixed(QStringLiteral("blanks"), Blanks(11), 11)
        .Fixed(QStringLiteral("record number"), QStringLiteral("4"), 1)
        .Fixed(QStringLiteral("blanks"), Blanks(7), 7)
        .Fixed(QStringLiteral("build time"),
               FromDateValue(buildMinute).time().toString(QStringLiteral("HH:mm")), 5);
    return record;
}

// Reads the columns by position, so the SELECT in WriteType2Records must keep the order line,
// group, name. The whole part of the line number has three positions, and a sub-line of zero is
// filed as blanks.
EcrRecord CostCenterRecord(const Recordset& row) {
    const Currency line = row.Field(0).toCurrency();
    EcrRecord record(QStringLiteral("Worksheet A, Line %1").arg(line.toString()));
    record.Fixed(QStringLiteral("record type"), QStringLiteral("2"), 1)
        .Fixed(QStringLiteral("worksheet identifier"), QStringLiteral("A000000"), 7)
        .Fixed(QStringLiteral("blanks"), Blanks(2), 2)
        .Field(QStringLiteral("line number"), FieldValue(static_cast<int32_t>(line.wholePart())),
               QStringLiteral("I3"), kBlank)
        .Field(QStringLiteral("sub-line"), FieldValue(SubLineCut(line)), QStringLiteral("I2"),
               kBlank, true)
        .Fixed(QStringLiteral("blanks"), Blanks(5), 5)
        .Field(QStringLiteral("cost-center group (column CCGroup)"), row.Field(1),
               QStringLiteral("I4"), QStringLiteral("0"))
        .Field(QStringLiteral("cost-center name (column CostCenter)"), row.Field(2),
               QStringLiteral("C36"), kBlank);
    return record;
}

} // namespace

void WriteType1Records(EcrOutput& out, double buildMinute) {
    ShowProgress(QStringLiteral("Producing Type 1"));
    DoEvents();
    out.WriteRecord(IdentityRecord(buildMinute));
    out.WriteRecord(BuildTimeRecord(buildMinute));
}

// A null CCGroup fails the comparison in SQL just as 0 does, so neither kind of line yields a
// record.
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
        // Pending events are handled after each record while the snapshot is still open.
        DoEvents();
    }
}

void WriteType3Records(Database& db, EcrOutput& out) {
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(db)) {
        ShowProgress(QStringLiteral("Producing Type 3 For Worksheet: ") + worksheet.itemName);
        DoEvents();
        // Set before the worksheet's records are written, and also for a worksheet that turns out
        // to have no writer.
        out.SetWorksheet(worksheet.itemName);
        WriteWorksheetRecords(db, out, worksheet.item);
    }
}

// The item is passed on beside the identifier, which lets one writer serve several worksheets.
void WriteWorksheetRecords(Database& db, EcrOutput& out, const QString& item) {
    if (const std::optional<Type3Dispatch> dispatch = FindType3Writer(item))
        dispatch->writer(db, out, item, dispatch->identifier);
}
