#pragma once
// Message-log sessions: while a session is active, ShowMessage writes each message to the
// session's table instead of showing a box.

#include "platform/msgbox.h"

// Shows a message, or logs it when a message-log session is active. Returns the answer of
// the box, or vb::OK when the message was logged.
int ShowMessage(const QString& prompt, int style = vb::OKOnly, const QString& title = QString());
