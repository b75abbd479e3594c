/*
 * Drives the window in which worksheets are picked for printing, with print routines swapped in
 * the registry so that a test sees what is called or makes it fail. SetUp records three worksheets
 * before a window is built, and they give four entries, Sp2 among them; the tests pick A at row 2
 * and A1 at row 3. The print button then runs the chosen routines with file number 0.
 */
#include "shell/worksheet_registry.h"
#include "store/frm_print_select.h"
#include "tests/store/print_test_support.h"
#include "tests/support/test_responder.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class SelectivePrintWindowTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        for (const char* item : {"A", "A1", "Sp1"})
            RecordWorksheetAction(QString::fromLatin1(item), QStringLiteral("Make"), 1);
    }
    void TearDown() override {
        // The registry outlives the test, while a routine set by a test may hold references to its
        // locals, so the routines are emptied here.
        SetWorksheetRoutines(QStringLiteral("A"), {});
        SetWorksheetRoutines(QStringLiteral("A1"), {});
        PrintFixture::TearDown();
    }
};

TEST_F(SelectivePrintWindowTest, ChoosesAndPrintsInListOrder) {
    QStringList printed;
    for (const char* code : {"A", "A1"})
        SetWorksheetRoutines(QString::fromLatin1(code),
                             {nullptr, nullptr, [&](int fileNo, const QString& item) {
                                  EXPECT_EQ(fileNo, 0);
                                  printed.append(item);
                              }});
    frmSelectivePrints window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Worksheets To Be Printed"));
    ASSERT_EQ(window.lbWorksheets->count(), 4);
    EXPECT_EQ(window.lbWorksheets->item(1)->text(), QStringLiteral("S  Part-2 (Sp2)"));

    window.cmdSelectAll->click();
    EXPECT_EQ(window.ChosenEntries().size(), 4);
    EXPECT_EQ(window.lbWorksheets->currentRow(), 0);
    window.cmdClearAll->click();
    EXPECT_TRUE(window.ChosenEntries().isEmpty());

    // Selected from the bottom up, so that the order A, A1 expected below can come from the list
    // and not from the order of selection.
    window.lbWorksheets->item(3)->setSelected(true);
    window.lbWorksheets->item(2)->setSelected(true);
    window.cmdPrint->click();
    EXPECT_EQ(printed, (QStringList{"A", "A1"}));
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.ChosenEntries().size(), 2) << "the choice stays";
}

TEST_F(SelectivePrintWindowTest, AFailedPrintIsReportedAndTheWindowUsableAgain) {
    SetWorksheetRoutines(QStringLiteral("A"),
                         {nullptr, nullptr, [](int fileNo, const QString&) {
                              // The exception leaves the routine after a line is written and
                              // before finish() is called, so a partly written file has to be
                              // removed on the way out.
                              PrintRoutineOutput output(fileNo, QStringLiteral("A.prt"));
                              output.file().printLine(QStringLiteral("the first page"));
                              throw FileError(QStringLiteral("A.prt: No space left on device"));
                          }});
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("No space left on device"));
    frmSelectivePrints window;
    window.lbWorksheets->item(2)->setSelected(true);
    window.cmdPrint->click();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_FALSE(QFile::exists(ReportPrintFilePath(QStringLiteral("A.prt"))))
        << "a cut-off print file is left";
}

} // namespace
