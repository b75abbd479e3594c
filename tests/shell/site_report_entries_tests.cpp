// The S-1 Part II reports read from the open report's Worksheets directory.

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/site_report_entries.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SiteReportEntries, ListsTheSiteReportTablesByName) {
    // With gDB null the list is empty rather than an error.
    EXPECT_TRUE(ListS1Part2Reports().isEmpty()); // no report file open

    QTemporaryDir folder;
    auto db = Database::Create(folder.filePath("Test.CRF"));
    db->CreateTable(
        TableDef("Worksheets").text("Item", 16).text("ItemName", 50).integer("Calc_Lvl"));
    // Three rows stay out: s1p2r09 because the code's case counts, S1p2r05 because of its level
    // 999, and S1p1 because it lacks the S1p2r start.
    const struct {
        const char* item;
        const char* name;
        int level;
    } rows[] = {
        {"S1p2r00", "S-1 Part II Report 00", 10},
        {"S1p2r01", "Northside", 10},
        {"S1p2r02", "Eastgate", 10},
        {"s1p2r09", "Lower-case code", 10},
        {"S1p2r05", "A system row", 999},
        {"S1p1", "S-1 Part I", 10},
    };
    for (const auto& row : rows)
        db->Execute("INSERT INTO Worksheets (Item, ItemName, Calc_Lvl) VALUES (?, ?, ?)",
                    {QString(row.item), QString(row.name), FieldValue::integer(row.level)});

    // gDB only borrows the connection that db owns; it is set back to null before db goes out of
    // scope, so no later test meets a dangling pointer.
    gDB = db.get();
    const QList<SiteReportEntry> entries = ListS1Part2Reports();
    gDB = nullptr;
    // Sorted by name, which here puts the codes in reverse.
    EXPECT_EQ(entries, (QList<SiteReportEntry>{{"S1p2r02", "Eastgate"},
                                               {"S1p2r01", "Northside"},
                                               {"S1p2r00", "S-1 Part II Report 00"}}));
}
