#pragma once
// A window test's record of where each key went, for the failure message of a test that lost
// one: every key press the X server sent (its time, the X window it was sent to, whether a
// program sent it) as the program reads it, before the program's own filters, and every key
// press a widget was handed, and whether work ran then.
//
//     const KeyTrail trail;
//     ... type ...
//     EXPECT_EQ(edit->text(), "Maria") << trail;

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>
#include <QStringList>

#include <ostream>

namespace wintest {

class KeyTrail : public QObject, public QAbstractNativeEventFilter {
public:
    KeyTrail();
    ~KeyTrail() override;
    KeyTrail(const KeyTrail&) = delete;
    KeyTrail& operator=(const KeyTrail&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;
    const QStringList& lines() const { return lines_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList lines_;
};

std::ostream& operator<<(std::ostream& out, const KeyTrail& trail);

// How a failure message names a widget or window: its object name, else its class; "(none)".
QString NameOf(const QObject* object);

} // namespace wintest
