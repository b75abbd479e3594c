#include "filing/ecr_dispatch.h"

#include "filing/type3_writers.h"
#include "platform/db/database.h"
#include "shell/worksheet_registry.h"

#include <array>

namespace {

struct Type3DispatchEntry {
    const char* code; // the registry's code; "S1p2r" stands for every S-1 Part II report
    const char* identifier;
    Type3Writer writer;
};

// S-3 Parts II and III share one identifier, as do A-2-1 Parts I and II. A-1 and the S-1
// Part II reports get a stem their writers complete per record.
constexpr std::array<Type3DispatchEntry, 18> kType3Writers{{
    {"A", "A000000", WriteRecordsA},
    {"A1", "A100", WriteRecordsA1},
    {"A2", "A200000", WriteRecordsA2},
    {"A21p1", "A210000", WriteRecordsA21p1},
    {"A21p2", "A210000", WriteRecordsA21p2},
    {"Bp1", "B000000", WriteRecordsBp1},
    {"B1", "B100000", WriteRecordsB1},
    {"E", "E000000", WriteRecordsE},
    {"E1", "E100000", WriteRecordsE1},
    {"F1", "F100000", WriteRecordsF1},
    {"Sp1", "S000001", WriteRecordsSp1},
    {"Sp3", "S000003", WriteRecordsSp3},
    {"S1p1", "S100001", WriteRecordsS1p1},
    {"S1p2r", "S100", WriteRecordsS1p2},
    {"S2", "S200000", WriteRecordsS2},
    {"S3p1", "S300001", WriteRecordsS3p1},
    {"S3p2", "S300002", WriteRecordsS3p2},
    {"S3p3", "S300002", WriteRecordsS3p3},
}};

// The S-1 Part II identifier carries the report number plus 1 in two digits, so the
// report numbered 99 has none.
constexpr int kLastSiteReportWithRecords = 98;

} // namespace

std::optional<Type3Dispatch> FindType3Writer(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    if (!found || found->siteNumber > kLastSiteReportWithRecords)
        return std::nullopt;
    for (const Type3DispatchEntry& entry : kType3Writers)
        if (found->item->code == QLatin1String(entry.code))
            return Type3Dispatch{QString::fromLatin1(entry.identifier), entry.writer};
    return std::nullopt;
}

QList<ReportWorksheet> ReportWorksheetsInItemOrder(Database& db) {
    QList<ReportWorksheet> worksheets;
    Recordset rows = db.OpenSnapshot(QStringLiteral("SELECT Item, ItemName FROM Worksheets "
                                                    "WHERE Calc_Lvl < ? ORDER BY Item COLLATE "
                                                    "JETTEXT"),
                                     {FieldValue(kSystemTableLevel)});
    for (; !rows.Eof(); rows.MoveNext())
        worksheets.append({rows.Field(0).toText(), rows.Field(1).toText()});
    return worksheets;
}
