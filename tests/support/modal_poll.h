#pragma once
// The look for the program's modal windows that every answerer of them shares (BoxAnswerer
// in window_test_helper.h, the soak's ModalDriver): from the event loop, every few
// milliseconds, and a modal window answered as a user answers it, once it is the active
// window, so that the window under it has seen its deactivation first.

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QAbstractButton;
class QWidget;

namespace wintest {

// An answerer's state, held by a shared_ptr that the pending looks share (they may outlive
// the answerer): Start schedules the first look, and each look schedules the next until
// Stop.
class ModalPoll : public std::enable_shared_from_this<ModalPoll> {
public:
    virtual ~ModalPoll() = default;
    ModalPoll(const ModalPoll&) = delete;
    ModalPoll& operator=(const ModalPoll&) = delete;

    void Start();
    void Stop() { stopped_ = true; }

protected:
    // A modal window is answered once it is active, or after activationWaitMs on a server
    // that never activates it.
    explicit ModalPoll(int activationWaitMs) : activationWaitMs_(activationWaitMs) {}

    // The modal window, active (or waited for long enough), to be answered now; each is
    // handed over once while it is the active modal window.
    virtual void Answer(QWidget* modal) = 0;
    // A look that found no modal window open.
    virtual void NoModal() {}
    // Whether a modal window is not to be answered (one already handled, still open).
    virtual bool Passed(QWidget* /*modal*/) { return false; }

private:
    void Look();

    bool stopped_ = false;
    int activationWaitMs_;
    QPointer<QWidget> current_; // the modal window being waited on to become active
    QElapsedTimer currentSince_;
};

// The button of a modal window (a message box's own buttons) whose caption, without '&'
// marks and in any case, is `caption`; nullptr when none shows.
QAbstractButton* ButtonNamed(QWidget* modal, const QString& caption);

// The button that dismisses a modal window nobody expected: a box's escape button, else its
// default, else the last one.
QAbstractButton* DismissButton(QWidget* modal);

// A caption without its '&' marks and outer spaces.
QString PlainCaption(QString text);

} // namespace wintest
