// Worksheets S-2 and S-3 reached as the rest of the system reaches them: through the
// registry's creation, calculation, rebuild and upgrade.

#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/calc_driver.h"
#include "store/rebuild.h"
#include "store/upgrade_driver.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/worksheet_modules.h"

namespace {

class FamilySThroughTheRegistry : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        InstallWorksheetModules();
        SetPeriodEnd(2024, 6, 30);
        AddSites({"14-1851"});
        for (const char* item : {"Sp1", "S2", "S3p1", "S3p2", "S3p3"})
            LookupWorksheetItem(QString::fromLatin1(item))->routines.makeTable(item);
    }
    WindowHookRecorder hooks_;
};

TEST_F(FamilySThroughTheRegistry, CalculationAsksTheS2QuestionInARealBoxAndTotalsS3) {
    // The fixture's S-1 Part I has the maker's columns; it is listed as the maker lists it.
    RecordWorksheetAction(QStringLiteral("S1p1"), QStringLiteral("Make"), 0);
    MakeOtherWorksheetTables();
    SetCell("S3p1", "1.01", "Col_2", 40);
    ScriptedMessageBoxes boxes;
    boxes.expect("Worksheet:S2 Line 9 Col. 1, Line 10 Col. 1 must be empty", vb::Yes);
    ASSERT_TRUE(CalcAllWorksheets());
    EXPECT_TRUE(ReadMessageLog(QStringLiteral("CalcAll")).empty()) << "the question is not logged";
    EXPECT_TRUE(Cell("S2", "9", "Col_1").isNull());
    EXPECT_EQ(Cell("S3p1", "26", "Col_5").toDouble(), 40);
    EXPECT_EQ(Cell("S3p3", "16", "Col_3").toDouble(), 0);
}

TEST_F(FamilySThroughTheRegistry, RebuildOffersAndRemakesThemAndTheUpgradeKeepsThem) {
    const QStringList choices = RebuildChoices();
    for (const char* item : {"S2", "S3p1", "S3p2", "S3p3"})
        EXPECT_TRUE(choices.contains(QString::fromLatin1(item))) << item;
    SetCell("S3p1", "1", "Col_1", 5);
    gDB->Execute("INSERT INTO S1p1 (LineNum, Description, Col_2) VALUES (?, 'site', '14-1852')",
                 {Line("14.02")});
    ASSERT_EQ(RebuildWorksheet(QStringLiteral("S3p1")), RebuildResult::Rebuilt);
    EXPECT_TRUE(Cell("S3p1", "1", "Col_1").isNull());
    EXPECT_EQ(Cell("S3p1", "23.02", "Col_0"), FieldValue("14-1852"));

    // The upgrade runs the steps of every built worksheet.
    MakeTableA();
    MakeTableA1();
    // Each site keeps its line only with its S-1 Part II report.
    for (const char* item : {"S1p2r00", "S1p2r01"})
        LookupWorksheetItem(QString::fromLatin1(item))->routines.makeTable(item);
    QList<QStringList> before;
    for (const char* table : {"Sp1", "S2", "S3p1", "S3p2", "S3p3"})
        before << TableDump(QString::fromLatin1(table));
    VerifyCRF(OtherPeriodEntries::Delete());
    int i = 0;
    for (const char* table : {"Sp1", "S2", "S3p1", "S3p2", "S3p3"})
        EXPECT_EQ(TableDump(QString::fromLatin1(table)), before.at(i++)) << table;
}

} // namespace
