#pragma once
// frmBatchMsgs, "View Messages": the messages a message-log session collected, one row
// each, listed by form and level. It is not modal and may stay open while the user works;
// the next session's start closes it. Nothing in it edits the messages.

#include "shell/message_log.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// Where the controls go for a window size, all in twips. The window is never narrower
// than 2000 nor lower than 3000 twips; a smaller size is snapped up to that first.
struct BatchMsgsLayout {
    QSize window;
    QRect grid;
    int levelColumnWidth = 0;
    int formColumnWidth = 0;
    int messageColumnWidth = 0;
    QPoint closeButton; // top left
    int titleWidth = 0;
};
BatchMsgsLayout LayoutBatchMsgs(QSize windowTwips);

class FrmBatchMsgs : public QWidget {
    Q_OBJECT
public:
    explicit FrmBatchMsgs(QWidget* parent = nullptr);

    // Fills the title box and the grid; the first message row is selected.
    void setContent(const MessagesWindowContent& content);

    QLineEdit* tbTitle;
    QTableWidget* flxGrid;
    QPushButton* cmdClose;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();
};

// Installs the messages-window hooks of the message-log sessions: the end of a session
// that asks for it shows its messages here, the start of the next closes the window.
void InstallMessagesWindow();
