#pragma once
// frmReBuild_A_Worksheet: the user picks one worksheet table and, after a second press of
// Execute, has it dropped and made again with its default lines. The window stays open for
// another rebuild.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class frmReBuild_A_Worksheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReBuild_A_Worksheet(QWidget* parent = nullptr);

    QLabel* lblReBuild;
    QLabel* Label1;
    QComboBox* cboReBuild; // a fixed list: nothing can be typed into it
    QGroupBox* fraConfirm;
    QLabel* lblConfirm;
    QWidget* picButtons;
    QPushButton* cmdExecute;
    QPushButton* cmdCancel;

    void Form_Load();
    void cboReBuild_Click();
    void cmdExecute_Click();

    const QString& ChosenItem() const { return chosen_; }

private:
    void RebuildChosenItem();

    QString chosen_;
};

// The rebuild command's window, shown modally.
void ShowRebuildWindow(QWidget* parent);
