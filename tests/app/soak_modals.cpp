/*
 * Answers the modal windows that come up while a step runs. The poll hands each one not yet
 * handled to Answer, which sends message boxes through the rules and other windows to the action
 * stored for their class. What matches neither is noted as unexpected and closed, so the step can
 * go on. The driver and the polls share one State, which the destructor stops.
 */
#include "tests/app/soak_modals.h"

#include "tests/support/modal_poll.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace soak {

namespace {
// A box is answered once it is the active window, or after this long on a server that never
// activates it.
constexpr int kActivationWaitMs = 1000;
} // namespace

struct ModalDriver::State : wintest::ModalPoll {
    State() : ModalPoll(kActivationWaitMs) {}
    QList<BoxRule> rules;
    QHash<QString, DialogAction> actions;
    QList<QPointer<QWidget>> handled;
    QStringList answered;
    QStringList unexpected;

    // A modal window already handled is not answered again while it stays open.
    bool Passed(QWidget* modal) override {
        // A QPointer turns null when its widget is destroyed, so a new window at the same address
        // is not mistaken for the handled one.
        handled.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
        for (const QPointer<QWidget>& widget : handled)
            if (widget == modal)
                return true;
        return false;
    }
    void Answer(QWidget* modal) override {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return AnswerBox(box);
        // Marked before the action runs, so a poll that comes while it is still at work does not
        // start it again.
        handled.append(modal);
        Fill(modal);
    }
    void AnswerBox(QMessageBox* box) {
        const QString text = box->windowTitle() + QStringLiteral(": ") + box->text();
        QAbstractButton* button = nullptr;
        // The first rule that matches decides, so order matters when two parts fit one box. Title
        // "A" with text "B" is matched as "A: B".
        for (const BoxRule& rule : rules)
            if (text.contains(rule.textPart)) {
                if (rule.holdWhile && rule.holdWhile())
                    return; // looked at again at the next poll
                button = wintest::ButtonNamed(box, rule.button);
                break;
            }
        handled.append(box);
        if (button)
            answered.append(text);
        else
            unexpected.append(QStringLiteral("box \"%1\"").arg(text));
        if (!button)
            button = wintest::DismissButton(box);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    }
    void Fill(QWidget* modal) {
        const QString className = QLatin1String(modal->metaObject()->className());
        // Taking the action removes it: a second window of the class needs a new one, or it counts
        // as unexpected.
        const DialogAction action = actions.take(className);
        if (action) {
            action(modal);
            return;
        }
        unexpected.append(QStringLiteral("window %1 \"%2\"").arg(className, modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
};

ModalDriver::ModalDriver() : state_(std::make_shared<State>()) {
    state_->Start();
}

ModalDriver::~ModalDriver() {
    state_->Stop();
}

void ModalDriver::SetBoxRules(QList<BoxRule> rules) {
    state_->rules = std::move(rules);
}

void ModalDriver::SetDialogAction(const QString& className, DialogAction action) {
    state_->actions.insert(className, std::move(action));
}

void ModalDriver::ClearDialogActions() {
    state_->actions.clear();
}

QStringList ModalDriver::TakeAnswered() {
    // Leaves an empty list behind, so each box is reported once.
    return std::exchange(state_->answered, {});
}

QStringList ModalDriver::TakeUnexpected() {
    return std::exchange(state_->unexpected, {});
}

} // namespace soak
