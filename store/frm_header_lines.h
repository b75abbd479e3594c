#pragma once
// frmHeaderLines: edits the report's three custom header lines (table HeaderLines) in a
// grid whose rows can only be updated. A line longer than 60 characters is refused.

#include <QWidget>

class DataControl;
class DataGrid;
class QLabel;
class QPushButton;

class frmHeaderLines : public QWidget {
    Q_OBJECT
public:
    explicit frmHeaderLines(QWidget* parent = nullptr);

    DataControl* dat;
    DataGrid* grd;
    QLabel* lblHeaderLines;
    QWidget* picButtons;
    QPushButton* cmdClose;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
};
