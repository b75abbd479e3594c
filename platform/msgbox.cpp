/*
 * Packs a message-box call into a request and takes the answer from the installed handler or,
 * without one, prints the text to standard error and answers with the default button. Both MsgBox
 * forms end in the one with the list, and DefaultAnswer picks from the row ButtonAnswers gives, so
 * the order there decides which button a default stands for.
 */
#include "platform/msgbox.h"

#include <QTextStream>
#include <utility>

namespace {
MessageBoxHandler gHandler;
} // namespace

QList<int> ButtonAnswers(int style) {
    // The low four bits name the buttons: vb::YesNo + vb::Question is 36, and 36 & 0x0F is 4.
    switch (style & 0x0F) {
    case vb::OKCancel:
        return {vb::OK, vb::Cancel};
    case vb::AbortRetryIgnore:
        return {vb::Abort, vb::Retry, vb::Ignore};
    case vb::YesNoCancel:
        return {vb::Yes, vb::No, vb::Cancel};
    case vb::YesNo:
        return {vb::Yes, vb::No};
    case vb::RetryCancel:
        return {vb::Retry, vb::Cancel};
    default:
        return {vb::OK};
    }
}

int DefaultAnswer(const MessageBoxRequest& request) {
    const QList<int> answers = ButtonAnswers(request.style);
    // Default buttons step by 256, so 512 gives index 2, vb::Cancel for vb::YesNoCancel.
    const int index = request.defaultButton() / vb::DefaultButton2;
    // A default button beyond the last one falls back to the first, as the old box did.
    return index < answers.size() ? answers.at(index) : answers.first();
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return MsgBox(prompt, QStringList(), style, title);
}

int MsgBox(const QString& prompt, const QStringList& list, int style, const QString& title) {
    const MessageBoxRequest request{prompt, style, title.isEmpty() ? kProgramTitle : title, list};
    if (gHandler)
        return gHandler(request);
    // No windows (a command-line run): the message must still reach someone.
    QTextStream out(stderr);
    out << request.title << ": " << request.prompt << Qt::endl;
    for (const QString& line : list)
        out << "  " << line << Qt::endl;
    return DefaultAnswer(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(gHandler, std::move(handler));
}
