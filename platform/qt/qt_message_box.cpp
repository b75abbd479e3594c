#include "platform/qt/qt_handlers.h"

#include <QApplication>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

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
} // namespace

int ShowQtMessageBox(const MessageBoxRequest& request) {
    QMessageBox box(IconOf(request.icon()), request.title, PlainLines(request.prompt),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Prompts may hold '<' and '&' (table names, file names): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    QHash<QAbstractButton*, int> answerOf;
    for (int answer : ButtonAnswers(request.style)) {
        QPushButton* button = box.addButton(StandardButtonOf(answer));
        answerOf.insert(button, answer);
        if (answer == DefaultAnswer(request))
            box.setDefaultButton(button);
        if (answer == vb::Cancel || request.buttons() == vb::OKOnly)
            box.setEscapeButton(button);
    }
    box.exec();
    return answerOf.value(box.clickedButton(), DefaultAnswer(request));
}
