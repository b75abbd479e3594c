// The New Cost Report File dialog on a real display, typed into and clicked as a user does:
// a facility name too long for the report is refused by a real box in the dialog itself,
// before any save dialog, with the four entries kept and no file made; leaving the dialog
// by Esc or Cancel checks no entry.

#include "app/frm_main.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "platform/settings.h"
#include "shell/app_state.h"
#include "store/frm_create_new_crf.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"
#include "worksheets/worksheet_modules.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Clicks the box, selects what it holds and types over it.
void TypeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText(text);
}

TEST(NewReportDialogOnScreen, TooLongFacilityNameIsRefusedInTheDialog) {
    QTemporaryDir folder;
    TemporarySettings settings;
    FixedClock clock{QDate(2024, 3, 15), QTime(10, 30)};
    InstallWorksheetModules();
    SaveSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"), QStringLiteral("CRFLoc"),
                folder.path());
    const MessageBoxHandler previous = SetMessageBoxHandler(ShowQtMessageBox);
    ScriptedFileDialogs files; // no save dialog may open
    frmMain main;
    const QString caption = main.windowTitle();
    {
        frmCreateNewCRF dialog;
        // Shown without modality: the box answerer takes the active modal widget for a box.
        dialog.setModal(false);
        ASSERT_TRUE(ShowAndActivate(&dialog));
        const QString name = QStringLiteral("O'Brien \"quoted\" ; '); DROP TABLE A; --");
        {
            BoxAnswerer none({});
            TypeInto(dialog.txtProviderNum, QStringLiteral("141850"));
            TypeInto(dialog.txtFYStart, QStringLiteral("1/1/2023"));
            TypeInto(dialog.txtFYEnd, QStringLiteral("12/31/2023"));
            TypeInto(dialog.txtFacilityName, name);
            EXPECT_TRUE(none.finish(QStringLiteral("typing the entries")));
        }
        {
            BoxAnswerer boxes({{QStringLiteral("at most 36 characters"), QStringLiteral("OK")}});
            QTest::mouseClick(dialog.cmdCreate, Qt::LeftButton);
            EXPECT_TRUE(boxes.finish(QStringLiteral("Create")));
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.Created());
        EXPECT_TRUE(dialog.cmdCreate->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.txtFacilityName);
        EXPECT_EQ(dialog.txtProviderNum->text(), QStringLiteral("14-1850"));
        EXPECT_EQ(dialog.txtFYStart->text(), QStringLiteral("1/1/23"));
        EXPECT_EQ(dialog.txtFYEnd->text(), QStringLiteral("12/31/23"));
        EXPECT_EQ(dialog.txtFacilityName->text(), name);
        dialog.cmdCancel_Click();
    }
    EXPECT_TRUE(files.shown().empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(main.windowTitle(), caption);
    EXPECT_EQ(gDB, nullptr);
    SetMessageBoxHandler(previous);
}

// Each box takes one line: a facility name pasted with its line breaks has a blank for each.
TEST(NewReportDialogOnScreen, APastedLineBreakBecomesABlank) {
    TemporarySettings settings;
    frmCreateNewCRF dialog;
    dialog.setModal(false);
    ASSERT_TRUE(ShowAndActivate(&dialog));
    // Leaving the provider number's box checks it: one it takes, so the focus moves on.
    dialog.txtProviderNum->setText(QStringLiteral("141850"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Prairie\r\nHealth\nCenter\r"));
    ASSERT_TRUE(XActivate(&dialog));
    ASSERT_TRUE(XClick(dialog.txtFacilityName));
    ASSERT_TRUE(SendXInput({"key", "ctrl+v"}));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_EQ(dialog.txtFacilityName->text(), QStringLiteral("Prairie Health Center "));
    dialog.cmdCancel_Click();
}

// Esc and Cancel leave the dialog without a word about the provider number, whatever the
// box holds: the main window coming back takes the activation from the dialog, and that is
// not the user leaving the box. Tab to the next box still checks it.
TEST(NewReportDialogOnScreen, OnlyLeavingABoxForAnotherChecksIt) {
    enum class Route { Escape, CancelClicked, Tab };
    struct Case {
        const char* name;
        QString provider;
        Route route;
        QList<Box> boxes;
    };
    const Case cases[] = {
        {"Esc with no provider number", QString(), Route::Escape, {}},
        {"Esc with a short provider number", QStringLiteral("12"), Route::Escape, {}},
        {"Cancel clicked with a short provider number",
         QStringLiteral("12"),
         Route::CancelClicked,
         {}},
        {"Tab with a short provider number",
         QStringLiteral("12"),
         Route::Tab,
         {{QStringLiteral("Provider number must be 6 characters."), QStringLiteral("OK")}}},
    };
    TemporarySettings settings;
    InstallWorksheetModules();
    const MessageBoxHandler previous = SetMessageBoxHandler(ShowQtMessageBox);
    frmMain main;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ShowAndActivate(&main));
        frmCreateNewCRF dialog;
        dialog.setModal(false);
        ASSERT_TRUE(ShowAndActivate(&dialog));
        BoxAnswerer boxes(c.boxes);
        if (!c.provider.isEmpty())
            TypeInto(dialog.txtProviderNum, c.provider);
        ASSERT_TRUE(WaitUntil([&] { return dialog.txtProviderNum->hasFocus(); }));
        switch (c.route) {
        case Route::Escape:
            PressKey(Qt::Key_Escape);
            break;
        case Route::CancelClicked:
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
            break;
        case Route::Tab:
            PressKey(Qt::Key_Tab);
            break;
        }
        if (c.route == Route::Tab) {
            EXPECT_TRUE(boxes.finish(QString::fromLatin1(c.name)));
            EXPECT_TRUE(WaitUntil([&] { return dialog.txtProviderNum->hasFocus(); }));
            dialog.cmdCancel_Click();
            continue;
        }
        EXPECT_TRUE(WaitUntil([&] { return !dialog.isVisible() && main.isVisible(); }));
        // The main window takes the activation back, as the window manager or a click gives
        // it, and every check that sets off has run once the X queue is drained.
        EXPECT_TRUE(XActivate(&main));
        EXPECT_TRUE(boxes.finish(QString::fromLatin1(c.name)));
    }
    SetMessageBoxHandler(previous);
}

} // namespace
