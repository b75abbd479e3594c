/*
 * Answers the program's message boxes, file dialogs and printer dialogs from a test's script, and
 * counts beeps. A constructor installs a handler that captures the object and keeps the handler it
 * replaced; the destructor puts that one back, and the scripted ones then report steps left over.
 * Two objects of one kind must go in reverse order of creation, or a handler of a destroyed object
 * is put back.
 */
#include "tests/support/test_responder.h"

#include <gtest/gtest.h>

template <typename Answer>
std::optional<Answer> AnswerScript<Answer>::take(const QString& shownText) {
    if (steps_.empty()) {
        ADD_FAILURE() << "Unexpected " << what_.toStdString() << ": " << shownText.toStdString();
        return std::nullopt;
    }
    // A mismatch leaves the step at the front: with "Save" then "Delete" scripted, a "Delete?" box
    // fails, and "Save" is still the one expected next.
    if (!shownText.contains(steps_.front().text)) {
        ADD_FAILURE() << "Expected a " << what_.toStdString() << " with \""
                      << steps_.front().text.toStdString()
                      << "\" but got: " << shownText.toStdString();
        return std::nullopt;
    }
    Answer answer = std::move(steps_.front().answer);
    steps_.pop_front();
    return answer;
}

template <typename Answer> void AnswerScript<Answer>::failUnmet() const {
    for (const Step& step : steps_)
        ADD_FAILURE() << "Expected " << what_.toStdString() << " never shown: \""
                      << step.text.toStdString() << "\"";
}

// The member templates are defined in this source file, so an answer type used elsewhere needs its
// instantiation here to link.
template class AnswerScript<int>;
template class AnswerScript<QString>;
template class AnswerScript<bool>;

ScriptedMessageBoxes::ScriptedMessageBoxes() : script_(QStringLiteral("message box")) {
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        // Recorded before the script is asked, so unexpected boxes are listed too; those get the
        // default answer and the program runs on.
        shown_.push_back(request);
        return script_.take(request.prompt).value_or(DefaultAnswer(request));
    });
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    SetMessageBoxHandler(std::move(previous_));
    script_.failUnmet();
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expect(const QString& promptPart, int answer) {
    script_.add(promptPart, answer);
    return *this;
}

ScriptedFileDialogs::ScriptedFileDialogs()
    : fileScript_(QStringLiteral("file dialog")), printerScript_(QStringLiteral("printer dialog")) {
    previousFile_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
        shown_.push_back(request);
        return fileScript_.take(request.title).value_or(QString());
    });
    previousPrinter_ =
        SetPrinterDialogHandler([this] { return printerScript_.take(QString()).value_or(false); });
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    SetFileDialogHandler(std::move(previousFile_));
    SetPrinterDialogHandler(std::move(previousPrinter_));
    fileScript_.failUnmet();
    printerScript_.failUnmet();
}

ScriptedFileDialogs& ScriptedFileDialogs::expect(const QString& titlePart, const QString& path) {
    fileScript_.add(titlePart, path);
    return *this;
}

ScriptedFileDialogs& ScriptedFileDialogs::expectPrinterDialog(bool confirm) {
    printerScript_.add(QString(), confirm);
    return *this;
}

BeepCounter::BeepCounter() {
    previous_ = SetBeepHandler([this] { ++count_; });
}

BeepCounter::~BeepCounter() {
    SetBeepHandler(std::move(previous_));
}
