#include "tests/store/print_test_support.h"
#include "tests/worksheets/s1/s1_fixture.h"

#include <QRegularExpression>

namespace {

class S1PrintTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        // Globals outlast a test, so they are set again here and no result depends on which test
        // ran before.
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        LastPageOrientation = 0;
        MakeTableS1p1();
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    static QString RowOf(const QStringList& lines, const QString& lineNumberField) {
        for (const QString& line : lines)
            if (line.startsWith(lineNumberField))
                return line;
        return QStringLiteral("<no line %1>").arg(lineNumberField);
    }
    // A page counts by the form feed that opens its first line; text written without one, such as
    // a caller's own line, adds no page.
    static int PageCount(const QStringList& lines) {
        return static_cast<int>(std::count_if(
            lines.cbegin(), lines.cend(), [](const QString& l) { return l.startsWith(u'\x0c'); }));
    }
    RecordingPrinter printer;
};

TEST_F(S1PrintTest, PartIOnItsOwnFile) {
    SetS1("1", 1, QString(40, u'N'));
    SetS1("13", 1, "Yes");
    for (int ss = 1; ss <= 3; ++ss)
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Description, Col_1, Col_2) VALUES "
                                    "(?, 'Consolidated Provider', ?, ?)"),
                     {S1Line(14, ss), QStringLiteral("Site %1").arg(ss),
                      QStringLiteral("45-100%1").arg(ss)});
    // This row gets no Description, yet the label "Grant Award 01" is expected below, with 01 from
    // the hundredths of 17.01.
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_1) VALUES (?, '2')"),
                 {S1Line(17, 1)});
    // The temporary QFile closes at the end of this statement, so the old file exists but is not
    // held open when the print starts.
    QFile(FolderFile(QStringLiteral("S1p1.prt"))).open(QIODevice::WriteOnly); // an older one
    PrintWorksheetS1p1(0);

    const QString path = FolderFile(QStringLiteral("S1p1.prt"));
    ExpectGoldenFile(path, QStringLiteral("S1p1.prt"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    const QStringList lines = ReadPrintFileLines(path);
    // The stored Description has no number: the print adds the hundredths of the line, so 14.03
    // gives "Consolidated Provider 03", 24 characters from position 7.
    const QString site3 = RowOf(lines, QStringLiteral(" 14.03"));
    EXPECT_EQ(site3.mid(7, 24), QStringLiteral("Consolidated Provider 03"));
    EXPECT_EQ(site3.mid(85, 36).trimmed(), QStringLiteral("Site 3"));
    EXPECT_EQ(site3.mid(122, 7), QStringLiteral("45-1003"));
    EXPECT_EQ(RowOf(lines, QStringLiteral(" 17.01")).mid(7, 14), QStringLiteral("Grant Award 01"));
    // Reads 37 characters, one more than the name may fill: the blank at the end shows that the
    // 37th N was cut and did not run into the next column.
    EXPECT_EQ(RowOf(lines, QStringLiteral("  1   ")).mid(85, 37), QString(36, u'N') + u' ')
        << "a name of 40 prints 36";
    // Line 28's question takes a line of its own before its answer.
    const qsizetype row28 = lines.indexOf(RowOf(lines, QStringLiteral(" 28   ")));
    EXPECT_TRUE(lines.at(row28 - 1).startsWith(QStringLiteral("       Do you use contract")));
    EXPECT_EQ(lines.at(row28).mid(85, 2), QStringLiteral("No"));
}

TEST_F(S1PrintTest, IntoTheCallersFile) {
    const QString path = FolderFile(QStringLiteral("whole.prt"));
    const int fileNo = OpenPrintFile(path);
    PrintFileOf(fileNo).printLine(QStringLiteral("caller's page"));
    PrintWorksheetS1p1(fileNo);
    MakeTableS1p2(4);
    PrintWorksheetS1p2(QStringLiteral("S1p2r04"), fileNo);
    // A print must not close a file it was handed. The caller closes it, and does so before
    // reading it back.
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    ClosePrintFile(fileNo);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile(QStringLiteral("S1p1.prt"))));
    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(lines.at(0), QStringLiteral("caller's page"));
    // The blank after "Part I" keeps the Part II headings out of this count.
    EXPECT_EQ(lines.filter(QStringLiteral("Worksheet S-1 Part I ")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("Worksheet S-1 Part II, Report:04")).size(), 1);
}

TEST_F(S1PrintTest, SiteReportHeadsEveryPageWithItsSite) {
    MakeTableS1p2(4);
    gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_1, Col_2) VALUES (?, ?, ?)"),
                 {S1Line(14, 5), QStringLiteral("North Site"), QStringLiteral("45-1005")});
    gDB->Execute(QStringLiteral("UPDATE S1p2r04 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                 {QStringLiteral("North Site"), QStringLiteral("01/02/2003"), S1Line(1)});
    gDB->Execute(
        QStringLiteral("UPDATE S1p2r04 SET Col_1 = ?, Col_2 = 'TX', Col_3 = ?, Col_4 = "
                       "? WHERE LineNum = ?"),
        {QStringLiteral("Austin"), QStringLiteral("78701"), QStringLiteral("TRAVIS"), S1Line(3)});
    // Sixty grant lines, 6.01 to 6.60, carry the report on to a second page, where the headings
    // must appear again.
    for (int sub = 1; sub <= 60; ++sub)
        gDB->Execute(QStringLiteral("INSERT INTO S1p2r04 (LineNum, Col_1, Col_3) VALUES (?, '1', "
                                    "?)"),
                     {S1Line(6, sub), QStringLiteral("G-%1").arg(sub)});
    PrintWorksheetS1p2(QStringLiteral("S1p2r04"), 0);

    const QString path = FolderFile(QStringLiteral("S1p2r04.prt"));
    ExpectGoldenFile(path, QStringLiteral("S1p2r04.prt"));
    const QStringList lines = ReadPrintFileLines(path);
    EXPECT_EQ(PageCount(lines), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("Worksheet S-1 Part II, Report:04")).size(), 2);
    // The pattern takes a line holding nothing but the name, so the site's name printed beside
    // other text is not counted.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ +North Site$"))).size(), 2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ +CCN: 45-1005$"))).size(), 2);
    // Expects "1" and 25 blanks, 13 characters from each half. The row must reach that far, since
    // mid() would otherwise return a shorter text.
    EXPECT_EQ(RowOf(lines, QStringLiteral("  6.01")).mid(135, 26),
              QStringLiteral("1                         ").left(13) + QString(13, u' '));
    const QString three = RowOf(lines, QStringLiteral("  3   "));
    EXPECT_EQ(three.mid(7, 12), QStringLiteral("City:       "));
    EXPECT_EQ(three.mid(68).trimmed(), QStringLiteral("TX Zip Code: 78701         County: TRAVIS"));

    // Without its site line the report prints its pages without the site's two lines.
    gDB->Execute(QStringLiteral("DELETE FROM S1p1 WHERE LineNum = ?"), {S1Line(14, 5)});
    // Prints to the same path again. The earlier print held both site lines, so finding neither
    // also shows that its text was replaced.
    PrintWorksheetS1p2(QStringLiteral("S1p2r04"), 0);
    EXPECT_TRUE(ReadPrintFileLines(path)
                    .filter(QRegularExpression(QStringLiteral("^ +(CCN: |North Site$)")))
                    .isEmpty());
}

} // namespace
