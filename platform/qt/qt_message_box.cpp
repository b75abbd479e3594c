#include "platform/qt/keys_typed_before_box.h"
#include "platform/qt/qt_handlers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHash>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
QMessageBox::Icon IconOf(int icon) {
    switch (icon) {
    case vb::Critical:
        return QMessageBox::Critical;
    case vb::Question:
        return QMessageBox::Question;
    case vb::Exclamation:
        return QMessageBox::Warning;
    case vb::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton StandardButtonOf(int answer) {
    switch (answer) {
    case vb::Cancel:
        return QMessageBox::Cancel;
    case vb::Abort:
        return QMessageBox::Abort;
    case vb::Retry:
        return QMessageBox::Retry;
    case vb::Ignore:
        return QMessageBox::Ignore;
    case vb::Yes:
        return QMessageBox::Yes;
    case vb::No:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// Old prompts break lines with CR LF or CR alone.
QString PlainLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The request's list, below the prompt and above the buttons: as many lines as fit on a
// third of the screen are shown, the rest is scrolled to.
void AddList(QMessageBox& box, const QStringList& lines) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!grid || !buttons)
        return;
    auto* list = new QListWidget(&box);
    list->setObjectName(QStringLiteral("lstMessageList"));
    list->addItems(lines);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab reaches it, for the keys that scroll it; the default button keeps the focus.
    list->setFocusPolicy(Qt::TabFocus);
    const int rowHeight = list->fontMetrics().height() + 2;
    const QScreen* screen = box.screen();
    const int most = screen ? screen->availableGeometry().height() / 3 : 12 * rowHeight;
    list->setFixedHeight(std::min(static_cast<int>(lines.size()) * rowHeight, most) +
                         2 * list->frameWidth() + 4);
    list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + 40, 900));
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(buttons), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    grid->addWidget(list, row, 0, 1, grid->columnCount());
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

} // namespace

int ShowQtMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.icon()), request.title, PlainLines(request.prompt),
                    QMessageBox::NoButton, DialogOwner());
    // Prompts may hold '<' and '&' (table names, file names): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    if (!request.list.isEmpty())
        AddList(box, request.list);
    QHash<QAbstractButton*, int> answerOf;
    for (int answer : ButtonAnswers(request.style)) {
        QPushButton* button = box.addButton(StandardButtonOf(answer));
        answerOf.insert(button, answer);
        if (answer == DefaultAnswer(request))
            box.setDefaultButton(button);
        if (answer == vb::Cancel || request.buttons() == vb::OKOnly)
            box.setEscapeButton(button);
    }
    // Keys typed before the box appeared never answer it.
    {
        const KeysTypedBeforeBoxDropped typedBefore(box);
        box.exec();
    }
    return answerOf.value(box.clickedButton(), DefaultAnswer(request));
}
