#pragma once
// Message-log sessions. A long batch run (report creation, the whole-report calculation,
// the upgrade of an older file) would stop at every message box it raises, so while a
// session is active ShowMessage writes each message as a row of the session table
// <prefix>ErrLog in the open report file instead. At the end of the run the rows can be
// listed together in the "View Messages" window.
//
// Use MessageLogSession rather than the Begin/End pair: it ends the session also when the
// work inside it throws, so no later message is swallowed into a finished session.

#include "platform/msgbox.h"

#include <QString>
#include <exception>
#include <functional>
#include <vector>

// Shows a message, or logs it when a message-log session is active. Returns the answer of
// the box, or 0 when the message was logged: a question asked inside a session gets
// neither answer. A session whose prefix names no table (the selective print sets "P"
// without one) shows the box, so the message still reaches the user.
int ShowMessage(const QString& prompt, int style = vb::OKOnly, const QString& title = QString());

// Starts a session: drops and makes <prefix>ErrLog again, makes prefix the active one and
// closes the messages window of an earlier session. Needs an open report file (DbError
// otherwise). Sessions do not nest: a second begin replaces the active prefix.
void BeginMessageLog(const QString& prefix);
// Ends the session and, when show is true and the table holds messages, lists them in
// the messages window. The active prefix is cleared whatever happens.
void EndMessageLog(const QString& prefix, bool show);

// One row of a session table.
struct LoggedMessage {
    QString level; // "E", "W" or "I"
    QString form;  // worksheet or table word of the title, "CRF" when it names none
    QString message;
    bool operator==(const LoggedMessage&) const = default;
};

// The session table of a prefix.
QString MessageLogTable(const QString& prefix);
// How a message is filed: its level from the icon bits of style, overridden by the words
// "ERROR", "WARNING" or "INFO" in the title; its form the word after "Worksheet " or
// "Table " in the title, cut to the column's 12 characters.
LoggedMessage ClassifyMessage(const QString& prompt, int style, const QString& title);
// The rows of the session table, by form and then by level ("E" before "I" before "W").
std::vector<LoggedMessage> ReadMessageLog(const QString& prefix);

// What the messages window shows.
struct MessagesWindowContent {
    QString title; // "The following messages were generated during the <prefix> process."
    std::vector<LoggedMessage> rows;
};

// The engine links no widgets: the windows install these at start-up. Without them the
// rows are only kept in their table.
struct MessagesWindowHooks {
    std::function<void(const MessagesWindowContent&)> show;
    std::function<void()> close;
};
// Installs the hooks; returns the previous ones.
MessagesWindowHooks SetMessagesWindowHooks(MessagesWindowHooks hooks);

// Begins a session on construction and ends it on destruction. The messages are shown at
// the end only when the session was made with showAtEnd, the work did not throw out of
// it and nobody called dontShow (a cancelled creation, for one).
class MessageLogSession {
public:
    MessageLogSession(QString prefix, bool showAtEnd);
    ~MessageLogSession();
    MessageLogSession(const MessageLogSession&) = delete;
    MessageLogSession& operator=(const MessageLogSession&) = delete;

    void dontShow() { showAtEnd_ = false; }

private:
    QString prefix_;
    bool showAtEnd_;
    int uncaughtAtStart_ = std::uncaught_exceptions();
};
