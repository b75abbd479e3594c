#include "platform/grid/entry_box.h"

#include "platform/grid/one_line_box.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Selects the box's text before the box handles the focus; Qt itself selects it only on Tab.
class SelectOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
            static_cast<QLineEdit*>(watched)->selectAll();
        return false;
    }
};

} // namespace

void MakeEntryBox(QLineEdit* box) {
    TakeOneLine(box);
    box->installEventFilter(new SelectOnEntry(box));
}
