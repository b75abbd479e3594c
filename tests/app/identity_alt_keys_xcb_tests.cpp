// Alt keys that no control of the window answers, typed with real keys through the X server
// into the Facility Name of the two identity windows, the identity change (opened from S-1
// Part I's CCN) and New: each beeps once and types nothing, and the name the window then
// stores in Master and on S-1 Part I line 1 is the name as it stood. Before, Alt+E stored
// "Prairie Health Centere".

#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "store/identity_entry_dialog.h"
#include "tests/app/main_window_on_display.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>

using namespace wintest;

namespace {

struct AltKeysInTheName {
    const char* name;
    bool fromTheCcn;   // the keys below typed on S-1 Part I's CCN, else in the main window
    const char* opens; // the keys that open the window
    const char* typed; // typed into the name first; empty: the name the window shows
    QStringList altKeys;
    const char* saves; // the key that stores the identity
    const char* stored;
};

void PrintTo(const AltKeysInTheName& row, std::ostream* out) {
    *out << row.name;
}

// What the window's name box held, and the beeps, right after the Alt keys.
struct AfterTheAltKeys {
    QString name;
    int beeps = 0;
};

class UnansweredAltKeysInTheName : public MainWindowOnNewReport,
                                   public ::testing::WithParamInterface<AltKeysInTheName> {
protected:
    // Once the identity window holds the keyboard: the name box clicked, its caret put at the
    // end, the name typed, then the Alt keys, each step handled before the next; then the
    // window's save key.
    void TypeIntoTheName(IdentityEntryDialog& window) {
        const AltKeysInTheName& row = GetParam();
        window.txtProviderNum->setText(QStringLiteral("14-1850"));
        window.txtFYStart->setText(QStringLiteral("1/1/23"));
        window.txtFYEnd->setText(QStringLiteral("12/31/23"));
        if (!XClick(window.txtFacilityName) ||
            !SendXSteps({QStringLiteral("key"), QStringLiteral("ctrl+a")}) ||
            (*row.typed && !SendXSteps({QStringLiteral("type"), QString::fromLatin1(row.typed)})) ||
            !SendXSteps({QStringLiteral("key"), QStringLiteral("End")}) || !WaitForXQueue())
            return;
        const BeepCounter beeps;
        if (!SendXSteps(QStringList{QStringLiteral("key")} + row.altKeys) || !WaitForXQueue())
            return;
        after_ = AfterTheAltKeys{window.txtFacilityName->text(), beeps.count()};
        SendXSteps({QStringLiteral("key"), QString::fromLatin1(row.saves)});
    }

    std::optional<AfterTheAltKeys> after_;
};

TEST_P(UnansweredAltKeysInTheName, BeepAndTypeNothingIntoTheFacilityName) {
    const AltKeysInTheName& row = GetParam();
    const FileDialogHandler previousFiles = SetFileDialogHandler(
        [&](const FileDialogRequest&) { return folder_.filePath(QStringLiteral("NEW.CRF")); });
    QTimer answer;
    answer.callOnTimeout([&] {
        auto* window = qobject_cast<IdentityEntryDialog*>(QApplication::activeModalWidget());
        if (!window || !window->isActiveWindow() || !window->windowHandle()->isExposed())
            return;
        answer.stop();
        TypeIntoTheName(*window);
    });
    answer.start(20);
    if (row.fromTheCcn) {
        ASSERT_TRUE(ClickTheCcnInS1PartI());
    }
    ASSERT_TRUE(SendXSteps(QStringList{QStringLiteral("key")} +
                           QString::fromLatin1(row.opens).split(u' ')));
    const bool ended = WaitUntil([&] { return after_ && !IsCommandRunning(); });
    answer.stop();
    SetFileDialogHandler(previousFiles);
    ASSERT_TRUE(ended) << "the identity window never took the keys, or stayed open";
    const QString stored = QString::fromLatin1(row.stored);
    EXPECT_EQ(after_->beeps, row.altKeys.size());
    EXPECT_EQ(after_->name, stored) << "an Alt key typed its letter";
    ASSERT_TRUE(gDB);
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ProviderName FROM Master")).toText(), stored);
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum = ?"),
                              {Currency::fromWhole(1)})
                  .toText(),
              stored);
}

const AltKeysInTheName kAltKeysInTheName[] = {
    {"IdentityChange", true, "x", "", {"alt+e"}, "alt+s", "Prairie Health Center"},
    {"New", false, "alt+r n", "Prairie", {"alt+e", "alt+x", "alt+z"}, "Return", "Prairie"},
};
INSTANTIATE_TEST_SUITE_P(Windows, UnansweredAltKeysInTheName,
                         ::testing::ValuesIn(kAltKeysInTheName),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
