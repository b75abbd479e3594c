#pragma once
// The shared state a build changes, put right on every exit: the clock, the main window's
// menus and the other windows, the progress line, gECRDateTime and the pointer. A build is
// a long action too, so the main window's commands and buttons that would replace or
// calculate the open report file stay off while it runs.

#include "filing/build_minute.h"
#include "filing/build_windows.h"
#include "platform/ui_services.h"
#include "shell/long_action.h"

#include <QDateTime>
#include <QString>
#include <optional>

class EcrBuildSession {
public:
    // Hourglass and windows locked; the progress line shows with the build's first text.
    EcrBuildSession();
    ~EcrBuildSession();
    EcrBuildSession(const EcrBuildSession&) = delete;
    EcrBuildSession& operator=(const EcrBuildSession&) = delete;

    // Fixes the build minute and holds the clock; publishes it in gECRDateTime.
    const QDateTime& FixBuildMinute();
    const QDateTime& buildMinute() const { return minute_->minute(); }

    // The step under way, named in the failure box.
    void SetStep(const QString& step) { step_ = step; }
    const QString& step() const { return step_; }

    // Shows a progress text and lets pending events run.
    static void Progress(const QString& text);

    // Puts everything right (also done on destruction); later calls do nothing.
    void End();

private:
    std::optional<HourglassCursor> hourglass_;
    std::optional<LongActionGuard> longAction_;
    EcrBuildWindowsLock windows_;
    std::optional<BuildMinute> minute_;
    QString step_;
    bool ended_ = false;
};

// The minute as gECRDateTime and worksheet S show it: "mm/dd/yyyy hh:mm".
QString EcrDateTimeText(const QDateTime& minute);
