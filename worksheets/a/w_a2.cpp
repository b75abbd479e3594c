/*
 * Creates table A2 from a fixed list of default lines and calculates its two derived amounts.
 * kDefaultLines serves both MakeTableA2 and IsFixedReferenceLineA2, so giving a line a cost-center
 * line there both fills the new table and marks the line as fixed. CalcWorksheetA2 reads the
 * stored total of A21p1, so CalcWorksheetA21p1 has to run before it for a current result.
 */
#include "worksheets/a/w_a2.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "store/missing_worksheet.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {

const FieldValue kTotalLine = kTotalLineA2;

// A nullptr text or a cost-center line of 0 means that the line has none; MakeTableA2 stores Null
// for it.
struct DefaultLineA2 {
    int line;
    const char* description;
    const char* basis = nullptr;
    const char* costCenter = nullptr;
    int costCenterLine = 0;
};

// The related-organization line and the total line take their numbers from the same constants that
// CalcWorksheetA2 updates, so the lines created and the lines calculated stay the same. The casts
// are needed because the list holds plain ints.
const DefaultLineA2 kDefaultLines[] = {
    {1, "Investment income - buildings and fixtures (chapter 2)", nullptr, "Buildings and Fixtures",
     1},
    {2, "Investment income - movable equipment (chapter 2)", nullptr, "Movable Equipment", 2},
    {3, "Investment income - other (chapter 2)"},
    {4, "Trade, quantity, and time discounts (chapter 8)"},
    {5, "Refunds and rebates of expenses (chapter 8)"},
    {6, "Rental of building or office space to others (chapter 8)"},
    {static_cast<int>(kRelatedOrganizationLineA2.wholePart()),
     "Related organization transactions (chapter 10)", "A-2-1"},
    {8, "Sale of drugs to other than patients"},
    {9, "Vending machines"},
    {10, "Practitioner assigned by Public Health Service"},
    {11, "Depreciation - buildings and fixtures", nullptr, "Buildings and Fixtures", 1},
    {12, "Depreciation - movable equipment", nullptr, "Movable Equipment", 2},
    {13, "RCE adjustment to teaching physician's cost", nullptr, "Allowable GME Costs", 47},
    {14, "Other adjustments (specify)"},
    {static_cast<int>(kTotalLineA2.wholePart()), "TOTAL"},
};

FieldValue TextOrNull(const char* text) {
    return text ? FieldValue(QString::fromUtf8(text)) : FieldValue::null();
}

} // namespace

bool IsFixedReferenceLineA2(const Currency& line) {
    for (const DefaultLineA2& fixed : kDefaultLines)
        if (fixed.costCenterLine != 0 && line == Currency::fromWhole(fixed.line))
            return true;
    return false;
}

TableDef TableDefA2() {
    return TableDef(QStringLiteral("A2"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 75)
        .allowZeroLength()
        .text(QStringLiteral("Col_1"), 5)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_2"))
        .text(QStringLiteral("Col_3"), 40)
        .allowZeroLength()
        .currency(QStringLiteral("Col_4"));
}

void MakeTableA2() {
    gDB->CreateTable(TableDefA2());
    Transaction lines(*gDB);
    // Col_2 is left out of the insert, as the default lines bring no amounts with them.
    for (const DefaultLineA2& line : kDefaultLines)
        gDB->Execute(QStringLiteral("INSERT INTO A2 (LineNum, Description, Col_1, Col_3, Col_4) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {Currency::fromWhole(line.line), TextOrNull(line.description),
                      TextOrNull(line.basis), TextOrNull(line.costCenter),
                      line.costCenterLine ? FieldValue(Currency::fromWhole(line.costCenterLine))
                                          : FieldValue::null()});
    lines.Commit();
    gDB->CreateIndex(QStringLiteral("A2"), QStringLiteral("ndxA2"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("A2"), QStringLiteral("Make"), 12);
}

void CalcWorksheetA2() {
    // Both tables are required before the transaction opens: A21p1 is read and A2 is written.
    RequireWorksheetTable(QStringLiteral("A2"));
    RequireWorksheetTable(QStringLiteral("A21p1"));
    Transaction calculation(*gDB);
    const double related =
        NzNumber(gDB->QueryValue(QStringLiteral("SELECT Col_6 FROM A21p1 WHERE LineNum = ?"),
                                 {kTotalLineA21p1}))
            .toDouble();
    gDB->Execute(QStringLiteral("UPDATE A2 SET Col_2 = ? WHERE LineNum = ?"),
                 {related, kRelatedOrganizationLineA2});
    // Leaving out the total line keeps a repeated calculation from adding the previous total to
    // itself.
    const double total =
        NzNumber(gDB->QueryValue(QStringLiteral("SELECT SUM(Col_2) FROM A2 WHERE LineNum < ?"),
                                 {kTotalLine}))
            .toDouble();
    gDB->Execute(QStringLiteral("UPDATE A2 SET Col_2 = ? WHERE LineNum = ?"), {total, kTotalLine});
    calculation.Commit();
}
