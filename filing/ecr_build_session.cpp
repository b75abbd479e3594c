/*
 * Takes over shared interface state when a build starts and gives it back once, whether End is
 * called directly or by the destructor.
 */
#include "filing/ecr_build_session.h"

#include "shell/app_state.h"
#include "shell/progress_line.h"

QString EcrDateTimeText(const QDateTime& minute) {
    return minute.toString(QStringLiteral("MM/dd/yyyy HH:mm"));
}

EcrBuildSession::EcrBuildSession() {
    hourglass_.emplace();
    longAction_.emplace();
}

EcrBuildSession::~EcrBuildSession() {
    End();
}

const QDateTime& EcrBuildSession::FixBuildMinute() {
    // buildMinute() reads this optional, so this line must have run before anything calls it.
    minute_.emplace();
    gECRDateTime = EcrDateTimeText(minute_->minute());
    return minute_->minute();
}

void EcrBuildSession::Progress(const QString& text) {
    ShowProgress(text);
    DoEvents();
}

void EcrBuildSession::End() {
    if (ended_)
        return;
    ended_ = true;
    if (minute_)
        minute_->PutRight();
    windows_.Release();
    HideProgress();
    gECRDateTime.clear();
    longAction_.reset();
    hourglass_.reset();
}
