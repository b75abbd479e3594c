#include "tests/store/print_test_support.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/w_a_print.h"

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

class WorksheetAPrintTest : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("14.1.0");
        gDebug = false;
        LastPageOrientation = 0;
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The lines of each page, the page start line left out.
    static QList<QStringList> Pages(const QStringList& lines) {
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
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines.at(i).startsWith(lineNumberField))
                return lines.at(i - 1);
        return QStringLiteral("<no line %1>").arg(lineNumberField);
    }
    RecordingPrinter printer;
};

TEST_F(WorksheetAPrintTest, NewReportPrintsLandscapePagesOfAllLines) {
    SetA("1", 1, 1234.5);
    SetA("1", 3, -1234.5);
    SetA("2", 7, 0.49);
    SetA("8", 3, 0);
    QFile(FolderFile(QStringLiteral("A.prt"))).open(QIODevice::WriteOnly); // an older one
    PrintWorksheetA(0);

    const QString path = FolderFile(QStringLiteral("A.prt"));
    ExpectGoldenFile(path, QStringLiteral("A.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).sourcePath, path);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x02"));
    EXPECT_EQ(lines.at(11),
              QStringLiteral("Reclassification and Adjustment of Trial Balance of Expenses"));
    const QString one = lines.at(20);
    EXPECT_TRUE(one.startsWith(QStringLiteral("  1          Cap Rel Costs-Bldg & Fix")));
    EXPECT_EQ(one.mid(55, 13), QStringLiteral("        1,235"));
    EXPECT_EQ(one.mid(70, 13), QString(13, u' ')) << "a Null amount is blanks";
    EXPECT_EQ(one.mid(85, 13), QStringLiteral("       -1,235"));
    EXPECT_EQ(lines.at(21).mid(145, 13), QStringLiteral("            0")) << "0.49";

    const QString groups[][2] = {{"  1   ", "GENERAL SERVICE COST CENTERS"},
                                 {" 23   ", "DIRECT CARE COST CENTERS"},
                                 {" 47   ", "REIMBURSABLE PASS THROUGH COSTS"},
                                 {" 60   ", "OTHER FQHC SERVICES"},
                                 {" 77   ", "NONREIMBURSABLE COST CENTERS"}};
    for (const auto& [line, heading] : groups)
        EXPECT_EQ(LineBefore(lines, line), QString(13, u' ') + heading);
    const QString rule = QString(55, u' ') + QString(13, u'_') + "  " + QString(13, u'_');
    for (const char* line : {"  8   ", " 13   ", " 37   ", " 50   ", " 70   ", " 80   ", "100   "})
        EXPECT_TRUE(LineBefore(lines, QString::fromLatin1(line)).startsWith(rule)) << line;

    const QList<QStringList> pages = Pages(lines);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(1).at(2).trimmed(), QStringLiteral("In lieu of Form CMS-224-14, continued"));
    for (const QStringList& page : pages)
        EXPECT_LE(page.size(), 68);
}

TEST_F(WorksheetAPrintTest, IntoTheCallersFileAfterItsPages) {
    const QString path = FolderFile(QStringLiteral("whole.prt"));
    const int fileNo = OpenPrintFile(path);
    PrintFileOf(fileNo).printLine(QStringLiteral("caller's page"));
    PrintWorksheetA(fileNo);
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
    EXPECT_EQ(lines, (QStringList{QString(94, u' ') + amountRule + QString(45, u' ') + amountRule,
                                  "100   " + QStringLiteral(" TOTAL RECLASSIFICATIONS") +
                                      QString(64, u' ') + "            0" + QString(45, u' ') +
                                      "            0"}));
}

TEST_F(WorksheetAPrintTest, LongReclassificationsGoOnOverPages) {
    for (int line = 1; line <= 99; ++line)
        AddA1(line, "C", Line("23"), 10, Line("1"), 10, line == 1 ? "Many lines" : QString());
    PrintWorksheetA1(0);
    const QList<QStringList> pages =
        Pages(ReadPrintFileLines(FolderFile(QStringLiteral("A1.prt"))));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(1).at(2).trimmed(), QStringLiteral("In lieu of Form CMS-224-14, continued"));
    EXPECT_EQ(pages.at(1).at(10), QStringLiteral("Reclassifications"));
    const QString total = pages.at(1).at(pages.at(1).size() - 4);
    EXPECT_TRUE(total.startsWith(QStringLiteral("100    Total For Code: C")))
        << total.toStdString();
    EXPECT_EQ(total.mid(94, 13), QStringLiteral("          990"));
}

} // namespace
