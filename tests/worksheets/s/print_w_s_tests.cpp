#include "tests/store/print_test_support.h"
#include "tests/support/qstring_printer.h"
#include "tests/worksheets/s/family_s_fixture.h"

namespace {

class WorksheetSPrintTest : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        // These globals outlive a test, so they are set to fixed values here to keep the output
        // comparable with the golden files.
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        LastPageOrientation = 0;
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The print function picks the file name itself, so the name passed here must match the one it
    // uses.
    QStringList PrintedLines(void (*print)(int), const QString& file) {
        print(0);
        return ReadPrintFileLines(FolderFile(file));
    }
    // The printed line that starts with the line number field.
    static QString RowOf(const QStringList& lines, const QString& lineField) {
        for (const QString& line : lines)
            if (line.startsWith(lineField))
                return line;
        // A missing row comes back as a text no page contains, so the failed comparison names the
        // field that was looked for.
        return QStringLiteral("<no row %1>").arg(lineField);
    }
    static qsizetype PageCount(const QStringList& lines) {
        // A page starts with a line holding a form feed and an orientation byte: \x01 for
        // portrait, \x02 for landscape.
        return std::count_if(lines.begin(), lines.end(),
                             [](const QString& line) { return line.startsWith(u'\x0c'); });
    }
    RecordingPrinter printer;
};

TEST_F(WorksheetSPrintTest, S2IsOneLandscapePageWithItsAnswersInPlace) {
    MakeTableS2();
    // The dates are stored as text in two styles, plus one text that is no date. The print turns
    // 1/5/2023 into 01/05/2023 and 2024-03-01 into 03/01/2024, and leaves the third as it is.
    const char* const answers[][3] = {
        {"1", "Col_1", "Yes"},         {"1", "Col_2", "1/5/2023"},
        {"2", "Col_2", "not a date"},  {"2", "Col_3", "Voluntary"},
        {"4", "Col_1", "Yes"},         {"4", "Col_2", "Reviewed"},
        {"4", "Col_3", "2024-03-01"},  {"4", "Col_4", "No"},
        {"17", "Col_1", "Jane"},       {"17", "Col_2", "Doe"},
        {"17", "Col_3", "Controller"}, {"19", "Col_2", "jane@prairie.org"}};
    for (const auto& [line, column, value] : answers)
        SetCell("S2", line, column, value);
    gDB->Execute("INSERT INTO S2 (LineNum, Description, Col_1) VALUES (?, 'Extra', 'Yes')",
                 {Line("20")});
    // A file of that name already in the folder must not stop the print.
    QFile(FolderFile("S2.prt")).open(QIODevice::WriteOnly); // an older one
    const QStringList lines = PrintedLines(PrintWorksheetS2, "S2.prt");
    ExpectGoldenFile(FolderFile("S2.prt"), "S2.prt");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x02"));
    EXPECT_EQ(PageCount(lines), 1);

    const QString line1 = RowOf(lines, " 1     Has the FQHC changed");
    // Answers start at offset 136: column 1 takes 5 places, so column 2 starts at 141 and column 3
    // at 152.
    EXPECT_EQ(line1.mid(136), QStringLiteral("Yes  01/05/2023"));
    EXPECT_EQ(RowOf(lines, " 2     ").mid(136), QStringLiteral("No   not a date Voluntary"));
    // Column 2 of line 4 fills its 12 places up to column 153, so the date and column 4 go on
    // at their columns of the next line.
    const qsizetype line4 = lines.indexOf(RowOf(lines, " 4     "));
    EXPECT_EQ(lines.at(line4).mid(136), QStringLiteral("Yes  Reviewed    "));
    EXPECT_EQ(lines.at(line4 + 1), QString(152, u' ') + "03/01/2024 No ");
    EXPECT_EQ(RowOf(lines, "13     ").size(), 136 + 3) << "a Null answer prints as blanks";
    EXPECT_EQ(RowOf(lines, "17     ").mid(64), QStringLiteral("Jane") + QString(33, u' ') + "Doe" +
                                                   QString(34, u' ') + "Controller");
    EXPECT_EQ(RowOf(lines, "20     Extra").mid(136), QStringLiteral("Yes"));
    // Line 3's text takes full pieces of up to 128 characters above its answer line.
    const qsizetype line3 = lines.indexOf(RowOf(lines, " 3     "));
    EXPECT_TRUE(lines.at(line3 - 1).startsWith(QString(7, u' ') + "offices, drug"));
}

TEST_F(WorksheetSPrintTest, IntoTheCallersFileWithoutClosingOrPrinting) {
    MakeTableS2();
    MakeTableS3p1();
    const QString path = FolderFile("whole.prt");
    const int fileNo = OpenPrintFile(path);
    ASSERT_GE(fileNo, 1);
    // This line shows that the worksheets are added after what the caller has already written.
    PrintFileOf(fileNo).printLine(QStringLiteral("caller's page"));
    PrintWorksheetS2(fileNo);
    PrintWorksheetS3p1(fileNo);
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    ClosePrintFile(fileNo);
    // With the caller's file, closing and printing stay with the caller, so no job may be sent and
    // no S2.prt may appear.
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile("S2.prt")));
    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"caller's page", "\x0c\x02"}));
    EXPECT_EQ(PageCount(lines), 2) << "S-3 Part I starts a page of its own";
    EXPECT_TRUE(lines.contains("\x0c\x01"));
}

TEST_F(WorksheetSPrintTest, S3PartOneWrapsLongTextsAndPrintsPlainCounts) {
    SetPeriodEnd(2024, 6, 30);
    AddSites({"14-1851"});
    MakeTableS3p1();
    SetCell("S3p1", "1", "Col_1", 1234567);
    SetCell("S3p1", "1.01", "Col_4", 12);
    const QStringList lines = PrintedLines(PrintWorksheetS3p1, "S3p1.prt");
    ExpectGoldenFile(FolderFile("S3p1.prt"), "S3p1.prt");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1);
    const QString line1 = RowOf(lines, "  1    Medical Visits");
    EXPECT_EQ(line1.mid(62, 8), QStringLiteral(" 14-1850"));
    EXPECT_EQ(line1.mid(70, 13), QStringLiteral("      1234567"));
    // Counts are right-aligned in fields of 13 from offset 70, so column 4 starts at 70 + 3 * 13 =
    // 109.
    EXPECT_EQ(RowOf(lines, "  1.01 Medical Visits").mid(109, 13), QStringLiteral("           12"));
    // 57 characters: the first piece on a line of its own, the rest on the row line.
    const qsizetype line6 = lines.indexOf(RowOf(lines, "  6    "));
    // The text breaks after a blank, which stays at the end of the first piece: 48 characters here
    // and the 9 of "Residents" below.
    EXPECT_EQ(lines.at(line6 - 1),
              QString(7, u' ') + "Total Number of Visits Performed by Interns and ");
    EXPECT_TRUE(lines.at(line6).startsWith("  6    Residents"));
    EXPECT_TRUE(RowOf(lines, " 20    ").startsWith(" 20    Total FQHC Medical Visits"));
}

TEST_F(WorksheetSPrintTest, S3PartTwoGroupsThousandsAndPrintsSubLineNumbers) {
    SetPeriodEnd(2024, 6, 30);
    MakeTableS3p2();
    SetCell("S3p2", "2", "Col_1", 1234567);
    const QStringList lines = PrintedLines(PrintWorksheetS3p2, "S3p2.prt");
    ExpectGoldenFile(FolderFile("S3p2.prt"), "S3p2.prt");
    // Unlike Part I, this part groups thousands, and its column 1 starts at offset 109.
    EXPECT_EQ(RowOf(lines, "  2    Physician").mid(109, 13), QStringLiteral("    1,234,567"));
    EXPECT_TRUE(RowOf(lines, "  2    Physician").endsWith(QString(13, u' ')));
    // A sub-line keeps both decimals, since 9.10 cut to 9.1 would read as another line. Whole
    // numbers get blanks in their place, so descriptions still start at offset 7.
    EXPECT_TRUE(RowOf(lines, "  9.10 ").startsWith("  9.10 Marriage and Family Therapist"));
    EXPECT_TRUE(RowOf(lines, "  9.11 ").startsWith("  9.11 Mental Health Counselor"));
    EXPECT_TRUE(RowOf(lines, " 15    ").startsWith(" 15    Interns & Residents"));
}

TEST_F(WorksheetSPrintTest, S3PartThreeKeepsTheWorkWeekForItsHeading) {
    SetPeriodEnd(2024, 6, 30);
    MakeTableS3p3();
    // A Currency tick is one ten-thousandth, so 25000 ticks are 2.50.
    SetCell("S3p3", "16", "Col_1", Currency::fromTicks(25000));
    QStringList lines = PrintedLines(PrintWorksheetS3p3, "S3p3.prt");
    ExpectGoldenFile(FolderFile("S3p3.prt"), "S3p3.prt");
    EXPECT_TRUE(lines.contains(RowOf(lines, "your normal work week 00.00")));
    EXPECT_EQ(RowOf(lines, "  0   "), QStringLiteral("<no row   0   >"));
    EXPECT_EQ(RowOf(lines, " 16    Physician").mid(96, 13), QStringLiteral("         2.50"));
    EXPECT_TRUE(RowOf(lines, " 23.10 ").startsWith(" 23.10 Marriage and Family Therapist"));

    // A second print of the same table must replace the file, with 8 now shown as 08.00.
    SetCell("S3p3", "0", "Col_1", 8);
    lines = PrintedLines(PrintWorksheetS3p3, "S3p3.prt");
    EXPECT_TRUE(RowOf(lines, "your normal work week ").startsWith("your normal work week 08.00"));
}

TEST_F(WorksheetSPrintTest, S3PagesBreakBeforeThreeLinesRemain) {
    // 96 sites give 291 rows of S-3 Part I: every page starts with the header and heading.
    QStringList ccns;
    for (int site = 1; site <= 96; ++site)
        ccns << QStringLiteral("14-%1").arg(1850 + site);
    AddSites(ccns);
    MakeTableS3p1();
    const QStringList lines = PrintedLines(PrintWorksheetS3p1, "S3p1.prt");
    QList<QStringList> pages;
    // The form feed line opens a new page and is not stored in it, so the limit of 92 below counts
    // the lines after it.
    for (const QString& line : lines) {
        if (line.startsWith(u'\x0c'))
            pages.append(QStringList());
        else
            pages.last().append(line);
    }
    // Three pages of 92 lines hold 276, fewer than the 291 rows, so there must be at least four.
    ASSERT_GE(pages.size(), 4);
    for (const QStringList& page : pages) {
        EXPECT_LE(page.size(), 92);
        EXPECT_TRUE(page.contains("PART I - FEDERALLY QUALIFIED HEALTH CENTER STATISTICAL DATA"));
    }
}

} // namespace
