#pragma once
// Scripted answers for the boxes and dialogs a test expects, in order. A box or dialog
// that was not expected fails the test with its text; expectations still unmet when the
// responder goes out of scope fail it too.

#include "platform/file_dialogs.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"

#include <QString>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// The ordered list of expected dialogs with their answers. A dialog matches the next
// expectation when the expectation's text is part of the dialog's text (an empty
// text matches any dialog).
template <typename Answer> class AnswerScript {
public:
    explicit AnswerScript(QString what) : what_(std::move(what)) {}
    void add(QString text, Answer answer) {
        steps_.push_back({std::move(text), std::move(answer)});
    }
    // The scripted answer, or nothing (and a test failure) when the dialog was not expected.
    std::optional<Answer> take(const QString& shownText);
    // Fails the test once for each expectation not met.
    void failUnmet() const;
    qsizetype pending() const { return static_cast<qsizetype>(steps_.size()); }

private:
    struct Step {
        QString text;
        Answer answer;
    };
    QString what_;
    std::deque<Step> steps_;
};

class ScriptedMessageBoxes {
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // The next box's prompt contains this text; the box answers `answer` (vb::Yes, ...).
    ScriptedMessageBoxes& expect(const QString& promptPart, int answer = vb::OK);
    // Every box shown so far, expected or not, for checks of style and title.
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    qsizetype pending() const { return script_.pending(); }

private:
    AnswerScript<int> script_;
    std::vector<MessageBoxRequest> shown_;
    MessageBoxHandler previous_;
};

class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The next file dialog's title contains this text; it returns `path` (empty: cancel).
    ScriptedFileDialogs& expect(const QString& titlePart, const QString& path);
    // The next printer set-up dialog is confirmed or cancelled.
    ScriptedFileDialogs& expectPrinterDialog(bool confirm);
    const std::vector<FileDialogRequest>& shown() const { return shown_; }

private:
    AnswerScript<QString> fileScript_;
    AnswerScript<bool> printerScript_;
    std::vector<FileDialogRequest> shown_;
    FileDialogHandler previousFile_;
    PrinterDialogHandler previousPrinter_;
};

// Counts the beeps while it lives.
class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;
    int count() const { return count_; }

private:
    int count_ = 0;
    BeepHandler previous_;
};
