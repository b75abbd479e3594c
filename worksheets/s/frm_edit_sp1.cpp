#include "worksheets/s/frm_edit_sp1.h"

#include "platform/grid/data_grid.h"
#include "platform/grid/popup_menu.h"
#include "platform/msgbox.h"
#include "shell/globals.h"

namespace {

constexpr int kWindowWidth = 13860;
enum Column { kLine = 0, kText = 1, kEntry = 2, kCreationDate = 3, kCreationTime = 4 };
const QString kWholeFormat = QStringLiteral("###,###,##0;(###,###,##0)");
const Currency kResubmissionsLine = Currency::fromWhole(3);
const Currency kUtilizationLine = Currency::fromWhole(4);
const QString kUtilizationLetters = QStringLiteral("FLVN");

// ButtonClick stores the first letter of the chosen caption, so each caption must begin with a
// different letter out of kUtilizationLetters.
const PopupMenu kFullLowMenu = PopupMenu::FromCaptions(
    QStringLiteral("FullLowMenu"), {QStringLiteral("Full"), QStringLiteral("Low"),
                                    QStringLiteral("Vaccines"), QStringLiteral("No")});

void ShowEntryError(const QString& message) {
    MsgBox(message, vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
}

} // namespace

frmEditSp1::frmEditSp1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditSp1"), QStringLiteral("Sp1")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    SetRowSavedRefreshesThroughFramework(true);
}

QList<WorksheetWindow::HeadingEntry> frmEditSp1::InitialHeadings() const {
    // "Resubmittions" is what a column resize shows until the current cell moves.
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Resubmittions")},
            {},
            {}};
}

// The range runs from 3 up to but not including 5, so a line such as 4.01 would be loaded too.
WorksheetWindow::RecordSource frmEditSp1::Query() const {
    return {QStringLiteral("SELECT * FROM Sp1 WHERE LineNum >= ? AND LineNum < ? ORDER BY LineNum"),
            {kResubmissionsLine, Currency::fromWhole(5)}};
}

void frmEditSp1::FormatColumns() {
    grd->SetRowHeight(460);
    grd->SetHeadLines(4);
    SetColumnWidths({600, 6500, 1000});
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnLocked(kText, true);
    grd->SetColumnWordWrap(kText, true);
    for (int col = kEntry; col < grd->ColumnCount(); ++col)
        grd->SetColumnNumberFormat(col, kWholeFormat);
    // The creation date and time are no entries of the provider's.
    for (int col : {kCreationDate, kCreationTime})
        if (col < grd->ColumnCount())
            grd->SetColumnVisible(col, false);
}

void frmEditSp1::AfterSetGrd() {
    // The entry column has to be current before RowColChange runs, because the pick-list button is
    // offered only there.
    grd->SetCurrentColumn(kEntry);
    RowColChange();
}

void frmEditSp1::RowColChange() {
    for (int col = 0; col < grd->ColumnCount(); ++col)
        grd->SetColumnButton(col, false);
    if (grd->CurrentRow() < 0)
        return;
    const Currency line = grd->ColumnValue(kLine).toCurrency();
    SetGridColumnCaption(grd, kText, QString(), QStringLiteral("Description"));
    // The blank after the hyphen lets the heading break there.
    SetGridColumnCaption(grd, kEntry, QStringLiteral("1"),
                         line == kResubmissionsLine ? QStringLiteral("Resub- missions")
                                                    : QStringLiteral("Utilization (F/L/N/V)"));
    if (grd->CurrentColumn() == kEntry && line >= kUtilizationLine)
        grd->SetColumnButton(kEntry, true);
}

void frmEditSp1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col != kEntry || grd->CurrentRow() < 0)
        return;
    const Currency line = grd->ColumnValue(kLine).toCurrency();
    if (line == kResubmissionsLine) {
        if (!CheckNumericCell(args, 0))
            return;
        const double count = NzNumber(args.newValue).toDouble();
        // The range is tested before the cast below drops any decimals still left: 9.4 is refused
        // here, while 2.7 becomes 2.
        if (count < 0 || count > 9) {
            ShowEntryError(QStringLiteral("Enter a number between zero and nine (0-9)."));
            args.cancel = true;
            return;
        }
        args.newValue = FieldValue(QString::number(static_cast<int>(count)));
    } else if (line == kUtilizationLine) {
        const QString entry = NzText(args.newValue);
        // The answer may be cleared: an empty value passes on unchanged, without the letter check.
        if (entry.isEmpty())
            return;
        const QString letter = entry.left(1).toUpper();
        // The saved answer stays when the entry is none of the four letters.
        if (!kUtilizationLetters.contains(letter)) {
            ShowEntryError(QStringLiteral("This field may only be \"F\", \"L\", \"V\" or \"N\"."));
            args.cancel = true;
            return;
        }
        // Longer text is reduced to its capital first letter, so "full" is stored as F.
        args.newValue = FieldValue(letter);
    }
}

// Line 4 takes the one letter as soon as it is typed.
void frmEditSp1::Change(int col) {
    if (col != kEntry || grd->CurrentRow() < 0 ||
        grd->ColumnValue(kLine).toCurrency() != kUtilizationLine)
        return;
    const QString text = grd->ColumnText(col);
    const QString letter = text.left(1).toUpper();
    // "low" becomes L, while a cell that already holds just the capital letter is not written
    // again. An unknown letter stays in the cell until BeforeColUpdate refuses it.
    if (!letter.isEmpty() && kUtilizationLetters.contains(letter) && text != letter)
        grd->SetColumnText(col, letter);
}

void frmEditSp1::ButtonClick(int col) {
    if (col != kEntry || grd->CurrentRow() < 0 ||
        grd->ColumnValue(kLine).toCurrency() != kUtilizationLine)
        return;
    // A negative item means that nothing was chosen, and the cell keeps its value. Choosing
    // Vaccines puts V there.
    const int item = grd->ShowPopupMenu(kFullLowMenu);
    if (item >= 0)
        grd->SetColumnValue(col, FieldValue(kFullLowMenu.items.at(item).caption.left(1)));
}
