#include "tests/app/soak_modals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace soak {

namespace {
constexpr int kPollMs = 10;
// A box is answered once it is the active window (the window under it deactivated first,
// as with a user), or after this long on a server that never activates it.
constexpr int kActivationWaitMs = 1000;

QString Plain(QString text) {
    return text.remove(u'&').trimmed();
}

QAbstractButton* ButtonNamed(QMessageBox* box, const QString& caption) {
    for (QAbstractButton* button : box->buttons())
        if (Plain(button->text()).compare(caption, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

QAbstractButton* DismissButton(QMessageBox* box) {
    if (box->escapeButton())
        return box->escapeButton();
    if (box->defaultButton())
        return box->defaultButton();
    return box->buttons().isEmpty() ? nullptr : box->buttons().last();
}
} // namespace

struct ModalDriver::State {
    QList<BoxRule> rules;
    QHash<QString, DialogAction> actions;
    QList<QPointer<QWidget>> handled;
    QStringList answered;
    QStringList unexpected;
    QPointer<QWidget> current;
    QElapsedTimer currentSince;
    bool stopped = false;

    static void Schedule(const std::shared_ptr<State>& state) {
        QTimer::singleShot(kPollMs, qApp, [state] { Poll(state); });
    }
    bool Handled(QWidget* modal) const {
        for (const QPointer<QWidget>& widget : handled)
            if (widget == modal)
                return true;
        return false;
    }
    static void Poll(const std::shared_ptr<State>& state) {
        if (state->stopped)
            return;
        // The next look first: a box opened inside what this one does is answered by it.
        Schedule(state);
        state->handled.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || state->Handled(modal))
            return;
        if (modal != state->current) {
            state->current = modal;
            state->currentSince.start();
        }
        if (!modal->isActiveWindow() && state->currentSince.elapsed() < kActivationWaitMs)
            return;
        state->current.clear();
        state->handled.append(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            state->Answer(box);
        else
            state->Fill(modal);
    }
    void Answer(QMessageBox* box) {
        const QString text = box->windowTitle() + QStringLiteral(": ") + box->text();
        QAbstractButton* button = nullptr;
        for (const BoxRule& rule : rules)
            if (text.contains(rule.textPart)) {
                button = ButtonNamed(box, rule.button);
                break;
            }
        if (button)
            answered.append(text);
        else
            unexpected.append(QStringLiteral("box \"%1\"").arg(text));
        if (!button)
            button = DismissButton(box);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->reject();
    }
    void Fill(QWidget* modal) {
        const QString className = QLatin1String(modal->metaObject()->className());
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
    State::Schedule(state_);
}

ModalDriver::~ModalDriver() {
    state_->stopped = true;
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
    return std::exchange(state_->answered, {});
}

QStringList ModalDriver::TakeUnexpected() {
    return std::exchange(state_->unexpected, {});
}

} // namespace soak
