#pragma once
// Work: what runs on the report or the windows for the user. A command's body (the runner,
// shell/command_runner.h), a long action, an entry's commit in any grid (its cell
// checks, their boxes and the steps after it) and a row's write, the whole-report
// calculation, the edit-check runs, the ECR build, the copy of the filed files to a removable
// medium and the erasure of the electronic signature each mark themselves with a WorkScope
// for their lifetime:
//
//     const WorkScope work(this); // the window whose work it is; none for the engine's work
//
// While any work runs the program is busy: the runner refuses to start a command (with a
// beep) and the input gate drops the clicks meant for any window but the box or dialog on top
// and keeps the keys for the end of the work.
//
// The nesting check. Work that other work calls is that work's own part. Work that begins
// in an event spin deeper than the one its surrounding work began in (a box's or dialog's
// event loop, DoEvents) was started by an event: it is the surrounding work's own only when
// it comes from a box or dialog that work opened and waits on (its owner, or without one
// the receiver of the event being handled, is in the box on top). Any other start inside
// work (a button's delayed Alt-key click firing from its timer while a command waits on its
// file dialog, say) is recorded, whether it came through the runner or not, and
// CommandNestingHighWater() passes 1.

#include <functional>

class QObject;

// True while any work runs.
bool IsWorkRunning();

class WorkScope {
public:
    explicit WorkScope(const QObject* owner = nullptr);
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
};

// For tests: how deep starts have nested since the last reset: 0 when no work ran, 1 when
// work ran one start at a time, 2 or more when a start ran inside other work.
int CommandNestingHighWater();
void ResetCommandNestingHighWater();

// The window system's side, installed by the windows (shell/command_input_gate.cpp): the
// box or dialog on top, and whether an object (without one, the receiver of the event being
// handled) is in it or in a pop-up of it. Without a probe no box is ever on top.
struct WorkWindowProbe {
    std::function<const QObject*()> boxOnTop;
    std::function<bool(const QObject* owner)> inBoxOnTop;
    // Called when the last work has ended: the keys typed meanwhile are given.
    std::function<void()> allWorkEnded;
};
WorkWindowProbe SetWorkWindowProbe(WorkWindowProbe probe);
