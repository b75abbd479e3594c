#include "tests/support/modal_poll.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace wintest {

namespace {
// How often the answerers look for a modal window.
constexpr int kPollMs = 10;

QList<QAbstractButton*> ButtonsOf(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return box->buttons();
    return modal->findChildren<QAbstractButton*>();
}
} // namespace

void ModalPoll::Start() {
    QTimer::singleShot(kPollMs, qApp, [self = shared_from_this()] { self->Look(); });
}

void ModalPoll::Look() {
    if (stopped_)
        return;
    // The next look first: a box opened by what answers this one (in the nested event loop
    // of the next handler) is answered by it.
    Start();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        NoModal();
        return;
    }
    if (Passed(modal))
        return;
    if (modal != current_) {
        current_ = modal;
        currentSince_.start();
    }
    if (!modal->isActiveWindow() && currentSince_.elapsed() < activationWaitMs_)
        return;
    current_.clear(); // the next box may reuse this one's address
    Answer(modal);
}

QString PlainCaption(QString text) {
    return text.remove(u'&').trimmed();
}

QAbstractButton* ButtonNamed(QWidget* modal, const QString& caption) {
    for (QAbstractButton* button : ButtonsOf(modal))
        if (button->isVisible() &&
            PlainCaption(button->text()).compare(caption, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

QAbstractButton* DismissButton(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (box->escapeButton())
            return box->escapeButton();
        if (box->defaultButton())
            return box->defaultButton();
    }
    const QList<QAbstractButton*> buttons = ButtonsOf(modal);
    return buttons.isEmpty() ? nullptr : buttons.last();
}

} // namespace wintest
