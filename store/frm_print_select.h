#pragma once
// frmSelectivePrints: lists the report's worksheets and prints the chosen ones, each as a
// print job of its own. It reads the worksheet directory once, when it is made.

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class frmSelectivePrints : public QWidget {
    Q_OBJECT
public:
    explicit frmSelectivePrints(QWidget* parent = nullptr);

    QLabel* Label2;
    QListWidget* lbWorksheets;
    QPushButton* cmdPrint;
    QPushButton* cmdClearAll;
    QPushButton* cmdSelectAll;

    // The chosen entries, in list order.
    QStringList ChosenEntries() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Form_Load();
    void cmdPrint_Click();
    void MarkAll(bool chosen);
};
