/*
 * Tests the Qt side of message boxes and file dialogs on real widgets. ShowQtMessageBox blocks
 * until its box is answered, so each box test first schedules a callback that inspects the open
 * box and closes it, then checks the returned vb answer. The file dialog is never shown:
 * ConfigureFileDialog fills it from a request and the test reads the properties back.
 */
#include "platform/qt/qt_handlers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs `act` on the message box once it is up, then lets the box close.
void WhenBoxShows(std::function<void(QMessageBox&)> act) {
    // The zero timer fires only once an event loop runs, which here is the box's own modal loop,
    // so this must be scheduled before the box is opened. The callback has to answer the box, or
    // the blocked call never returns. A failed ASSERT leaves only this lambda, not the test.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}
} // namespace

TEST(QtMessageBox, ShowsButtonsIconDefaultAndTitleAndReturnsTheClickedAnswer) {
    WhenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Corvale 224");
        // The request's "\r\n" arrives as a single "\n", while "<A1> &" stays literal because the
        // format is plain text.
        EXPECT_EQ(box.text(), "Delete line 5.00?\n<A1> & more");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        EXPECT_EQ(box.escapeButton(), box.button(QMessageBox::Cancel));
        box.button(QMessageBox::Yes)->click();
    });
    const MessageBoxRequest request{"Delete line 5.00?\r\n<A1> & more",
                                    vb::YesNoCancel | vb::Question | vb::DefaultButton2,
                                    "Corvale 224",
                                    {}};
    EXPECT_EQ(ShowQtMessageBox(request), vb::Yes);
}

// A long enumeration (every entry a change would delete) stands in a list below the prompt and
// above the buttons, every line of it, scrolled rather than run off the screen.
TEST(QtMessageBox, AListShowsEveryLineBetweenThePromptAndTheButtons) {
    // Two hundred lines are meant to be taller than the box may grow, so that the scroll bar's
    // range must be above zero.
    QStringList lines;
    for (int n = 1; n <= 200; ++n)
        lines << QStringLiteral("Entry %1").arg(n);
    WhenBoxShows([](QMessageBox& box) {
        // Answered however the checks end.
        const auto answer = qScopeGuard([&box] { box.button(QMessageBox::No)->click(); });
        auto* list = box.findChild<QListWidget*>(QStringLiteral("lstMessageList"));
        ASSERT_NE(list, nullptr);
        // Fatal on a wrong count, because item(199) would be null in a shorter list.
        ASSERT_EQ(list->count(), 200);
        EXPECT_EQ(list->item(199)->text(), QStringLiteral("Entry 200"));
        // This is the object name Qt itself gives the text label of a QMessageBox.
        const auto* prompt = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const auto* buttons = box.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(prompt && buttons);
        EXPECT_GE(list->geometry().top(), prompt->geometry().bottom());
        EXPECT_GE(buttons->geometry().top(), list->geometry().bottom());
        EXPECT_LE(box.frameGeometry().height(), box.screen()->availableGeometry().height());
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(box.focusWidget(), box.button(QMessageBox::No)) << "Enter answers the default";
    });
    EXPECT_EQ(ShowQtMessageBox(
                  {"Delete them?", vb::YesNo | vb::Exclamation | vb::DefaultButton2, "t", lines}),
              vb::No);
}

TEST(QtMessageBox, EscapeOnOkBoxAnswersOk) {
    // reject() closes the box as Escape does. With OK as the only button the answer must still be
    // OK, not a cancel value that the caller never offered.
    WhenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        box.reject();
    });
    EXPECT_EQ(
        ShowQtMessageBox({"Printing failed", vb::OKOnly | vb::Critical, "Printing Error", {}}),
        vb::OK);
}

TEST(QtFileDialog, RequestSetsTitleFiltersExtensionAndModes) {
    QFileDialog dialog;
    // Keeps to Qt's own dialog instead of the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter string alternates description and pattern. "All" with "*.*" becomes "All (*.*)",
    // while the first description already holds its pattern and does not get it twice. filterIndex
    // counts from one, so 2 selects "All (*.*)".
    const FileDialogRequest save{.kind = FileDialogRequest::Kind::Save,
                                 .title = "Save Cost Report File As ...",
                                 .startFolder = QDir::tempPath(),
                                 .fileName = "*.CRF",
                                 .filter = "Cost Report Files (*.CRF)|*.CRF|All|*.*",
                                 .filterIndex = 2,
                                 .defaultExtension = ".CRF",
                                 .flags = cdl::OverwritePrompt | cdl::PathMustExist};
    ConfigureFileDialog(dialog, save);
    EXPECT_EQ(dialog.windowTitle(), "Save Cost Report File As ...");
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), QStringList({"Cost Report Files (*.CRF)", "All (*.*)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "All (*.*)");
    // The leading dot of ".CRF" is dropped.
    EXPECT_EQ(dialog.defaultSuffix(), "CRF");
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());

    // The same dialog is configured again, so the open request must replace the save mode left by
    // the first one.
    ConfigureFileDialog(dialog, {.title = "Open An Existing CRF", .flags = cdl::FileMustExist});
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}
