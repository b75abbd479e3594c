// The one gate and the nesting check (shell/work_scope.h, shell/command_runner.h): the runner
// refuses every start while work runs, with one beep; work that work calls, or that the box
// it waits on starts, is its own; a start that comes from an event inside other work (a
// timer, a button's delayed click) is recorded, though it never passed the runner.

#include "platform/ui_services.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "shell/long_action.h"
#include "shell/work_scope.h"
#include "tests/support/test_responder.h"

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

class WorkScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A call into the windows' library keeps it linked: its input gate tells the nesting
        // check which box is on top.
        ASSERT_TRUE(LoadedWindows().isEmpty());
        ResetCommandNestingHighWater();
    }
};

// Spins events, as a long action lets the windows repaint, until `done`.
void SpinUntil(const bool& done) {
    for (int i = 0; i < 1000 && !done; ++i)
        DoEvents();
    ASSERT_TRUE(done);
}

struct Busy {
    const char* name;
    std::function<void(std::optional<WorkScope>&, std::optional<LongActionGuard>&)> start;
};

TEST_F(WorkScopeTest, TheRunnerRefusesEveryStartWhileWorkRunsWithOneBeep) {
    const Busy kBusy[] = {
        {"an entry", [](auto& work, auto&) { work.emplace(); }},
        {"a long action", [](auto&, auto& action) { action.emplace(); }},
    };
    for (const Busy& busy : kBusy) {
        SCOPED_TRACE(busy.name);
        std::optional<WorkScope> work;
        std::optional<LongActionGuard> action;
        busy.start(work, action);
        const BeepCounter beeps;
        bool ran = false;
        EXPECT_FALSE(RunAsCommand([&] { ran = true; }));
        EXPECT_FALSE(CommandScope().Started());
        EXPECT_FALSE(ran);
        EXPECT_EQ(beeps.count(), 2) << "one beep for each start refused";
        EXPECT_TRUE(IsCommandRunning());
    }
    EXPECT_FALSE(IsCommandRunning());
    bool ran = false;
    EXPECT_TRUE(RunAsCommand([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(WorkScopeTest, WorkThatACommandCallsIsItsOwn) {
    EXPECT_EQ(CommandNestingHighWater(), 0);
    RunAsCommand([] {
        const WorkScope calculation;
        const LongActionGuard printing;
        const WorkScope write;
    });
    EXPECT_EQ(CommandNestingHighWater(), 1);
}

TEST_F(WorkScopeTest, WorkStartedByTheBoxACommandWaitsOnIsItsOwn) {
    RunAsCommand([] {
        QDialog dialog;
        QPushButton* save = new QPushButton(QStringLiteral("Save"), &dialog);
        QObject::connect(save, &QPushButton::clicked, &dialog, [&dialog] {
            const WorkScope write;
            dialog.accept();
        });
        QTimer::singleShot(0, save, &QPushButton::click);
        dialog.exec();
    });
    EXPECT_EQ(CommandNestingHighWater(), 1);
}

// A timer firing while a command spins events starts work: it bypasses the runner, which
// would have refused it, and is recorded.
TEST_F(WorkScopeTest, AStartFromATimerInsideACommandsSpinIsRecorded) {
    QWidget window;
    RunAsCommand([&window] {
        bool erased = false;
        QTimer::singleShot(0, &window, [&erased, &window] {
            const WorkScope erasing(&window);
            erased = true;
        });
        SpinUntil(erased);
    });
    EXPECT_EQ(CommandNestingHighWater(), 2);
}

// Another window's button clicked from a timer (Qt's animated click) while the command waits
// on its file dialog: its work, which names no window, is judged by the button the click came
// to.
TEST_F(WorkScopeTest, ADelayedClickOnAnotherWindowWhileACommandWaitsOnItsBoxIsRecorded) {
    QWidget certification;
    QPushButton* cancel = new QPushButton(QStringLiteral("&Cancel"), &certification);
    RunAsCommand([cancel] {
        QDialog saveAs;
        QObject::connect(cancel, &QPushButton::clicked, &saveAs, [&saveAs] {
            const WorkScope erasing;
            saveAs.reject();
        });
        cancel->animateClick();
        saveAs.exec();
    });
    EXPECT_EQ(CommandNestingHighWater(), 2);
}

} // namespace
