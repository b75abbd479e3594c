/*
 * Prints worksheets E, E1 and F1 from the fixture's report and checks the print files against
 * golden files and at fixed column positions. A test enters cells, calls a print function and
 * reads back the file that it wrote. The argument picks the route: with 0 the print makes a file
 * of its own and sends it to the printer, where the recorder sees it; with an open file number it
 * writes into the caller's file and sends nothing.
 */
#include "tests/store/print_test_support.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/bef/family_ef_fixture.h"

#include <QRegularExpression>

namespace {

class PrintFamilyEF : public FamilyEFFixture {
protected:
    void SetUp() override {
        FamilyEFFixture::SetUp();
        // Title and version are pinned so that output showing them cannot drift away from the
        // golden files.
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        LastPageOrientation = 0;
        // Landscape is the opposite of what the tests expect, so an orientation of 1 in the
        // recorder shows that the print itself switched to portrait.
        SetLandscapeLayout(); // each print sets its own
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The lines of each page of a print file.
    static QList<QStringList> Pages(const QString& path) {
        // Element 0 of a page is its page start line, so the text begins at index 1.
        QList<QStringList> pages;
        for (const PrintPage& page : SplitPrintPages(ReadPrintFileLines(path), 1))
            pages.append(page.lines);
        return pages;
    }
    // Returns the first match, so the prefix has to be long enough to single out its line. A miss
    // gives a short placeholder naming the prefix: the comparison then fails readably, and mid()
    // beyond its end yields an empty string.
    static QString LineStarting(const QStringList& lines, const QString& start) {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return line;
        return QStringLiteral("<no line %1>").arg(start);
    }
    // Adds lines that hold nothing but a number. At 10000 ticks to the unit, n * 100 is n
    // hundredths: whole 14 and n 5 give 14.05. A count of 99 is the limit, since n = 100 would
    // land on the next whole line. The table name goes into the SQL text because a name cannot be
    // bound as a parameter.
    void AddSubLines(const char* table, int whole, int count) {
        for (int n = 1; n <= count; ++n)
            gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)")
                             .arg(QString::fromLatin1(table)),
                         {Currency::fromTicks(whole * Currency::kScale + n * 100)});
    }
    // Google Test builds a new fixture object for each test, so the list of sent files starts out
    // empty.
    RecordingPrinter printer;
};

TEST_F(PrintFamilyEF, EPrintsEveryLinePortrait) {
    Set("E", "1", "Col_1", 1234567.6);
    Set("E", "2", "Col_1", 0.0);
    Insert("E", "14.01", "(Specify)");
    Set("E", "14.01", "Col_1", -2500.0);
    PrintWorksheetE(0);

    const QString path = FolderFile(QStringLiteral("E.prt"));
    ExpectGoldenFile(path, QStringLiteral("E.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.size(), 1);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1);

    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x01"));
    const QString one = LineStarting(lines, QStringLiteral(" 1   "));
    EXPECT_EQ(one, QStringLiteral(" 1     FQHC PPS Amount").leftJustified(105) +
                       QStringLiteral("    1,234,568"));
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 2   ")).mid(105),
              QStringLiteral("            0"));
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 3   ")).mid(105), QString(13, u' '));
    EXPECT_TRUE(LineStarting(lines, QStringLiteral("13.50  Demonstration")).size() > 0);
    EXPECT_EQ(LineStarting(lines, QStringLiteral("14.01  (Specify)")).mid(105),
              QStringLiteral("       -2,500"));
}

TEST_F(PrintFamilyEF, ESecondPageBeginsOnceTheLineCountPasses92) {
    AddSubLines("E", 14, 99);
    PrintWorksheetE(0);
    const QList<QStringList> pages = Pages(FolderFile(QStringLiteral("E.prt")));
    ASSERT_EQ(pages.size(), 2);
    // The page start line and the 93 lines counted before the count passed 92.
    EXPECT_EQ(pages.at(0).size(), 1 + 93);
    EXPECT_TRUE(pages.at(1).at(3).trimmed().endsWith(QStringLiteral(", continued")));
}

TEST_F(PrintFamilyEF, E1PrintsDatesAmountsAndTheContractorHeading) {
    Set("E1", "3.01", "Date", FieldValue("1/5/2020"));
    Set("E1", "3.01", "Amount", 1234567.6);
    // An empty date must print as 13 blanks, keeping the amount after it in its column.
    Set("E1", "3.02", "Date", FieldValue(""));
    PrintWorksheetE1(0);

    const QString path = FolderFile(QStringLiteral("E1.prt"));
    ExpectGoldenFile(path, QStringLiteral("E1.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1);
    const QStringList lines = ReadPrintFileLines(path);

    const QString two = LineStarting(lines, QStringLiteral("  2   "));
    EXPECT_TRUE(two.mid(7, 103).trimmed().endsWith(QStringLiteral("contractor for")))
        << two.toStdString();
    const QString lumpSum = LineStarting(lines, QStringLiteral("  3.01"));
    // Not trimmed here: this text has to end flush with the right edge of the text area.
    EXPECT_TRUE(lumpSum.mid(7, 103).endsWith(QStringLiteral("Program to Provider")));
    // Ten characters of date and three blanks fill columns 112 to 124, then come 13 characters of
    // amount: 112 + 13 + 13 = 138.
    EXPECT_EQ(lumpSum.mid(112), QStringLiteral("01/05/2020   ") + QStringLiteral("    1,234,568"));
    EXPECT_EQ(LineStarting(lines, QStringLiteral("  3.02")).mid(112),
              QString(13, u' ') + QStringLiteral("            0"));
    // The amounts end in column 138, one past the page's 137.
    EXPECT_EQ(lumpSum.size(), 138);
    EXPECT_EQ(LineStarting(lines, QStringLiteral("       Name of Contractor")).mid(112),
              QStringLiteral("Contractor No.   NPR Date"));
    EXPECT_EQ(lines.last(), QStringLiteral("  8   "));
}

TEST_F(PrintFamilyEF, EmptyE1PrintsNothingButIsStillSent) {
    // The table stays and just its rows go. Without rows not even the page start line is written,
    // so the file has no bytes.
    gDB->Execute(QStringLiteral("DELETE FROM E1"));
    // In Debug mode the printer asks first: that question shows the empty file was sent.
    gDebug = true;
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Print ") + FolderFile(QStringLiteral("E1.prt")), vb::Yes);
    PrintWorksheetE1(0);
    gDebug = false;
    EXPECT_TRUE(ReadFileBytes(FolderFile(QStringLiteral("E1.prt"))).isEmpty());
}

TEST_F(PrintFamilyEF, F1PrintsPortraitWithItsPayerHeadings) {
    Set("F1", "1", "Col_1", 100.0);
    Set("F1", "1", "Col_2", 200.0);
    Set("F1", "3", "Col_2", 0.0);
    Set("F1", "4", "Col_2", 5.0);
    Set("F1", "6", "Description", FieldValue::null());
    Set("F1", "6", "Col_1", 1234.0);
    PrintWorksheetF1(0);

    const QString path = FolderFile(QStringLiteral("F1.prt"));
    ExpectGoldenFile(path, QStringLiteral("F1.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1) << "the page code keeps portrait";
    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x01"));
    EXPECT_EQ(LineStarting(lines, QString(83, u' ') + QStringLiteral(" Title XVIII ")),
              QString(83, u' ') + QStringLiteral(" Title XVIII   Title XIX  "));
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 1     Gross")).mid(83),
              QStringLiteral("          100          200                          "));
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 3     ")).mid(109),
              QString(13, u' ') + QStringLiteral("           00"));
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 4     ")).mid(122),
              QStringLiteral("           05"));
    // A null description must print as blanks, so that 1,234 still ends in its own column.
    EXPECT_EQ(LineStarting(lines, QStringLiteral(" 6   ")),
              QStringLiteral(" 6   ") + QString(104, u' ') + QStringLiteral("        1,234") +
                  QString(13, u' '));
}

TEST_F(PrintFamilyEF, F1LaterPagesHaveTheTwoColumnHeading) {
    // Sub-lines of 31 belong to the part that uses the last two columns, so the second page needs
    // just their heading.
    AddSubLines("F1", 31, 99);
    PrintWorksheetF1(0);
    const QList<QStringList> pages = Pages(FolderFile(QStringLiteral("F1.prt")));
    ASSERT_EQ(pages.size(), 2);
    const QString later = pages.at(1).join(u'\n');
    EXPECT_TRUE(later.contains(QString(109, u' ') + QStringLiteral("    Other        Total    ")))
        << later.toStdString();
    EXPECT_FALSE(later.contains(QStringLiteral("Title XVIII")));
}

TEST_F(PrintFamilyEF, IntoTheCallersFileNothingIsSent) {
    const int fileNo = OpenPrintFile(FolderFile(QStringLiteral("ALL.PRT")));
    PrintWorksheetE(fileNo);
    PrintWorksheetE1(fileNo);
    PrintWorksheetF1(fileNo);
    // The caller opened the file and has to close it before reading it back.
    ClosePrintFile(fileNo);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile(QStringLiteral("E.prt"))));
    const QStringList lines = ReadPrintFileLines(FolderFile(QStringLiteral("ALL.PRT")));
    // Each worksheet starts its own page with a form feed, and none of the three needs a second
    // one here.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\x0c"))).size(), 3);
}

} // namespace
