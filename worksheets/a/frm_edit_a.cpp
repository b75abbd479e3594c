#include "worksheets/a/frm_edit_a.h"

#include "platform/db/transaction.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_refresh.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a_edit_rules.h"
#include "worksheets/a/w_a_line_changes.h"

#include <QPushButton>
#include <algorithm>

namespace {
enum EditColumn { kLineColumn = 0, kNameColumn = 1, kSalariesColumn = 2, kOtherColumn = 3 };
} // namespace

frmEditA::frmEditA()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditA"), QStringLiteral("A")) {}

QList<WorksheetWindow::HeadingEntry> frmEditA::InitialHeadings() const {
    QList<HeadingEntry> headings;
    for (const EditColumnA& column : EditColumnsA())
        headings.append({column.headingNumber, column.headingText});
    return headings;
}

WorksheetWindow::RecordSource frmEditA::Query() const {
    RecordSourceA source = EditRecordSourceA();
    return {source.sql, std::move(source.params)};
}

std::optional<ColumnCaption> frmEditA::TypedCell(const Currency& line, const QString& field) {
    if (IsTotalLineA(line))
        return std::nullopt;
    // The group's line count opens Add and Delete only.
    const LineRulesA rules = LineRulesForA(line, 1);
    const QList<EditColumnA>& columns = EditColumnsA();
    const bool locked[] = {true, rules.nameLocked, rules.salariesLocked, false};
    for (int col = 0; col < columns.size() && col < std::ssize(locked); ++col)
        if (!locked[col] && field.compare(columns[col].field, Qt::CaseInsensitive) == 0)
            return ColumnCaption{columns[col].headingNumber, columns[col].headingText};
    return std::nullopt;
}

void frmEditA::FormatColumns() {
    // Only the line number, the name, salaries and other are keyed here; the group and the
    // calculated columns are seen in the view window.
    const QList<EditColumnA>& shown = EditColumnsA();
    for (int col = grd->ColumnCount() - 1; col >= 0; --col) {
        const QString field = grd->Column(col).dataField;
        const bool keep = std::any_of(shown.begin(), shown.end(), [&](const EditColumnA& c) {
            return c.field.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (!keep)
            grd->RemoveColumn(col);
    }
    for (int col = 0; col < shown.size() && col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, shown[col].width);
    grd->SetColumnLocked(kLineColumn, true);
    grd->SetColumnLocked(kNameColumn, true);
    grd->SetHeadLines(3);
}

void frmEditA::AfterSetGrd() {
    grd->SetCurrentColumn(kSalariesColumn);
    ApplyLineRules();
}

void frmEditA::RowColChange() {
    ApplyLineRules();
}

void frmEditA::ApplyLineRules() {
    const std::optional<Currency> line = CurrentLine();
    const LineRulesA rules = line ? CurrentLineRulesA(*line) : LineRulesA{};
    grd->SetColumnLocked(kNameColumn, rules.nameLocked);
    grd->SetColumnLocked(kSalariesColumn, line ? rules.salariesLocked : false);
    cmdAdd->setEnabled(rules.addEnabled);
    cmdDelete->setEnabled(rules.deleteEnabled);
}

void frmEditA::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const std::optional<Currency> added = InsertSubLineA(*change->line);
    if (!added)
        return;
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kNameColumn);
}

void frmEditA::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    if (!DeleteLineA(*change->line))
        return;
    EndLineChange(*change, FindLine::LastAtOrBefore, change->line, FindLine::LastAtOrBefore,
                  kSalariesColumn);
}

void frmEditA::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kNameColumn) {
        const NameEntryA entry = CheckCostCenterEntryA(args.newValue);
        if (entry.message)
            ShowEntryMessageA(*entry.message);
        args.newValue = FieldValue(entry.name);
        return;
    }
    if (args.col != kSalariesColumn && args.col != kOtherColumn)
        return;
    const std::optional<Currency> line = CurrentLine();
    if (!line)
        return;
    // The grid hands an emptied cell over as Null; the check takes it as typed, blank,
    // which stores 0.
    const FieldValue typed = args.newValue.isNull() ? FieldValue(QString()) : args.newValue;
    const AmountEntryA entry =
        CheckAmountEntryA(*line, typed, args.oldValue, NzText(grd->ColumnValue(kNameColumn)));
    if (entry.message)
        ShowEntryMessageA(*entry.message);
    if (!entry.accepted) {
        args.cancel = true;
        return;
    }
    args.newValue = entry.value;
    // A name the amount rules set is not copied to the other worksheets.
    if (entry.newName)
        grd->SetColumnValue(kNameColumn, FieldValue(*entry.newName));
}

void frmEditA::AfterColUpdate(int col) {
    if (col != kNameColumn)
        return;
    RenameCostCenter();
    activateWindow();
}

void frmEditA::RestoreStoredName() {
    const int field = dat->FieldIndex(QStringLiteral("CostCenter"));
    if (dat->CurrentRow() >= 0)
        dat->SetValue(field, dat->StoredValue(dat->CurrentRow(), field));
}

// The new name goes into the line's own row and into every copy of and A-2-1
// Part I in one transaction, so the copies never differ from the line: when the row
// cannot be written, the copies are undone and the cell shows the stored name again.
void frmEditA::RenameCostCenter() {
    const std::optional<Currency> line = CurrentLine();
    if (!line)
        return;
    const QString name = grd->ColumnValue(kNameColumn).toText();
    bool written = false;
    try {
        Transaction together(*gDB);
        RenameCostCenterA(*line, name);
        written = dat->UpdateRecord();
        if (written)
            together.Commit();
    } catch (...) {
        RestoreStoredName();
        throw;
    }
    if (!written) {
        RestoreStoredName();
        return;
    }
    RefreshWorksheetForms(QStringLiteral("A"));
}
