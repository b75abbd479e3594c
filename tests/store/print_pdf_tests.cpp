// Printer output through Qt on a machine without a printer: the pages go into a PDF beside
// the print file. Checked with poppler's pdfinfo and pdftotext.

#include "store/qt_printer.h"
#include "store/whole_report_print.h"
#include "tests/store/print_test_support.h"
#include "tests/support/skip_group.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/a/family_a.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// A program that cannot be started also fails the wait, so a missing pdfinfo or pdftotext shows up
// here as a failure of the calling test. The expectations do not end the run: whatever was written
// to standard output is still returned.
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Page size: 792 x 612 pts (letter)" of each page, as (width, height).
QList<QSize> PageSizes(const QString& pdf) {
    QList<QSize> sizes;
    // The page range makes pdfinfo give a size for each page instead of one for the first page
    // alone; pages after the 99th would not be listed.
    const QString info = Run(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "99", pdf});
    // pdfinfo also prints a "File size:" line, which the " x " between two numbers keeps out.
    static const QRegularExpression size(QStringLiteral(R"(size:\s+([\d.]+) x ([\d.]+))"));
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        // Sizes may come with fractions; rounding lets 611.94 compare equal to 612.
        sizes.append(QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())));
    }
    return sizes;
}

// The non-empty lines of each page of the PDF's text, read back in columns of the printed
// font (7-point Liberation Mono advances 4.2 points a character); the quarter-inch margin
// comes back as four leading columns.
QList<QStringList> PdfPageLines(const QString& pdf) {
    const QString margin(4, u' ');
    QList<QStringList> pages;
    // pdftotext ends a page with a form feed, so the split yields an empty piece after the last
    // page; the loop at the end removes it.
    for (const QString& page :
         Run(QStringLiteral("pdftotext"), {"-fixed", "4.2", pdf, "-"}).split(u'\x0c')) {
        QStringList lines;
        for (QString line : page.split(u'\n')) {
            while (line.endsWith(u' '))
                line.chop(1);
            if (line.isEmpty())
                continue;
            // 18 points of margin hold four whole 4.2-point columns (16.8). A line that starts
            // further left is reported here and still loses its first four characters.
            EXPECT_TRUE(line.startsWith(margin)) << line.toStdString();
            lines.append(line.mid(margin.size()));
        }
        pages.append(lines);
    }
    // An empty page between others is kept, so the page positions still match those of the print
    // file.
    while (!pages.isEmpty() && pages.last().isEmpty())
        pages.removeLast();
    return pages;
}

class PdfPrintTest : public FamilyAFixture {
protected:
    void SetUp() override {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            SKIP_GROUP("printer",
                       "this machine has a printer; the PDF output is for machines without");
        FamilyAFixture::SetUp();
        InstallQtPrinterOutput();
        // These globals outlive a test, so they get known values here; an orientation left by an
        // earlier print would otherwise carry over.
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        gDebug = false;
        LastPageOrientation = 0;
    }
    void TearDown() override {
        SetPrinterBackend({});
        FamilyAFixture::TearDown();
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    TemporarySettings settings_;
    ScriptedMessageBoxes boxes_;
};

TEST_F(PdfPrintTest, PagesAndOrientationsAsThePrintFileSays) {
    const QString path = FolderFile(QStringLiteral("T.prt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A form feed line opens a page. The byte after it sets the orientation, 2 for landscape
        // and 1 for portrait; without one the page keeps the orientation before it, so the third
        // page is again 612 x 792.
        file.write("\x0c\x02\r\n"
                   "Landscape page, first line\r\n"
                   "     an indented line          and a far column\r\n"
                   "\x0c\x01\r\n"
                   "Portrait page\r\n"
                   "\x0c\r\n"
                   "Still portrait      1,234.50\r\n");
    }
    boxes_.expect(QStringLiteral("T.pdf"));
    // Starts as portrait although the first page is marked landscape: the size expected below
    // shows that the mark in the file decides.
    int orientation = 1;
    EXPECT_EQ(PrintFileToPrinter(path, orientation), 0);

    const QString pdf = FolderFile(QStringLiteral("T.pdf"));
    EXPECT_EQ(PageSizes(pdf), (QList<QSize>{{792, 612}, {612, 792}, {612, 792}}));
    EXPECT_EQ(PdfPageLines(pdf),
              (QList<QStringList>{
                  {"Landscape page, first line", "     an indented line          and a far column"},
                  {"Portrait page"},
                  {"Still portrait      1,234.50"}}));
}

// The right edge (in points) of each word of the PDF, by page, from pdftotext's boxes.
QList<QMap<QString, double>> WordRightEdges(const QString& pdf) {
    QList<QMap<QString, double>> pages;
    // Pages and words are matched by one expression in a single pass, so matches come in document
    // order and a word belongs to the page opened last.
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width|<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]+)<)re"));
    const QString boxes = Run(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    for (auto match = item.globalMatch(boxes); match.hasNext();) {
        const auto m = match.next();
        if (m.captured(0).startsWith(QStringLiteral("<page")))
            pages.append(QMap<QString, double>());
        else if (!pages.isEmpty())
            pages.last()[m.captured(2)] = m.captured(1).toDouble();
    }
    return pages;
}

TEST_F(PdfPrintTest, APageWiderThanThePaperIsPrintedSmallerSoItsLastColumnStaysOnIt) {
    // 7-point characters advance 4.2 points: 180 fit between the quarter-inch margins of a
    // landscape page, 137 of a portrait one.
    const auto line = [](const char* first, int lastColumn, const char* last) {
        QString text = QString::fromLatin1(first);
        // The end words have six characters, so the last one ends exactly in lastColumn: for
        // "Wide" and 182 there are 182 - 4 - 6 = 172 blanks, and 4 + 172 + 6 = 182.
        text += QString(lastColumn - text.size() - 6, u' ') + QString::fromLatin1(last);
        return text.toLatin1() + "    \r\n"; // trailing blanks print nothing
    };
    const QString path = FolderFile(QStringLiteral("W.prt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 182 columns need 764.4 points where 756 are free, and 138 need 579.6 where 576 are, so
        // both pages must shrink; 176 need 739.2 and fit.
        file.write("\x0c\x02\r\n" + line("Wide", 182, "END182") + "\x0c\x01\r\n" +
                   line("Tall", 138, "END138") + "\x0c\x02\r\n" + line("Fits", 176, "END176"));
    }
    const QByteArray before = ReadFileBytes(path);
    boxes_.expect(QStringLiteral("W.pdf"));
    int orientation = 2;
    EXPECT_EQ(PrintFileToPrinter(path, orientation), 0);
    EXPECT_EQ(ReadFileBytes(path), before) << "the print file is not changed";

    const QList<QMap<QString, double>> pages = WordRightEdges(FolderFile(QStringLiteral("W.pdf")));
    ASSERT_EQ(pages.size(), 3);
    const double margin = 18;
    EXPECT_LE(pages.at(0).value("END182"), 792 - margin);
    // The lower bound of 766 also catches trailing blanks being counted: 186 columns squeezed into
    // 756 points would put the edge near 758. It fails for a missing word too, since value() then
    // gives 0, which the upper bound lets through.
    EXPECT_GT(pages.at(0).value("END182"), 792 - margin - 8) << "shrunk no more than needed";
    EXPECT_LE(pages.at(1).value("END138"), 612 - margin);
    EXPECT_GT(pages.at(1).value("END138"), 612 - margin - 8);
    EXPECT_NEAR(pages.at(2).value("END176"), margin + 176 * 4.2, 3)
        << "a page that fits keeps 7 points";
}

TEST_F(PdfPrintTest, WholeReportWritesTheProviderFileAndItsPdf) {
    InstallWorksheetFamilyA();
    AddA1(1, "A", Line("23"), 100, Line("1"), 100, "Rent");
    boxes_.expect(QStringLiteral("14-1850.pdf"));
    PrintAllWorksheets(0);

    const QStringList lines = ReadPrintFileLines(FolderFile(QStringLiteral("14-1850.PRT")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.at(0), QStringLiteral("\x0c\x02"));
    const auto worksheetLine = [&](const QString& title) {
        // The two blanks after the title keep "A" from matching the heading of A-1. The first
        // match counts, and -1 means that no line has the title.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).trimmed().startsWith(QStringLiteral("Worksheet ") + title + "  "))
                return i;
        return qsizetype(-1);
    };
    EXPECT_GE(worksheetLine(QStringLiteral("A")), 0);
    EXPECT_GT(worksheetLine(QStringLiteral("A-1")), worksheetLine(QStringLiteral("A")));

    // The PDF shows the print file's lines, page for page.
    QList<QStringList> filePages;
    // Builds the same shape as PdfPageLines, with trailing blanks and empty lines dropped, so the
    // two can be compared directly. last() needs an open page, which the form feed expected on the
    // first line provides.
    for (QString line : lines) {
        if (line.startsWith(u'\x0c')) {
            filePages.append(QStringList());
            continue;
        }
        while (line.endsWith(u' '))
            line.chop(1);
        if (!line.isEmpty())
            filePages.last().append(line);
    }
    ASSERT_EQ(filePages.size(), 5); // A on two pages, A-1, A-2 and A-2-1 on one each
    EXPECT_EQ(PdfPageLines(FolderFile(QStringLiteral("14-1850.pdf"))), filePages);
}

} // namespace
