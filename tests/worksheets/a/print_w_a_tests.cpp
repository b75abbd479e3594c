/*
 * Prints worksheets A, A-1, A-2 and A-2-1 from small prepared tables and checks the result both as
 * a file and as a job at a recording printer. A test puts rows into the report database, calls a
 * print routine and reads the print file back as lines. Called with 0, a print routine writes a
 * file of its own in the fixture's folder; called with an open file number, PrintWorksheetA adds
 * to the caller's file instead. Golden files cover whole layouts, while the column checks pin
 * single rules of rounding, blanks and page breaks. No calculation runs here, so stored totals are
 * set by hand where a test needs them.
 */
#include "tests/store/print_test_support.h"
#include "tests/support/qstring_printer.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a21.h"
#include "worksheets/a/w_a_print.h"

#include <algorithm>

namespace {

// Adds fixed print globals and a recording printer to the family fixture. The static helpers work
// on lines already read back from a print file: one cuts them into pages, the others find a line
// by how it starts.
class WorksheetAPrintTest : public FamilyAFixture {
protected:
    // The base set-up runs first. The globals outlive a single test, so they get the same values
    // each time; otherwise the output compared with the golden files could depend on which test
    // ran before.
    void SetUp() override {
        FamilyAFixture::SetUp();
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        // Cleared so that the orientation of the last page printed by an earlier test does not
        // carry over.
        LastPageOrientation = 0;
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The lines of each page, the page start line left out.
    static QList<QStringList> Pages(const QStringList& lines) {
        // A form feed opens a new, empty page and its own line is dropped, so index 0 of a page is
        // the line after it. Lines ahead of the first form feed belong to no page and are skipped;
        // without a form feed the list stays empty.
        QList<QStringList> pages;
        for (const QString& line : lines) {
            if (line.startsWith(u'\x0c'))
                pages.append(QStringList());
            else if (!pages.isEmpty())
                pages.last().append(line);
        }
        return pages;
    }
    // The line printed right before the detail line of a worksheet A line.
    static QString LineBefore(const QStringList& lines, const QString& lineNumberField) {
        // Starts at 1 because a match on the very first line would have no line before it.
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines.at(i).startsWith(lineNumberField))
                return lines.at(i - 1);
        // A text no print line would equal, so a failed comparison names the line number that was
        // not found.
        return QStringLiteral("<no line %1>").arg(lineNumberField);
    }
    // The first line that starts with the text; "" when none does.
    static QString LineStarting(const QStringList& lines, const char* start) {
        for (const QString& line : lines)
            if (line.startsWith(QString::fromLatin1(start)))
                return line;
        return QString();
    }
    // Part of the fixture, so each test starts with an empty list of printed jobs.
    RecordingPrinter printer;
};

TEST_F(WorksheetAPrintTest, NewReportPrintsLandscapePagesOfAllLines) {
    // The halves show the rounding to whole dollars away from zero on both sides: 1234.5 prints as
    // 1,235 and -1234.5 as -1,235. The 0.49 must print as 0 and not as blanks, which are kept for
    // Null.
    SetA("1", 1, 1234.5);
    SetA("1", 3, -1234.5);
    SetA("2", 7, 0.49);
    SetA("8", 3, 0);
    QFile(FolderFile(QStringLiteral("A.prt"))).open(QIODevice::WriteOnly); // an older one
    PrintWorksheetA(0);

    const QString path = FolderFile(QStringLiteral("A.prt"));
    ExpectGoldenFile(path, QStringLiteral("A.prt"));
    // Asserted, not just expected, because the next checks read element 0.
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).sourcePath, path);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    const QStringList lines = ReadPrintFileLines(path);
    // A page start line is a form feed followed by a character that holds the orientation, here 2
    // as in the recorded job.
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x02"));
    EXPECT_EQ(lines.at(11),
              QStringLiteral("Reclassification and Adjustment of Trial Balance of Expenses"));
    const QString one = lines.at(20);
    EXPECT_TRUE(one.startsWith(QStringLiteral("  1          Cap Rel Costs-Bldg & Fix")));
    // Amount fields are 13 wide, right-aligned and 15 apart: column 1 starts at 55, column 2 at
    // 70, column 3 at 85 and so column 7 at 55 + 6 * 15 = 145.
    EXPECT_EQ(one.mid(55, 13), QStringLiteral("        1,235"));
    EXPECT_EQ(one.mid(70, 13), QString(13, u' ')) << "a Null amount is blanks";
    EXPECT_EQ(one.mid(85, 13), QStringLiteral("       -1,235"));
    EXPECT_EQ(lines.at(21).mid(145, 13), QStringLiteral("            0")) << "0.49";

    // The first text is the whole line number field with its trailing blanks, which keep "  1   "
    // from matching a sub-line such as 1.01. The second is the heading expected directly above
    // that line.
    const QString groups[][2] = {{"  1   ", "GENERAL SERVICE COST CENTERS"},
                                 {" 23   ", "DIRECT CARE COST CENTERS"},
                                 {" 47   ", "REIMBURSABLE PASS THROUGH COSTS"},
                                 {" 60   ", "OTHER FQHC SERVICES"},
                                 {" 77   ", "NONREIMBURSABLE COST CENTERS"}};
    for (const auto& [line, heading] : groups)
        EXPECT_EQ(LineBefore(lines, line), QString(13, u' ') + heading);
    // Underscores over the first two amount columns: 55 blanks, 13 underscores, 2 blanks to reach
    // column 70, and 13 more. Only the start is compared because the rule goes on over the later
    // columns.
    const QString rule = QString(55, u' ') + QString(13, u'_') + "  " + QString(13, u'_');
    for (const char* line : {"  8   ", " 13   ", " 37   ", " 50   ", " 70   ", " 80   ", "100   "})
        EXPECT_TRUE(LineBefore(lines, QString::fromLatin1(line)).startsWith(rule)) << line;

    const QList<QStringList> pages = Pages(lines);
    ASSERT_EQ(pages.size(), 2);
    // Index 2 is the third line of the page, as Pages has dropped the page start line; for the
    // same reason the limit of 68 below does not count it.
    EXPECT_EQ(pages.at(1).at(2).trimmed(), QStringLiteral("In lieu of Form CMS-224-14, continued"));
    for (const QStringList& page : pages)
        EXPECT_LE(page.size(), 68);
}

TEST_F(WorksheetAPrintTest, IntoTheCallersFileAfterItsPages) {
    const QString path = FolderFile(QStringLiteral("whole.prt"));
    const int fileNo = OpenPrintFile(path);
    // This line stands ahead of any page start, so it shows that the worksheet is added behind
    // what the caller wrote and does not replace it.
    PrintFileOf(fileNo).printLine(QStringLiteral("caller's page"));
    PrintWorksheetA(fileNo);
    // The caller opened the file and stays its owner: printing must neither close it nor send it
    // to the printer. It is closed here before it is read back.
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    ClosePrintFile(fileNo);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile(QStringLiteral("A.prt"))));
    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"caller's page", "\x0c\x02"}));
}

TEST_F(WorksheetAPrintTest, ReclassificationsByCodeWithTheirTotals) {
    AddA1(1, "B", Line("23"), 1234.56, Line("1"), 1234.56, "Move rent to physician");
    AddA1(2, "a", Line("31.10"), 100, Line("5"), 100, "Therapist share");
    AddA1(3, "A", FieldValue::null(), 50, Line("5"), 50);
    AddA1(4, QString(), Line("9"), 7, Line("10"), 7); // never coded: not printed
    PrintWorksheetA1(0);
    ExpectGoldenFile(FolderFile(QStringLiteral("A1.prt")), QStringLiteral("A1.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);

    QStringList rows;
    for (const QString& line : ReadPrintFileLines(FolderFile(QStringLiteral("A1.prt"))).mid(18))
        rows.append(line.left(30).trimmed());
    // Codes group without regard to case; the total line names the code in upper case.
    EXPECT_EQ(rows, (QStringList{"1    Therapist share", "2", "100    Total For Code: A", "",
                                 "1    Move rent to physician", "100    Total For Code: B", "", "",
                                 "100    TOTAL RECLASSIFICATIONS"}));
}

TEST_F(WorksheetAPrintTest, ReclassificationsWithoutEntriesPrintOnlyTheTotal) {
    PrintWorksheetA1(0);
    const QStringList lines = ReadPrintFileLines(FolderFile(QStringLiteral("A1.prt")));
    const QString amountRule = QString(13, u'_');
    // The list is the whole file, so no page header is printed either. The total's text takes 6 +
    // 24 columns and 64 blanks bring the first amount to column 94; 94 + 13 + 45 puts the second
    // at 152, each under its rule.
    EXPECT_EQ(lines, (QStringList{QString(94, u' ') + amountRule + QString(45, u' ') + amountRule,
                                  "100   " + QStringLiteral(" TOTAL RECLASSIFICATIONS") +
                                      QString(64, u' ') + "            0" + QString(45, u' ') +
                                      "            0"}));
}

TEST_F(WorksheetAPrintTest, LongReclassificationsGoOnOverPages) {
    // 99 entries of 10 under one code give a code total of 99 * 10 = 990 and need a second page.
    for (int line = 1; line <= 99; ++line)
        AddA1(line, "C", Line("23"), 10, Line("1"), 10, line == 1 ? "Many lines" : QString());
    PrintWorksheetA1(0);
    const QList<QStringList> pages =
        Pages(ReadPrintFileLines(FolderFile(QStringLiteral("A1.prt"))));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(1).at(2).trimmed(), QStringLiteral("In lieu of Form CMS-224-14, continued"));
    EXPECT_EQ(pages.at(1).at(10), QStringLiteral("Reclassifications"));
    // The file ends with the code total, a blank line, the rule and the report total, which puts
    // the code total fourth from the end.
    const QString total = pages.at(1).at(pages.at(1).size() - 4);
    EXPECT_TRUE(total.startsWith(QStringLiteral("100    Total For Code: C")))
        << total.toStdString();
    EXPECT_EQ(total.mid(94, 13), QStringLiteral("          990"));
}

TEST_F(WorksheetAPrintTest, AdjustmentsInWholeDollarsWithTheirCostCenters) {
    // Updates only, so the line must already be among those a new report has in A2.
    const auto setAmount = [](const char* line, FieldValue amount) {
        gDB->Execute("UPDATE A2 SET Col_2 = ? WHERE LineNum = ?", {amount, Line(line)});
    };
    setAmount("1", 1234.6);
    setAmount("2", -1234.0);
    setAmount("3", 0.0);
    setAmount("50", 0.4);
    gDB->Execute("UPDATE A2 SET Description = ? WHERE LineNum = ?",
                 {QString(70, u'x'), Line("14")}); // pushes the basis onto a line of its own
    gDB->Execute("INSERT INTO A2 (LineNum, Description, Col_1, Col_2, Col_3, Col_4) VALUES (?, "
                 "'Lobby shop', 'B', 12, 'Physician', ?)",
                 {Line("49.01"), Line("23")});
    PrintWorksheetA2(0);
    const QString path = FolderFile(QStringLiteral("A2.prt"));
    ExpectGoldenFile(path, QStringLiteral("A2.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    const QStringList lines = ReadPrintFileLines(path);
    const auto row = [&](const char* lineField) { return LineStarting(lines, lineField); };
    EXPECT_EQ(row(" 1   ").mid(81, 13), QStringLiteral("        1,235"));
    EXPECT_EQ(row(" 2   ").mid(81, 13), QStringLiteral("       -1,234"));
    EXPECT_EQ(row(" 3   ").mid(81, 13), QStringLiteral("            0"));
    EXPECT_EQ(row(" 4   ").mid(81, 13), QString(13, u' ')) << "Null";
    EXPECT_EQ(row("13   ").mid(130, 13), QStringLiteral("        47   "));
    EXPECT_TRUE(row("49.01").startsWith(QStringLiteral("49.01  Lobby shop")));
    // The rule stands directly above the total and starts at column 81, where the amounts start.
    const qsizetype total = lines.indexOf(row("50   "));
    EXPECT_EQ(lines.at(total - 1), QString(81, u' ') + QString(13, u'_'));
}

TEST_F(WorksheetAPrintTest, AdjustmentsWithoutLinesWriteAnEmptyFile) {
    gDB->Execute("DELETE FROM A2");
    PrintWorksheetA2(0);
    const QString path = FolderFile(QStringLiteral("A2.prt"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ReadPrintFileLines(path).isEmpty()) << "no page header either";
}

TEST_F(WorksheetAPrintTest, RelatedOrganizationsBothPartsAndTheLegend) {
    // The values follow the table's column order: line, cost center, two texts, then the amounts
    // of columns 4, 5 and 6. Column 5 is Null here to show blanks in print.
    gDB->Execute("INSERT INTO A21p1 VALUES (?, ?, 'Physician', 'Management fee', 1500.4, NULL, "
                 "1500.4)",
                 {Line("1"), Line("23")});
    gDB->Execute("INSERT INTO A21p1 VALUES (?, ?, 'Nurse Practitioner', 'Rent', NULL, 200, -200)",
                 {Line("4.01"), Line("26")});
    // The totals line already exists in a new report. Its sums are filled in by hand: 1500.4 - 200
    // = 1300.4.
    gDB->Execute("UPDATE A21p1 SET Col_4 = 1500.4, Col_5 = 200, Col_6 = 1300.4 WHERE LineNum = ?",
                 {Line("5")});
    gDB->Execute("INSERT INTO A21p2 VALUES (?, NULL, 'B', 'Prairie Holdings', 100, 'Prairie "
                 "Labs', 12.5, 'Laboratory')",
                 {Line("6")});
    gDB->Execute("INSERT INTO A21p2 VALUES (?, 'Family', 'G', 'J. Smith', 150, 'Smith Rentals', "
                 "33.33, 'Real estate')",
                 {Line("10.01")});
    PrintWorksheetA21(0);
    const QString path = FolderFile(QStringLiteral("A21.prt"));
    ExpectGoldenFile(path, QStringLiteral("A21.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);

    const QStringList lines = ReadPrintFileLines(path);
    const QString first = lines.at(20);
    EXPECT_TRUE(first.startsWith(QStringLiteral(" 1     23     Physician"))) << first.toStdString();
    EXPECT_EQ(first.mid(98, 13), QStringLiteral("        1,500"));
    EXPECT_EQ(first.mid(113, 13), QString(13, u' ')) << "Null";
    EXPECT_TRUE(lines.at(21).startsWith(QStringLiteral(" 4.01  26     Nurse")));
    // Two detail lines at 20 and 21 put the rule at 22. It covers columns 4, 5 and 6, which start
    // at 98, 113 and 128.
    EXPECT_EQ(lines.at(22), QString(98, u' ') + QString(13, u'_') + "  " + QString(13, u'_') +
                                "  " + QString(13, u'_'));
    // Whole percentages in their three columns; a fraction ends in the field's last one.
    const auto row = [&](const char* lineField) { return LineStarting(lines, lineField); };
    const QString six = row(" 6   ");
    EXPECT_EQ(six.mid(91, 3), QStringLiteral("100"));
    // Both fractions end in column 140: 12.5 fills 137 to 140 and 33.33 fills 136 to 140.
    EXPECT_EQ(six.mid(134, 7), QStringLiteral("   12.5"));
    const QString sub = row("10.01");
    EXPECT_EQ(sub.mid(91, 3), QStringLiteral("150"));
    EXPECT_EQ(sub.mid(135, 6), QStringLiteral(" 33.33"));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Part II - Interrelationship to related organizations and/or home office")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("    G. Other (financial or non-financial) "
                                                       "specify ___")));
}

TEST_F(WorksheetAPrintTest, RelatedOrganizationsWithoutPartIIPrintTheLegendOnly) {
    PrintWorksheetA21(0);
    const QStringList lines = ReadPrintFileLines(FolderFile(QStringLiteral("A21.prt")));
    // A new report has no Part II rows, so its heading must be missing while the legend still
    // prints.
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("Part II"))) << line.toStdString();
    const qsizetype legend = lines.indexOf(QStringLiteral(
        "Use the following symbols to indicate interrelationship to related organizations:"));
    ASSERT_GT(legend, 0);
    // The legend is its opening line and one line for each of the seven symbols A to G.
    EXPECT_EQ(lines.size() - legend, 8);
    EXPECT_EQ(lines.mid(legend - 4, 4), QStringList({"", "", "", ""}));
    EXPECT_TRUE(lines.at(legend - 6).startsWith(QStringLiteral("Positive amounts increase cost")));
}

TEST_F(WorksheetAPrintTest, RelatedOrganizationsOverSeveralPages) {
    for (int row = 0; row < 103; ++row) {
        const Currency line = row < 4
                                  ? Currency::fromWhole(row + 1)
                                  : Currency::fromWhole(4) + Currency::fromTicks(100 * (row - 3));
        gDB->Execute("INSERT INTO A21p1 (LineNum, Col_1, Col_4) VALUES (?, ?, 10)",
                     {line, Line("23")});
    }
    for (int row = 0; row < 10; ++row)
        gDB->Execute("INSERT INTO A21p2 (LineNum, Col_1) VALUES (?, 'B')",
                     {Currency::fromWhole(6) + Currency::fromTicks(100 * row)});
    PrintWorksheetA21(0);
    const QList<QStringList> pages =
        Pages(ReadPrintFileLines(FolderFile(QStringLiteral("A21.prt"))));
    // Pages 0 and 1 are read by index below, so the test must stop here if the print came out
    // shorter.
    ASSERT_GE(pages.size(), 3);
    const auto count = [](const QStringList& page, const QString& start) {
        return std::count_if(page.begin(), page.end(),
                             [&](const QString& line) { return line.startsWith(start); });
    };
    // Part I repeats its heading on every page it reaches; Part II's heading comes once.
    const QString partI = QStringLiteral("Part I - Costs incurred");
    const QString partII = QStringLiteral("Part II - Interrelationship to related");
    EXPECT_EQ(count(pages.at(0), partI), 1);
    EXPECT_EQ(count(pages.at(1), partI), 1);
    // Added up over all pages, because the page on which Part II begins is not fixed here.
    qsizetype partIIHeadings = 0;
    for (const QStringList& page : pages)
        partIIHeadings += count(page, partII);
    EXPECT_EQ(partIIHeadings, 1);
}

} // namespace
