/*
 * These tests build the fixed tables of a new report and read them back through the global
 * database handle gDB. The usual path is to create the database, run the four table builders, then
 * query the rows they left. The Worksheets table acts as a directory of the other items, so many
 * checks go through its row for an item. Report path and identity come from globals, which a test
 * must change before the build for the change to count.
 */
#include "store/core_tables.h"

#include "platform/clock.h"
#include "tests/store/report_fixture.h"
#include "tests/support/test_responder.h"

namespace {

class CoreTables : public ReportFixture {
protected:
    // Worksheets is built first, and the builders for Log and HeaderLines each leave a row in it.
    // Master leaves none, which is why a new report has three directory rows and not four.
    void BuildCoreTables() {
        ASSERT_TRUE(CreateReportDatabase());
        BuildWorksheetsTable();
        BuildLogTable();
        BuildMasterTable();
        BuildHeaderLinesTable();
    }
    Recordset DirectoryRow(const QString& item) {
        Recordset rs =
            gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Worksheets WHERE Item = ?"), {item});
        // A non-fatal check, because GoogleTest's ASSERT macros work only in functions returning
        // void. The item is printed so a failure names the missing row.
        EXPECT_FALSE(rs.Eof()) << item.toStdString();
        return rs;
    }
};

TEST_F(CoreTables, NewReportHasTheSystemRowsAndIdentity) {
    BuildCoreTables();
    // Read after the build, yet compared with the stamps written during it, so the checks below
    // need a clock that stands still.
    const double created = Clock::NowValue();

    Recordset all = gDB->OpenSnapshot(QStringLiteral("SELECT Item, Calc_Lvl FROM Worksheets"));
    EXPECT_EQ(all.RecordCount(), 3);

    Recordset self = DirectoryRow(QStringLiteral("Worksheets"));
    for (const char* column :
         {"MakeDate", "ChngDate", "SaveDate", "CalcDate", "KillDate", "PrntDate"})
        EXPECT_DOUBLE_EQ(self.Field(QString::fromLatin1(column)).toDouble(), created) << column;
    EXPECT_FALSE(self.Field(QStringLiteral("ReCalc")).toBool());
    EXPECT_EQ(self.Field(QStringLiteral("Calc_Lvl")).toDouble(), 999);
    EXPECT_TRUE(self.Field(QStringLiteral("ItemName")).isNull());

    // These rows differ from the Worksheets row: their calculation, kill and print dates start at
    // 0, not at the creation time, and ReCalc is set.
    for (const QString& item : {QStringLiteral("Log"), QStringLiteral("HeaderLines")}) {
        Recordset row = DirectoryRow(item);
        EXPECT_EQ(row.Field(QStringLiteral("CalcDate")).toDouble(), 0) << item.toStdString();
        EXPECT_EQ(row.Field(QStringLiteral("KillDate")).toDouble(), 0);
        EXPECT_EQ(row.Field(QStringLiteral("PrntDate")).toDouble(), 0);
        EXPECT_TRUE(row.Field(QStringLiteral("ReCalc")).toBool());
        EXPECT_EQ(row.Field(QStringLiteral("Calc_Lvl")).toDouble(), 999);
        EXPECT_TRUE(row.Field(QStringLiteral("ItemName")).isNull());
    }

    Recordset master = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Master"));
    ASSERT_EQ(master.RecordCount(), 1);
    EXPECT_EQ(master.Field(QStringLiteral("ProviderNumber")).toText(), QStringLiteral("14-1850"));
    EXPECT_EQ(master.Field(QStringLiteral("FormNum")).toText(), QStringLiteral("224"));
    EXPECT_EQ(master.Field(QStringLiteral("FYEnd")).toDouble(), gFYEnd);
    EXPECT_TRUE(master.Field(QStringLiteral("ESDate")).isNull());

    Recordset log = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Log"));
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Field(QStringLiteral("Message")).toText(),
              QStringLiteral("Log table built/initialized."));
    EXPECT_DOUBLE_EQ(log.Field(QStringLiteral("DateTime")).toDouble(), created);

    Recordset lines = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, LineText FROM HeaderLines ORDER BY LineNum"));
    ASSERT_EQ(lines.RecordCount(), 3);
    // The recordset stands on its first row, so this looks at the lowest LineNum only.
    EXPECT_TRUE(lines.Field(QStringLiteral("LineText")).isNull());
}

TEST_F(CoreTables, RecordWorksheetActionOverwritesAndKeepsCalcDate) {
    BuildCoreTables();
    RecordWorksheetAction(QStringLiteral("A"), QStringLiteral("Make"), 13);
    EXPECT_EQ(DirectoryRow(QStringLiteral("A")).Field(QStringLiteral("ItemName")).toText(),
              QStringLiteral("A"));

    // Plants a date the build would not write: day 45000 at noon. The half day is exact in a
    // double, so plain equality works below.
    gDB->Execute(QStringLiteral("UPDATE Worksheets SET CalcDate = ? WHERE Item = ?"),
                 {FieldValue::date(45000.5), QStringLiteral("A")});
    // Repeating the action must reuse the row: the count stays 1 and the planted CalcDate
    // survives.
    RecordWorksheetAction(QStringLiteral("A"), QStringLiteral("Make"), 13);
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Worksheets WHERE Item = ?"),
                              {QStringLiteral("A")})
                  .toDouble(),
              1);
    EXPECT_EQ(DirectoryRow(QStringLiteral("A")).Field(QStringLiteral("CalcDate")).toDouble(),
              45000.5);

    // The displayed name is derived from the item: part 2 and report 03 are spelled out, with the
    // report's leading zero kept.
    RecordWorksheetAction(QStringLiteral("S1p2r03"), QStringLiteral("Make"), 0);
    EXPECT_EQ(DirectoryRow(QStringLiteral("S1p2r03")).Field(QStringLiteral("ItemName")).toText(),
              QStringLiteral("S-1  Part-2  Report 03"));

    // A system row keeps the name it has.
    gDB->Execute(QStringLiteral("UPDATE Worksheets SET ItemName = ? WHERE Item = ?"),
                 {QStringLiteral("kept"), QStringLiteral("HeaderLines")});
    RecordWorksheetAction(QStringLiteral("HeaderLines"), QStringLiteral("Make"), 999);
    EXPECT_EQ(
        DirectoryRow(QStringLiteral("HeaderLines")).Field(QStringLiteral("ItemName")).toText(),
        QStringLiteral("kept"));
}

TEST_F(CoreTables, HeaderLinesTableIsAddedToAnOlderFile) {
    BuildCoreTables();
    // The table and its directory row go together, so the builder has to restore both in a
    // database already open.
    gDB->DropTable(QStringLiteral("HeaderLines"));
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"),
                 {QStringLiteral("HeaderLines")});
    BuildHeaderLinesTable();
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM HeaderLines")).toDouble(), 3);
    EXPECT_FALSE(DirectoryRow(QStringLiteral("HeaderLines")).Eof());
}

TEST_F(CoreTables, MasterTakesA36CharacterNameAndRefusesLongerIdentities) {
    // Set before the build because the Master row takes the name from this global; 36 characters
    // must come back uncut.
    gProviderName = QString(36, u'N');
    BuildCoreTables();
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ProviderName FROM Master")).toText(),
              gProviderName);
    // An empty result means the identity fits. Name lengths 36 and 37 pin the limit from both
    // sides.
    EXPECT_TRUE(CheckIdentityFitsMaster(QString(36, u'N'), QStringLiteral("14-1850")).isEmpty());
    EXPECT_FALSE(CheckIdentityFitsMaster(QString(37, u'N'), QStringLiteral("14-1850")).isEmpty());
    // The one-letter name fits, so the refusal can come only from the nine-character number.
    EXPECT_FALSE(
        CheckIdentityFitsMaster(QStringLiteral("x"), QStringLiteral("14-185012")).isEmpty());
}

TEST_F(CoreTables, FailedCreationTellsTheUserAndLeavesNoReportOpen) {
    // The parent folder does not exist, so the database file cannot be created there.
    gCRFPath = folder_.filePath(QStringLiteral("missing-folder/TEST.CRF"));
    ScriptedMessageBoxes boxes;
    boxes.expect(QString(), vb::OK);
    BeepCounter beeps;
    EXPECT_FALSE(CreateReportDatabase());
    EXPECT_EQ(gDB, nullptr);
    // Fatal, since the next lines index the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("System Error"));
    EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    EXPECT_EQ(beeps.count(), 1);
}

} // namespace
