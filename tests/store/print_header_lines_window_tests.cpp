#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/command_runner.h"
#include "store/frm_header_lines.h"
#include "store/header_lines.h"
#include "tests/store/print_test_support.h"
#include "tests/support/test_responder.h"

namespace {

class HeaderLinesWindowTest : public PrintFixture {
protected:
    QString StoredLine(int line) {
        return gDB
            ->QueryValue(QStringLiteral("SELECT LineText FROM HeaderLines WHERE LineNum = ?"),
                         {FieldValue::integer(static_cast<int16_t>(line))})
            .toText();
    }
    // Types the text into the line's text cell and leaves the row.
    void TypeLine(frmHeaderLines& window, int row, const QString& text) {
        GridTableModel& model = window.grd->Model();
        model.setData(model.index(row, 1), text);
        window.grd->UpdateRecord();
    }
};

TEST_F(HeaderLinesWindowTest, LinesUpToSixtyCharactersAreStoredLongerOnesRefused) {
    frmHeaderLines window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Header Lines"));
    ASSERT_EQ(window.dat->RecordCount(), 3) << "the window makes the table when it is missing";
    const GridTableModel& model = window.grd->Model();
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(window.grd->ColumnWidth(1), 6000);

    const QString sixty(60, u'x');
    TypeLine(window, 0, sixty);
    EXPECT_EQ(StoredLine(1), sixty);

    ScriptedMessageBoxes boxes;
    BeepCounter beeps;
    boxes.expect(QStringLiteral("The maximum length of a custom header line is 60 characters"));
    // Sixty characters is the longest text taken and 61 the first refused. The refusal leaves the
    // sixty x's in the table and gives one beep and one box.
    TypeLine(window, 0, QString(61, u'y'));
    EXPECT_EQ(StoredLine(1), sixty);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(boxes.shown().at(0).style, vb::OKOnly);
    EXPECT_EQ(boxes.shown().at(0).title, kProgramTitle);
}

// A line typed, its check's box included, is the window's work: no command starts inside it.
TEST_F(HeaderLinesWindowTest, ATypedLineIsWork) {
    frmHeaderLines window;
    bool runningAtTheBox = false;
    // Starts true, so the test also fails if no box appears and the handler never runs.
    bool commandStarted = true;
    const MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        runningAtTheBox = IsCommandRunning();
        commandStarted = RunAsCommand([] {});
        return vb::OK;
    });
    TypeLine(window, 0, QString(61, u'y'));
    SetMessageBoxHandler(previous);
    EXPECT_TRUE(runningAtTheBox);
    EXPECT_FALSE(commandStarted);
    EXPECT_FALSE(IsCommandRunning());
}

TEST_F(HeaderLinesWindowTest, StoredLinesPrintUnderTheNextPageHeader) {
    frmHeaderLines window;
    TypeLine(window, 0, QStringLiteral("Prepared by Ames & Oak"));
    TypeLine(window, 2, QStringLiteral("Draft"));
    const QString path = FolderFile(QStringLiteral("h.prt"));
    const int fileNo = OpenPrintFile(path);
    int page = 0, lines = 0;
    PrintPageHeader(fileNo, QStringLiteral("A"), page, lines);
    ClosePrintFile(fileNo);
    EXPECT_EQ(lines, 12);
    const QStringList text = ReadPrintFileLines(path);
    // Centred on column 88: half of 22 characters is 11, so 76 blanks put the start in column 77.
    // Draft has 5, halved down to 2, and starts in column 86.
    EXPECT_EQ(text.at(8), QString(88 - 11 - 1, u' ') + QStringLiteral("Prepared by Ames & Oak"));
    EXPECT_EQ(text.at(9), QString(88 - 2 - 1, u' ') + QStringLiteral("Draft"));
}

} // namespace
