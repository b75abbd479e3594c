/*
 * Checks the printed text of worksheets B and B-1 for period ends on both sides of their layout
 * changes. A test makes the tables for a date, fills inputs, calculates where it needs results,
 * prints to a file in the test folder and reads the lines back. Whole files are compared with
 * golden files, and single cells are picked out by character position, so a shifted column fails
 * even where the value is right. RecordingPrinter stands in for the printer and keeps the jobs
 * sent.
 */
#include "tests/store/print_test_support.h"
#include "tests/support/qstring_printer.h"
#include "tests/worksheets/bef/family_b_fixture.h"
#include "worksheets/bef/w_b_upgrade.h"

#include <QRegularExpression>

namespace {

// The search is not anchored by itself, so a pattern that must cover the whole cell carries its
// own ^ and $.
bool Matches(const QString& text, const char* pattern) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

class WorksheetBPrintTest : public FamilyBFixture {
protected:
    void SetUp() override {
        FamilyBFixture::SetUp();
        // These globals are fixed before each test so that the printed output does not depend on
        // what an earlier test left in them.
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        LastPageOrientation = 0;
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // Inputs that fill every kind of cell of worksheet B; the IOP ones only where the table
    // has the columns.
    static void FillB(bool iop) {
        // Worksheet A amounts are whole, fractional and zero, so that rounding and the blank for
        // zero both come up in print.
        SetA("23", 250000);
        SetA("24", 0);
        SetA("26", 120000.4);
        SetA("31", 64000);
        SetA("32", 9000);
        SetA("9", 4000);
        SetA("13", 180000);
        SetA("100", 900000);
        SetA("47", 0);
        const char* lines[] = {"1", "4", "9"};
        for (int i = 0; i < 3; ++i) {
            SetBp1(lines[i], "Col_7", 4000 / (i + 1));
            SetBp1(lines[i], "Col_8", 300 * i);
            SetBp1(lines[i], "Col_9", 900 / (i + 1));
            SetBp1(lines[i], "Col_10", 50 * i);
        }
        // Col_801 and Col_1001 do not exist in a table made for an earlier year, where these
        // updates would fail.
        if (iop) {
            SetA("31.10", 5000);
            SetBp1("9.10", "Col_7", 100);
            SetBp1("9", "Col_801", 200);
            SetBp1("9", "Col_1001", 40);
        }
    }
    QStringList PrintB() {
        // File number 0 makes the routine write its own B.prt and send it to the printer; another
        // number writes into a file the caller has opened.
        PrintWorksheetB(0);
        return ReadPrintFileLines(FolderFile("B.prt"));
    }
    // Returns the first match, so a line number repeated in a later section is found in the first
    // one. Blanks after the number in the start text keep "9" from matching 9.10. A missing line
    // comes back as a text naming the start, which shows up in the failed comparison.
    static QString LineOf(const QStringList& lines, const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line;
        return QStringLiteral("<no line %1>").arg(start);
    }
    RecordingPrinter printer;
};

TEST_F(WorksheetBPrintTest, TheLayoutOf2024HasTheIopColumnsInSectionsOfEightAndSeven) {
    MakeTables(2024, 1, 1);
    FillB(true);
    CalcWorksheetB();
    const QStringList lines = PrintB();
    ExpectGoldenFile(FolderFile("B.prt"), "B_2024.prt");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.size(), 1);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    // The eighth column of the first section stands at 170 to 182.
    const QString line4 = LineOf(lines, "   4    Nurse");
    EXPECT_EQ(line4.size(), 182);
    EXPECT_EQ(line4.mid(169, 13), "          300");
    // Line 9.10 between 9 and 10, with its A line 31.10.
    const QString line910 = LineOf(lines, "   9.10 Marriage");
    EXPECT_EQ(line910.mid(63, 7), "  31.10");
    EXPECT_LT(lines.indexOf(LineOf(lines, "   9   ")), lines.indexOf(line910));
    // Part I's zeros are blanks; the multipliers have six decimals, costs per visit two.
    const QString line2 = LineOf(lines, "   2    Physician Services");
    EXPECT_EQ(line2.mid(71, 13), QString(13, u' '));
    const QString line12 = LineOf(lines, "  12   ");
    EXPECT_TRUE(Matches(line12.mid(99, 13), R"(^ +\d\.\d{6}$)")) << line12.toStdString();
    EXPECT_TRUE(Matches(line12.mid(113, 13), R"(^ +\d\.\d{6}$)")) << line12.toStdString();
    EXPECT_TRUE(Matches(LineOf(lines, "  13   ").mid(141, 13), R"(^ +\d+\.\d\d$)"));
    // Part II's zeros are printed.
    const QString gme = LineOf(lines, "  14   Allowable GME Costs");
    EXPECT_EQ(gme.mid(105, 13), "            0");
    EXPECT_EQ(gme.mid(147, 13), "     0.000000");
}

TEST_F(WorksheetBPrintTest, EarlierYearsPrintSectionsOfSixFromColumn92) {
    MakeTables(2023, 12, 31);
    FillB(false);
    CalcWorksheetB();
    const QStringList lines = PrintB();
    ExpectGoldenFile(FolderFile("B.prt"), "B_2023.prt");
    const QString line1 = LineOf(lines, "   1    Physicians");
    EXPECT_EQ(line1.mid(83, 7), "  23   ");
    EXPECT_EQ(line1.mid(91, 13), "       250000");
    // Six columns from offset 91 end at 91 + 5 * 14 + 13 = 174, the longest this line may be.
    EXPECT_LE(line1.size(), 174);
    EXPECT_EQ(lines.filter("Part II - CALCULATION").size(), 1);
}

// A 2024 table made new holds the IOP columns after Col_0, an upgraded one holds them last;
// both calculate and print alike.
TEST_F(WorksheetBPrintTest, NewAndUpgradedTablesOf2024CalculateAndPrintAlike) {
    const auto results = [&] {
        QStringList values;
        // The columns are named one by one because their order in the table differs between the
        // two cases; SELECT * would make equal results look different.
        Recordset rs = gDB->OpenSnapshot(
            "SELECT Col_1, Col_2, Col_3, Col_4, Col_5, Col_6, Col_7, Col_8, Col_801, Col_9, "
            "Col_10, Col_1001, Col_11, Col_12, Col_1201 FROM Bp1 WHERE LineNum IN (?, ?) "
            "ORDER BY LineNum",
            {Line("11"), Line("13")});
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Field(i).toText();
        return values;
    };
    MakeTables(2024, 6, 30);
    FillB(true);
    CalcWorksheetB();
    const QStringList made = results();
    // The comma operator prints first and reads the bytes afterwards. They are kept in memory
    // because the second print writes the same B.prt.
    const QByteArray madePrint = (PrintB(), ReadFileBytes(FolderFile("B.prt")));

    StartAgain();
    MakeTables(2023, 6, 30);
    // The tables were made for 2023; moving the period end alone leaves Bp1 in its old layout,
    // which the upgrade then extends.
    SetPeriodEnd(2024, 6, 30);
    UpgradeTableBp1();
    gDB->Execute("DELETE FROM A");
    gDB->DropTable("A");
    // Worksheet A is made again under the 2024 period end so that it has the lines FillB(true)
    // writes to, 31.10 among them.
    MakeTableA();
    // Proves that Bp1 really has the upgraded column order; otherwise the test could compare two
    // tables of the same layout.
    ASSERT_EQ(FieldNames("Bp1").last(), "Col_1201");
    FillB(true);
    CalcWorksheetB();
    EXPECT_EQ(results(), made);
    EXPECT_EQ((PrintB(), ReadFileBytes(FolderFile("B.prt"))), madePrint);
}

TEST_F(WorksheetBPrintTest, IntoTheCallersFileTheSameLinesAndNoPrinter) {
    MakeTables(2023, 12, 31);
    const QStringList own = PrintB();
    const int fileNo = OpenPrintFile(FolderFile("ALL.prt"));
    PrintWorksheetB(fileNo);
    // The routine must leave a caller's file open, since the caller may print more into it; the
    // test closes it before reading.
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    ClosePrintFile(fileNo);
    EXPECT_EQ(ReadPrintFileLines(FolderFile("ALL.prt")), own);
    // The single job is the one from PrintB, so printing into ALL.prt sent none.
    EXPECT_EQ(printer.printed.size(), 1u);
}

TEST_F(WorksheetBPrintTest, WorksheetB1PrintsTheColumnsOfItsPeriod) {
    // May 1 and April 30, 2020 are the two days on either side of the layout change, so a
    // comparison off by one day fails one half of this test.
    MakeTables(2020, 5, 1);
    SetA("23", 3000);
    SetA("8", 1000);
    SetA("100", 11000);
    SetB1("2", "Col_1", 0.1);
    SetB1("11", "Col_1", 7);
    CalcWorksheetB1();
    PrintWorksheetB1(0);
    ExpectGoldenFile(FolderFile("B1.prt"), "B1_2020-05-01.prt");
    const QStringList later = ReadPrintFileLines(FolderFile("B1.prt"));
    EXPECT_EQ(later.filter("Monoclonal").size(), 1);
    EXPECT_EQ(LineOf(later, " 2     ").mid(99, 13), "     0.100000");
    EXPECT_EQ(LineOf(later, "12     ").mid(99, 13), "        47.14");
    EXPECT_EQ(LineOf(later, "13.01").size(), 157);
    // Line 14's long text puts its first part on a line of its own.
    EXPECT_TRUE(LineOf(later, "14     Cost of injections").size() < 100);

    StartAgain();
    MakeTables(2020, 4, 30);
    PrintWorksheetB1(0);
    const QStringList earlier = ReadPrintFileLines(FolderFile("B1.prt"));
    EXPECT_TRUE(earlier.filter("Monoclonal").isEmpty());
    EXPECT_TRUE(earlier.filter("2.01").isEmpty());
    // Nothing is filled or calculated here, as only the layout counts: lines end at 127 characters
    // instead of 157 without the later columns.
    EXPECT_EQ(LineOf(earlier, " 1     ").size(), 127);
}

} // namespace
