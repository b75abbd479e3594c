// Damaged copies checked against the program's own tables on opening: a column missing or of
// another kind, a view in a table's place, a line number beyond the form or on no form, a
// standard line deleted, text in a number cell, lines of another period holding entries; and
// triggers brought by the file, which never run.

#include "tests/filing/damaged_report_fixture.h"

#include "platform/clock.h"
#include "store/opening_line_check.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_lines.h"
#include "worksheets/bef/w_f1.h"

#include <utility>

namespace {

// The A-1 rows and the records filed of them, after every command ran.
void ExpectA1KeptAndFiled(DamagedReport& report) {
    const QString count = QStringLiteral("SELECT count(*) FROM A1");
    const double rows = gDB->QueryValue(count).toDouble();
    report.RunCommands();
    EXPECT_EQ(gDB->QueryValue(count).toDouble(), rows);
    EXPECT_FALSE(report.EcrRecords().filter(QStringLiteral("3A100000")).isEmpty());
}

// The total lines that the calculations, prints and the ECR writer read by number are the
// ones the opening check takes from the new tables.
void ExpectStatedTotalLines() {
    for (const auto& [item, total] :
         {std::pair{"A", kTotalLineA}, std::pair{"A1", kTotalLineA1}, std::pair{"A2", kTotalLineA2},
          std::pair{"A21p1", kTotalLineA21p1}, std::pair{"F1", kNetIncomeLineF1}})
        EXPECT_EQ(TotalLine(QString::fromLatin1(item)), total.wholePart()) << item;
}

// The last lines come from the makers' own new tables for the period, made on a scratch
// database while the report stays open: gDB names it again afterwards.
void ExpectLastLinesOfNewTables(DamagedReport& report) {
    Database* const open = gDB;
    EXPECT_EQ(LastWholeLine(QStringLiteral("A")), 100);
    EXPECT_EQ(LastWholeLine(QStringLiteral("S3p1")), 22);
    EXPECT_EQ(LastWholeLine(QStringLiteral("S1p2r05")), 16);
    EXPECT_EQ(LastWholeLine(QStringLiteral("A21p2")), std::nullopt); // its window adds lines
    ExpectStatedTotalLines();
    const double periodEnd = std::exchange(gFYEnd, DateValueOf(2024, 12, 31));
    EXPECT_EQ(LastWholeLine(QStringLiteral("S3p1")), 26);
    ExpectStatedTotalLines();
    gFYEnd = periodEnd;
    EXPECT_EQ(gDB, open);
    report.RunCommands();
}

// The answers on the lines the upgrade keeps stay, and the report of 2016 calculates, prints
// and files.
void ExpectContractLaborKeptAndFiled(DamagedReport& report) {
    const auto answer = [](const char* table, int line) {
        return gDB
            ->QueryValue(QStringLiteral("SELECT Col_1 FROM %1 WHERE LineNum = ?")
                             .arg(QString::fromLatin1(table)),
                         {Currency::fromWhole(line)})
            .toText();
    };
    EXPECT_EQ(answer("S1p1", 28), QStringLiteral("Y"));
    EXPECT_EQ(answer("S1p2r02", 16), QStringLiteral("N"));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(CalcAllWorksheets());
        mnuReportPrint_Click();
        EXPECT_EQ(DamagedReport::Prompts(boxes), QStringList());
    }
    // S-1 Part I prints the kept question.
    EXPECT_TRUE(report.printed_.join(u'\n').contains(QStringLiteral("contract labor")));
    const QString ecr = report.FolderFile("FQ141850.16A1");
    ScriptedMessageBoxes boxes;
    report.Build({ecr});
    EXPECT_TRUE(QFile::exists(ecr)) << DamagedReport::Prompts(boxes).join(u'\n').toStdString();
}

const DamagedReportRow kLayoutDamages[] = {
    {"UndamagedLastLines", [](const QString&) {}, false, "", {}, ExpectLastLinesOfNewTables},
    // A column the program reads, taken out of each kind of table.
    {"ACostCenterDropped", Sql("ALTER TABLE A DROP COLUMN CostCenter;"), true,
     "Worksheet A (table A) has no column CostCenter."},
    {"ASalariesDropped", Sql("ALTER TABLE A DROP COLUMN Col_1;"), true,
     "Worksheet A (table A) has no column Col_1."},
    {"B1Col2Dropped", Sql("ALTER TABLE B1 DROP COLUMN Col_2;"), true,
     "(table B1) has no column Col_2."},
    {"SPartIWithoutDescription", Sql("ALTER TABLE Sp1 DROP COLUMN Description;"), true,
     "(table Sp1) has no column Description."},
    {"SiteReportWithoutCol1", Sql("ALTER TABLE S1p2r03 DROP COLUMN Col_1;"), true,
     "(table S1p2r03) has no column Col_1."},
    {"HeaderLinesWithoutLineNum", Sql("ALTER TABLE HeaderLines DROP COLUMN LineNum;"), true,
     "The table of header lines (HeaderLines) has no column LineNum."},
    {"DirectoryWithoutMakeDate", Sql("ALTER TABLE Worksheets DROP COLUMN MakeDate;"), true,
     "The worksheet directory (table Worksheets) has no column MakeDate."},
    {"AOtherMadeForText",
     Sql("ALTER TABLE A DROP COLUMN Col_2; ALTER TABLE A ADD COLUMN Col_2 TEXT;"), true,
     "Worksheet A (table A) has its column Col_2 made for text, where the program keeps "
     "numbers."},
    // A view where the program keeps a table.
    {"ViewInPlaceOfSiteReport",
     Sql("ALTER TABLE S1p2r04 RENAME TO Kept04; CREATE VIEW S1p2r04 AS SELECT * FROM Kept04;"),
     true, "The report file has a view named S1p2r04"},
    {"ViewInPlaceOfHeaderLinesInOtherLetters",
     Sql("ALTER TABLE HeaderLines RENAME TO KeptLines; CREATE VIEW headerlines AS SELECT * FROM "
         "KeptLines;"),
     true, "The report file has a view named headerlines"},
    {"ViewInPlaceOfE", Sql("DROP TABLE E; CREATE VIEW E AS SELECT * FROM Bp2;"), true,
     "The report file has a view named E"},
    // Line numbers beyond the form, as 1e10 typed into a stock tool stores them.
    {"S3VisitLineBeyond", Sql("UPDATE S3p1 SET LineNum = 1e10 WHERE LineNum = 10100;"), true,
     "(table S3p1) has line 1000000, beyond its last line 22."},
    {"ALineBeyond", Sql("UPDATE A SET LineNum = 1e10 WHERE LineNum = 40000;"), true,
     "Worksheet A (table A) has line 1000000, beyond its last line 100."},
    // Not a damage: A-2-1 Part II starts empty and its window adds lines 6 to 10.99.
    {"LinesAddedInAWindowBeyondTheNewTable",
     Sql("INSERT INTO A21p2 (LineNum, Col_1, Col_2) VALUES (60000, 'A', 'Owner'), (100100, "
         "'B', 'Partner');"),
     false},
    {"SiteReportLineBeyond", Sql("UPDATE S1p2r02 SET LineNum = 1e10 WHERE LineNum = 20000;"), true,
     "(table S1p2r02) has line 1000000, beyond its last line 16."},
    // A standard line deleted, and text in a number cell.
    {"ALine23Deleted", Sql("DELETE FROM A WHERE LineNum = 230000;"), true,
     "Worksheet A (table A) has no line 23, which every report has."},
    {"SiteHeadingLine14Deleted", Sql("DELETE FROM S1p1 WHERE LineNum = 140000;"), true,
     "(table S1p1) has no line 14, which every report has."},
    {"S3MainVisitLineDeleted", Sql("DELETE FROM S3p1 WHERE LineNum = 30000;"), true,
     "(table S3p1) has no line 3, which every report has."},
    {"S2Line9Deleted", Sql("DELETE FROM S2 WHERE LineNum = 90000;"), true,
     "(table S2) has no line 9, which every report of its period has."},
    {"SPartIIILine1Deleted", Sql("DELETE FROM Sp3 WHERE LineNum = 10000;"), true,
     "(table Sp3) has no line 1, which every report of its period has."},
    {"SiteReportLine3Deleted", Sql("DELETE FROM S1p2r01 WHERE LineNum = 30000;"), true,
     "(table S1p2r01) has no line 3, which every report of its period has."},
    {"ELine13DeletedBesideItsSubLine", Sql("DELETE FROM E WHERE LineNum = 130000;"), true,
     "Worksheet E (table E) has no line 13, which every report of its period has."},
    {"A1TotalLineDeleted", Sql("DELETE FROM A1 WHERE LineNum = 1000000;"), true,
     "(table A1) has no line 100, which every report of its period has."},
    {"TextInASalaries", Sql("UPDATE A SET Col_1 = 'abc' WHERE LineNum = 40000;"), true,
     "Worksheet A (table A) has the text \"abc\" in column Col_1 of line 4, where a number "
     "belongs."},
    {"BlanksInAOther", Sql("UPDATE A SET Col_2 = '  ' WHERE LineNum = 40000;"), false,
     "Worksheet A (table A) held blanks where a number belongs, in column Col_2; those cells "
     "are empty now."},
    {"S3VisitsOnLine500",
     Sql("INSERT INTO S3p1 (LineNum, Description, Col_2) VALUES (5000000, 'Visits', 40);"), true,
     "(table S3p1) has line 500, beyond its last line 22."},
    // The period end moved back outside the program: the upgrade would delete A's COVID-19
    // line with its amount.
    {"PeriodEndMovedBeforeTheLinesOfItsAmounts",
     Sql("UPDATE A SET Col_1 = 77 WHERE LineNum = 491000; UPDATE Master SET FYStart = 43466, "
         "FYEnd = 43830;"),
     true,
     "Worksheet A (table A) has line 49.1, which a report of its period does not have, with an "
     "entry in column Col_1."},
    // The same with only the zeros Calculate writes there: the lines go as the period says.
    {"PeriodEndMovedBeforeLinesHoldingOnlyZeros",
     Sql("UPDATE A SET Col_3 = 0, Col_7 = 0 WHERE LineNum IN (491000, 491100); UPDATE Master "
         "SET FYStart = 43466, FYEnd = 43830;"),
     false,
     "",
     {},
     [](DamagedReport&) {
         EXPECT_TRUE(gDB->QueryValue(QStringLiteral("SELECT 1 FROM A WHERE LineNum IN (?, ?)"),
                                     {Currency::fromTicks(491000), Currency::fromTicks(491100)})
                         .isNull());
     }},
    // Lines that no table maker, upgrade or window makes, one or more of each family.
    {"A2LineAmongItsDefaultLines",
     Sql("INSERT INTO A2 (LineNum, Col_1, Col_2) VALUES (135000, 'A', 1350);"), true,
     "Worksheet A-2 (table A2) has line 13.5, which its form does not have and no window of "
     "this program makes."},
    {"A2LineBelowItsFreeLines", Sql("INSERT INTO A2 (LineNum, Col_2) VALUES (25000, 250);"), true,
     "(table A2) has line 2.5, which its form does not have"},
    {"ESubLineOfAFixedLine", Sql("INSERT INTO E (LineNum, Col_1) VALUES (43700, 4437);"), true,
     "Worksheet E (table E) has line 4.37, which its form does not have"},
    {"ESubLineNearItsEnd", Sql("INSERT INTO E (LineNum, Col_1) VALUES (215000, 2150);"), true,
     "(table E) has line 21.5"},
    {"E1SubLineOutsideItsBlocks",
     Sql("INSERT INTO E1 (LineNum, Description) VALUES (15000, 'Interim');"), true,
     "(table E1) has line 1.5, which its form does not have"},
    {"BPartISubLine", Sql("INSERT INTO Bp1 (LineNum, Positions) VALUES (55000, 'Aide');"), true,
     "(table Bp1) has line 5.5, which its form does not have"},
    {"S1SubLineOfItsAddress",
     Sql("INSERT INTO S1p1 (LineNum, Col_1) VALUES (25000, 'SECOND STREET');"), true,
     "(table S1p1) has line 2.5, which its form does not have"},
    {"S3PartIIISubLine",
     Sql("INSERT INTO S3p3 (LineNum, Description, Col_1) VALUES (165000, 'Aide', 3);"), true,
     "(table S3p3) has line 16.5, which its form does not have"},
    // Not a damage: a report of 2023 as the identity change leaves it when it moves the period
    // back to 2016, with the lines it keeps (S-1 Part I's line 28 and each site's line 16,
    // which a new report of 2016 would not have) answered.
    {"PeriodMovedBeforeTheContractLaborLines",
     Sql("UPDATE S1p1 SET Col_1 = 'Y' WHERE LineNum = 280000; UPDATE S1p2r02 SET Col_1 = 'N' "
         "WHERE LineNum = 160000; UPDATE Master SET FYStart = 42370, FYEnd = 42735;"),
     false,
     "",
     {},
     ExpectContractLaborKeptAndFiled},
    // Triggers the file brings never run in the program's commands.
    {"TriggerEmptiesA1OnCalculate",
     Sql("CREATE TRIGGER Empties AFTER UPDATE ON E BEGIN DELETE FROM A1; END;"),
     false,
     "",
     {},
     ExpectA1KeptAndFiled},
    {"TriggerRefusesChangesOfA",
     Sql("CREATE TRIGGER Frozen BEFORE UPDATE ON A BEGIN SELECT RAISE(ABORT, 'A is frozen'); "
         "END;"),
     false, ""},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Layout, DamagedReport, ::testing::ValuesIn(kLayoutDamages), RowName);
