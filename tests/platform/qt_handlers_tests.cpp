#include "platform/qt/qt_handlers.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs `act` on the message box once it is up, then lets the box close.
void WhenBoxShows(std::function<void(QMessageBox&)> act) {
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
                                    "Corvale 224"};
    EXPECT_EQ(ShowQtMessageBox(request), vb::Yes);
}

TEST(QtMessageBox, EscapeOnOkBoxAnswersOk) {
    WhenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        box.reject();
    });
    EXPECT_EQ(ShowQtMessageBox({"Printing failed", vb::OKOnly | vb::Critical, "Printing Error"}),
              vb::OK);
}

TEST(QtFileDialog, RequestSetsTitleFiltersExtensionAndModes) {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
    EXPECT_EQ(dialog.defaultSuffix(), "CRF");
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());

    ConfigureFileDialog(dialog, {.title = "Open An Existing CRF", .flags = cdl::FileMustExist});
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
}
