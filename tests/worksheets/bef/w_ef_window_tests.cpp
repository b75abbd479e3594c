// The view windows of worksheets E, E-1 and F-1 on the offscreen platform.

#include "shell/worksheet_registry.h"
#include "store/qt_printer.h"
#include "tests/store/print_test_support.h"
#include "tests/support/skip_group.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/bef/family_ef_windows_fixture.h"

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

class ViewWindowsEF : public FamilyEFWindowsFixture {
protected:
    static WorksheetWindow* OpenView(const char* code) { return OpenWindow("view", code); }
    // Runs of white space, line breaks included, become single blanks, so the expected captions do
    // not depend on how a heading is wrapped.
    static QString Caption(const WorksheetWindow* window, int col) {
        return window->grd->Column(col).caption.simplified();
    }
};

TEST_F(ViewWindowsEF, EveryLineReadOnlyWithTheirCaptions) {
    const struct {
        const char* code;
        int rows;
        int columns;
    } cases[] = {{"E", 24, 3}, {"E1", 25, 4}, {"F1", 34, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        WorksheetWindow* view = OpenView(c.code);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->windowTitle(), QStringLiteral("View Worksheet ") + c.code);
        EXPECT_EQ(view->dat->RecordCount(), c.rows);
        EXPECT_EQ(view->grd->ColumnCount(), c.columns);
        // A view must not accept typing anywhere, so each column is checked and a failure names
        // its number.
        for (int col = 0; col < view->grd->ColumnCount(); ++col)
            EXPECT_TRUE(view->grd->Column(col).locked) << col;
    }
    WorksheetWindow* e = OpenView("E");
    EXPECT_EQ(e->grd->ColumnWidth(2), 1300);
    EXPECT_EQ(Caption(e, 2), QStringLiteral("Amount 1"));
    EXPECT_EQ(Caption(OpenView("E1"), 2), QStringLiteral("Date 1"));
}

TEST_F(ViewWindowsEF, EPreviousButtonOpensThePreviousView) {
    // The action on B1 is recorded before the window opens, and the button is then expected to be
    // enabled and to lead to B-1.
    RecordWorksheetAction(QStringLiteral("B1"), QStringLiteral("Make"), 15);
    WorksheetWindow* e = OpenView("E");
    ASSERT_TRUE(e->cmdPrevious->isEnabled());
    EXPECT_EQ(e->cmdPrevious->toolTip(), QStringLiteral("Open B-1 For View"));
}

TEST_F(ViewWindowsEF, F1CaptionsFollowTheCurrentLine) {
    WorksheetWindow* view = OpenView("F1");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->grd->SetCurrentRow(RowOf(view, QStringLiteral("1"))));
    EXPECT_EQ(Caption(view, 2), QStringLiteral("Title XVIII Medicare 1"));
    EXPECT_EQ(Caption(view, 5), QStringLiteral("Total 4"));
    ASSERT_TRUE(view->grd->SetCurrentRow(RowOf(view, QStringLiteral("2"))));
    EXPECT_EQ(Caption(view, 2), QStringLiteral("Not Used 1"));
    EXPECT_EQ(Caption(view, 3), QStringLiteral("Amount 2"));
    ASSERT_TRUE(view->grd->SetCurrentRow(RowOf(view, QStringLiteral("7"))));
    EXPECT_EQ(Caption(view, 2), QStringLiteral("Amount 1"));
    EXPECT_EQ(Caption(view, 3), QString());
}

TEST_F(ViewWindowsEF, PrintButtonPrintsTheWorksheet) {
    RecordingPrinter printer;
    for (const char* code : {"E", "E1", "F1"}) {
        WorksheetWindow* view = OpenView(code);
        ASSERT_NE(view, nullptr);
        view->cmdPrint->click();
    }
    // Stops the test if a print is missing, since the next check reads the third entry. The
    // entries are in the order of the clicks, so index 2 is F-1.
    ASSERT_EQ(printer.printed.size(), 3u);
    EXPECT_TRUE(printer.printed.at(2).sourcePath.endsWith(QStringLiteral("F1.prt")));
}

// F-1 is sent with a landscape start, and its page code turns every page portrait: the
// PDF written where there is no printer shows it.
TEST_F(ViewWindowsEF, F1PagesArePortraitInThePdf) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        SKIP_GROUP("printer", "this machine has a printer; the PDF output is for machines without");
    InstallQtPrinterOutput();
    TemporarySettings settings;
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("F1.pdf"));
    gDB->Execute(QStringLiteral("INSERT INTO F1 (LineNum) VALUES (?)"), {Line("31.01")});
    for (int n = 2; n <= 99; ++n)
        gDB->Execute(QStringLiteral("INSERT INTO F1 (LineNum) VALUES (?)"),
                     {Currency::fromTicks(31 * Currency::kScale + n * 100)});
    PrintWorksheetF1(0);
    // The output is set for the whole program, so it is reset before the first ASSERT that could
    // leave the test early.
    SetPrinterBackend({});

    QProcess pdfinfo;
    // Without a page range pdfinfo gives the size of the first page only. With it, there is a size
    // line for each page up to the ninth.
    pdfinfo.start(QStringLiteral("pdfinfo"),
                  {"-f", "1", "-l", "9", QDir(folder_.path()).filePath(QStringLiteral("F1.pdf"))});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // A first page longer than the sheet goes on over a second one; every sheet is portrait.
    const QRegularExpressionMatch total =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(total.hasMatch()) << info.toStdString();
    EXPECT_GE(total.captured(1).toInt(), 2);
    // 612 by 792 points is a portrait Letter sheet; a landscape one would read 792 x 612. As many
    // matches as pages means that no page was left lying.
    EXPECT_EQ(info.count(QStringLiteral("612 x 792")), total.captured(1).toInt())
        << info.toStdString();
}

// E-1's amounts end in column 138, one past the portrait page's 137: the sheet shows them whole.
TEST_F(ViewWindowsEF, E1AmountsPrintWholeInThePdf) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        SKIP_GROUP("printer", "this machine has a printer; the PDF output is for machines without");
    InstallQtPrinterOutput();
    TemporarySettings settings;
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("E1.pdf"));
    // Printed in whole units with separators, 1234567.6 becomes 1,234,568, a number wide enough to
    // reach the last column.
    Set("E1", "3.01", "Amount", 1234567.6);
    PrintWorksheetE1(0);
    SetPrinterBackend({});

    QProcess pdftotext;
    // The layout option keeps the text and the amount of a printed line on one line of output,
    // which the pattern below needs.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {"-layout", QDir(folder_.path()).filePath(QStringLiteral("E1.pdf")), "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The line break straight after the last digit is the point of the pattern: an amount cut at
    // the edge of the page would not match.
    const QRegularExpression lumpSum(
        QStringLiteral("3\\.01 .*Program to Provider\\s+1,234,568\\n"));
    EXPECT_TRUE(lumpSum.match(text).hasMatch()) << text.toStdString();
}

} // namespace
