#pragma once
// The soak's hand on every modal window the program opens while a step runs: message boxes
// are answered by the step's rules (a part of the box's text and the button to click), and
// the program's own modal windows (New, the identity window, ReBuild) are filled in and
// confirmed by the step's action for their class, with real key and mouse events. Each step
// sets the rules of the boxes it may meet; a modal window that no rule or action of the step
// expects is recorded (the step fails) and closed, so that a step never hangs.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace soak {

struct BoxRule {
    QString textPart; // a part of the box's title or text
    QString button;   // the caption of the button that answers it ('&' marks ignored)
    // While this holds, the box is left open, as a user who has looked away leaves it.
    std::function<bool()> holdWhile = {};
};

class ModalDriver {
public:
    using DialogAction = std::function<void(QWidget* dialog)>;

    ModalDriver(); // polls from the event loop while it lives
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // The boxes the step may meet, each answered by its rule wherever it comes.
    void SetBoxRules(QList<BoxRule> rules);
    // What the next modal window of this class (its class name) does; run once per window.
    void SetDialogAction(const QString& className, DialogAction action);
    void ClearDialogActions();
    // The boxes answered and the modal windows nobody expected, since the last call.
    QStringList TakeAnswered();
    QStringList TakeUnexpected();

    struct State; // shared with the pending polls

private:
    std::shared_ptr<State> state_;
};

} // namespace soak
