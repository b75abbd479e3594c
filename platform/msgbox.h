#pragma once
// The one message-box function of the program. The engine calls it; the windows install
// a Qt handler at start-up and tests install a scripted responder (tests/support/test_responder.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Style and answer codes of the old message box, kept so that callers read as before.
namespace vb {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
              RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512;
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
} // namespace vb

// The program's title, shown when a box is given no title of its own.
inline const QString kProgramTitle = QStringLiteral("Corvale 224");

struct MessageBoxRequest {
    QString prompt;
    int style = vb::OKOnly; // buttons + icon + default button
    QString title;          // never empty: the program's title when the caller gave none
    QStringList list;       // lines shown below the prompt in a list the user can scroll
    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
    int defaultButton() const { return style & 0x300; }
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a message box and returns the answer (vb::OK, vb::Yes, ...).
int MsgBox(const QString& prompt, int style = vb::OKOnly, const QString& title = QString());
// The same with lines below the prompt in a list the user can scroll (every entry of a long
// enumeration, where a prompt would run off the screen).
int MsgBox(const QString& prompt, const QStringList& list, int style,
           const QString& title = QString());

// Installs the handler that shows boxes; returns the previous one. With no handler
// installed the box is written to standard error and answered with its default button.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The answers of the box's buttons, left to right (vb::Yes, vb::No for vb::YesNo).
QList<int> ButtonAnswers(int style);

// The answer a box gives when the user just presses Enter.
int DefaultAnswer(const MessageBoxRequest& request);
