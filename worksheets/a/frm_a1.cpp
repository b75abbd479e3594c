/*
 * Shows worksheet A1 read-only through a ViewWindowSpec and edits its entry lines in a grid. Typed
 * cells pass through BeforeColUpdate, which refuses or replaces the value and fills in the cost
 * center name for a line number. AddLine and DeleteLine wrap the table change between
 * BeginLineChange and EndLineChange, and stop when the first yields nothing. Both windows take
 * their columns from ColumnsA1, so the Column positions must stay in step with it.
 */
#include "worksheets/a/frm_a1.h"

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "worksheets/a/family_a_columns.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_print.h"

#include <QPushButton>

namespace {

enum Column {
    kLine = 0,
    kExplanation = 1,
    kCode = 2,
    kIncreaseName = 3,
    kIncreaseLine = 4,
    kIncreaseAmount = 5,
    kDecreaseName = 6,
    kDecreaseLine = 7,
    kDecreaseAmount = 8
};

// The edit window names the line columns "Line #", the view window "Line No.".
QList<ColumnSpec> ColumnsA1(const QString& lineCaption) {
    const auto center = ColumnAlignment::Center;
    const auto general = ColumnAlignment::General;
    return {{QString(), QStringLiteral("Line #"), 650},
            {QString(), QStringLiteral("Explanation"), 3000, general, true},
            {QStringLiteral("1"), QStringLiteral("Code"), 550, center},
            {QStringLiteral("2"), QStringLiteral("Increase Cost Center"), 3000, general, true},
            {QStringLiteral("3"), QStringLiteral("Incr ") + lineCaption, 650},
            {QStringLiteral("4"), QStringLiteral("Increase Amount"), 1300},
            {QStringLiteral("5"), QStringLiteral("Decrease Cost Center"), 3000, general, true},
            {QStringLiteral("6"), QStringLiteral("Decr ") + lineCaption, 650},
            {QStringLiteral("7"), QStringLiteral("Decrease Amount"), 1300}};
}
const QList<ColumnSpec> kViewColumns = ColumnsA1(QStringLiteral("Line No."));
const QList<ColumnSpec> kEditColumns = ColumnsA1(QStringLiteral("Line #"));

constexpr int kMaxEntryLines = 99;

} // namespace

frmViewA1::frmViewA1()
    : FamilyAViewWindow({QStringLiteral("frmViewA1"), QStringLiteral("A1"),
                         QStringLiteral("SELECT * FROM A1 ORDER BY LineNum"), kViewColumns, 3,
                         &PrintWorksheetA1}) {}

frmEditA1::frmEditA1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditA1"), QStringLiteral("A1")) {}

QList<WorksheetWindow::HeadingEntry> frmEditA1::InitialHeadings() const {
    return HeadingsOf(kEditColumns);
}

WorksheetWindow::RecordSource frmEditA1::Query() const {
    // The bound keeps the total line out of the grid, which also makes the last record the highest
    // entry line, as AddLine relies on.
    return {QStringLiteral("SELECT * FROM A1 WHERE LineNum < ? ORDER BY LineNum"), {kTotalLineA1}};
}

void frmEditA1::FormatColumns() {
    ApplyColumnSpecs(grd, kEditColumns);
    // The two names are locked because BeforeColUpdate fills them from the line number typed
    // beside them.
    for (int col : {kLine, kIncreaseName, kDecreaseName})
        grd->SetColumnLocked(col, true);
    grd->SetHeadLines(3);
}

void frmEditA1::AfterSetGrd() {
    grd->SetCurrentColumn(kCode);
    ApplyLineButtons();
}

void frmEditA1::RowColChange() {
    ApplyLineButtons();
}

// With 0 lines only Add is open, with 1 to 98 both are, and with 99 only Delete.
void frmEditA1::ApplyLineButtons() {
    const int lines = CountEntryLinesA1();
    cmdAdd->setEnabled(lines < kMaxEntryLines);
    cmdDelete->setEnabled(lines > 0);
}

void frmEditA1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    const bool lineColumn = args.col == kIncreaseLine || args.col == kDecreaseLine;
    const bool amountColumn = args.col == kIncreaseAmount || args.col == kDecreaseAmount;
    // The numeric check refuses every non-number, so the amounts need no further check.
    if ((lineColumn || amountColumn) && !CheckNumericCell(args, lineColumn ? 2 : 0))
        return;
    if (args.col == kCode) {
        const CheckedEntry code = CheckReclassificationCode(args.newValue);
        args.cancel = !code.accepted;
        args.newValue = code.value;
        return;
    }
    if (!lineColumn)
        return;
    const CostCenterLineEntry entry = CheckCostCenterLineEntry(args.newValue, true);
    if (!entry.accepted) {
        args.cancel = true;
        return;
    }
    // The fields follow the heading numbers, not the grid positions: a line typed in column 4 puts
    // its name in Col_2 (heading 2), and one typed in column 7 puts it in Col_5 (heading 5).
    const QString nameField =
        args.col == kIncreaseLine ? QStringLiteral("Col_2") : QStringLiteral("Col_5");
    dat->WriteField(dat->FieldIndex(nameField), entry.name);
    args.newValue = entry.line;
}

void frmEditA1::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change)
        return;
    const QList<int> selected = grd->SelectedRows();
    const int lineField = dat->FieldIndex(QStringLiteral("LineNum"));
    std::optional<Currency> after;
    // Only a single selected row gives a place to add after; with none or several, after stays
    // empty and AddLineA1 has just the last line to go by.
    if (selected.size() == 1)
        after = dat->StoredValue(selected.first(), lineField).toCurrency();
    std::optional<Currency> last;
    if (dat->RecordCount() > 0)
        last = dat->StoredValue(dat->RecordCount() - 1, lineField).toCurrency();
    const Currency added = AddLineA1(after, last);
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kExplanation);
}

void frmEditA1::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    // The test for an empty line above comes first because change->line is dereferenced here.
    DeleteLineA1(*change->line);
    // The deleted number may no longer exist, hence LastAtOrBefore in place of the second Equal
    // used after adding.
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore, kCode);
}
