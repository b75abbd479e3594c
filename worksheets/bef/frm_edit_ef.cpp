/*
 * Puts the edit rules of three worksheets onto data grids, one window class per worksheet. Query
 * supplies the lines as SQL text with its parameters, and FormatColumns sets the locks that hold
 * for the whole grid. RowColChange then adjusts the locks and the line buttons to the current
 * line. A typed value passes through BeforeColUpdate, where it can be replaced or, for a date,
 * refused. Adding and deleting share one order: BeginLineChange, the rule function that changes
 * the lines, EndLineChange.
 */
#include "worksheets/bef/frm_edit_ef.h"

#include "platform/grid/data_grid.h"
#include "shell/worksheet_refresh.h"
#include "worksheets/bef/w_ef_edit_rules.h"
#include "worksheets/bef/w_ef_line_changes.h"

#include <QPushButton>
#include <algorithm>

namespace {
constexpr int kLineColumn = 0;
constexpr int kDescriptionColumn = 1;

// With no current line the callers pass a default-constructed LineButtons, so the buttons are set
// on every row change and keep nothing from the row before.
void ShowLineButtons(QPushButton* add, QPushButton* del, const ::LineButtons& buttons) {
    add->setEnabled(buttons.add);
    del->setEnabled(buttons.remove);
}
} // namespace

// ---- E --------------------------------------------------------------------------------------

namespace {
// Serves both as the grid column and as the index into HeadingsE(), so the heading order and the
// column order must stay the same.
constexpr int kAmountColumnE = 2;

QList<WorksheetWindow::HeadingEntry> HeadingsE() {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Amount")}};
}
} // namespace

frmEditE::frmEditE()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditE"), QStringLiteral("E")) {}

QList<WorksheetWindow::HeadingEntry> frmEditE::InitialHeadings() const {
    return HeadingsE();
}

// Static, so it answers without an open window. The parameters of the edit query double as the
// list of hidden lines: a line found among them has no typed cell. A parameter of another kind
// added to that query would be compared here as a line number too.
std::optional<ColumnCaption> frmEditE::TypedCell(const Currency& line, const QString& field) {
    const SqlParams hidden = EditLinesE().params;
    if (field.compare(u"Col_1", Qt::CaseInsensitive) != 0 ||
        std::any_of(hidden.begin(), hidden.end(),
                    [&](const FieldValue& l) { return l.toCurrency() == line; }))
        return std::nullopt;
    const WorksheetWindow::HeadingEntry amount = HeadingsE().at(kAmountColumnE);
    return ColumnCaption{amount.HeadingNumber, amount.HeadingText};
}

// The query object is a local, non-const copy so that its parameters can be moved into the result
// instead of copied.
WorksheetWindow::RecordSource frmEditE::Query() const {
    LineQuery query = EditLinesE();
    return {query.sql, std::move(query.params)};
}

void frmEditE::FormatColumns() {
    SetColumnWidths({650, 8000, 1300});
    grd->SetColumnLocked(kLineColumn, true);
    grd->SetColumnLocked(kDescriptionColumn, true);
    grd->SetHeadLines(3);
}

// RowColChange is called directly, so the locks and buttons fit the current row as soon as the
// grid is filled.
void frmEditE::AfterSetGrd() {
    grd->SetCurrentColumn(kAmountColumnE);
    RowColChange();
}

void frmEditE::RowColChange() {
    const std::optional<Currency> line = CurrentLine();
    grd->SetColumnLocked(kDescriptionColumn, !line || line->wholePart() != 14);
    ShowLineButtons(cmdAdd, cmdDelete, line ? LineButtonsE(*line) : ::LineButtons{});
}

// Does nothing when BeginLineChange gives no change or a change without a line. InsertLineE
// returns the number of the new line, and EndLineChange searches for exactly that number.
void frmEditE::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const Currency added = InsertLineE(*change->line);
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kDescriptionColumn);
}

// The deleted number may no longer exist afterwards, so the search takes the last line at or
// before it: if 14.02 is gone and 14.01 remains, 14.01 is found.
void frmEditE::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteLineE(*change->line);
    EndLineChange(*change, FindLine::LastAtOrBefore, change->line, FindLine::LastAtOrBefore,
                  kAmountColumnE);
}

// A description is replaced by the checked text even when a message is shown; the entry is not
// cancelled here. An amount goes on to the placeholder rule only after the numeric check has
// passed.
void frmEditE::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kDescriptionColumn) {
        const DescriptionEntryE entry = CheckDescriptionE(args.newValue);
        if (entry.message)
            ShowEntryBox(*entry.message);
        args.newValue = FieldValue(entry.text);
        return;
    }
    const std::optional<Currency> line = CurrentLine();
    if (args.col != kAmountColumnE || !line || !CheckNumericCell(args, 0))
        return;
    // The rule gets the old and the new amount as well as the present description. An empty result
    // leaves the description as it is.
    const std::optional<FieldValue> description = PlaceholderDescriptionE(
        *line, args.oldValue, args.newValue, grd->ColumnValue(kDescriptionColumn));
    if (description)
        grd->SetColumnValue(kDescriptionColumn, *description);
}

// Only a changed description refreshes the open E forms. The activation comes after the refresh,
// to return to this window whichever form the refresh touched last.
void frmEditE::AfterColUpdate(int col) {
    if (col != kDescriptionColumn)
        return;
    RefreshWorksheetForms(QStringLiteral("E"));
    activateWindow();
}

// ---- E-1 ------------------------------------------------------------------------------------

namespace {
constexpr int kDateColumnE1 = 2;
constexpr int kAmountColumnE1 = 3;
} // namespace

frmEditE1::frmEditE1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditE1"), QStringLiteral("E1")) {
    SetFirstLineButtons(false, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditE1::InitialHeadings() const {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Date")},
            {QStringLiteral("2"), QStringLiteral("Amount")}};
}

WorksheetWindow::RecordSource frmEditE1::Query() const {
    // Whether the report is amended is read again at every reload.
    LineQuery query = EditLinesE1(IsReportAmendedE1());
    return {query.sql, std::move(query.params)};
}

// The fixed row height and the word wrap belong together: they give a long description room for
// more than one text line.
void frmEditE1::FormatColumns() {
    grd->SetRowHeight(400);
    grd->SetColumnWordWrap(kDescriptionColumn, true);
    SetColumnWidths({650, 6000});
    grd->SetColumnLocked(kLineColumn, true);
    grd->SetColumnLocked(kDescriptionColumn, true);
    grd->SetHeadLines(3);
}

void frmEditE1::AfterSetGrd() {
    grd->SetCurrentColumn(kDateColumnE1);
}

void frmEditE1::RowColChange() {
    // The line is read afresh on each move, since the date lock and both buttons depend on it.
    const std::optional<Currency> line = CurrentLine();
    // Lines 1 and 2 take an amount only.
    grd->SetColumnLocked(kDateColumnE1, line && *line < Currency::fromWhole(3));
    // The amount is open on every line, including those whose date is locked.
    grd->SetColumnLocked(kAmountColumnE1, false);
    ShowLineButtons(cmdAdd, cmdDelete, line ? LineButtonsE1(*line) : ::LineButtons{});
}

void frmEditE1::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const Currency added = InsertLineE1(*change->line);
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kDateColumnE1);
}

// Unlike worksheet E, the first search mode is Equal and only the second is LastAtOrBefore, so the
// arguments of the two windows are not interchangeable.
void frmEditE1::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteLineE1(*change->line);
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore, kDateColumnE1);
}

// The amount check needs no follow-up, so its result is not used. For a date, message and
// acceptance are separate answers: an accepted entry can still show a message. A refused one is
// cancelled and newValue stays untouched; an accepted one is replaced by the value the check
// returns.
void frmEditE1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col == kAmountColumnE1) {
        CheckNumericCell(args, 0);
        return;
    }
    if (args.col != kDateColumnE1)
        return;
    const DateEntryE1 entry = CheckDateEntryE1(args.newValue);
    if (entry.message)
        ShowEntryBox(*entry.message);
    if (!entry.accepted) {
        args.cancel = true;
        return;
    }
    args.newValue = entry.value;
}

// ---- F-1 ------------------------------------------------------------------------------------

namespace {
constexpr int kFirstAmountColumnF1 = 2; // Col_1; Col_2 and Col_3 follow, Col_4 is hidden
constexpr int kTotalColumnF1 = 5;
} // namespace

frmEditF1::frmEditF1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditF1"), QStringLiteral("F1")) {
    SetFirstLineButtons(false, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditF1::InitialHeadings() const {
    // The amount columns get their captions from the current line.
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {},
            {},
            {},
            {}};
}

WorksheetWindow::RecordSource frmEditF1::Query() const {
    LineQuery query = EditLinesF1();
    return {query.sql, std::move(query.params)};
}

void frmEditF1::FormatColumns() {
    SetColumnWidths({650, 3000, 1500, 1500, 1500});
    grd->SetColumnLocked(kLineColumn, true);
    grd->SetColumnLocked(kDescriptionColumn, true);
    // Column 5 is hidden only if the grid has it: six columns run from 0 to 5, and 6 > 5 holds.
    if (grd->ColumnCount() > kTotalColumnF1)
        grd->SetColumnVisible(kTotalColumnF1, false);
    grd->SetHeadLines(3);
}

void frmEditF1::AfterSetGrd() {
    grd->SetCurrentColumn(kFirstAmountColumnF1);
}

void frmEditF1::RowColChange() {
    const std::optional<Currency> line = CurrentLine();
    const Currency current = line.value_or(Currency());
    const CellLocksF1 locks = CellLocksForF1(current);
    grd->SetColumnLocked(kDescriptionColumn, locks.description);
    grd->SetColumnLocked(kFirstAmountColumnF1, locks.column1);
    grd->SetColumnLocked(kFirstAmountColumnF1 + 1, locks.column2);
    grd->SetColumnLocked(kFirstAmountColumnF1 + 2, locks.column3);
    const auto captions = CaptionsForF1(current);
    // Captions 0 to 2 go to grid columns 2 to 4; the hidden total column gets none.
    for (int i = 0; i < 3; ++i)
        SetGridColumnCaption(grd, kFirstAmountColumnF1 + i, captions[i].number, captions[i].text);
    ShowLineButtons(cmdAdd, cmdDelete, line ? LineButtonsF1(*line) : ::LineButtons{});
}

void frmEditF1::AddLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    const Currency added = InsertLineF1(*change->line);
    EndLineChange(*change, FindLine::Equal, added, FindLine::Equal, kDescriptionColumn);
}

void frmEditF1::DeleteLine() {
    const std::optional<LineChange> change = BeginLineChange();
    if (!change || !change->line)
        return;
    DeleteLineF1(*change->line);
    EndLineChange(*change, FindLine::Equal, change->line, FindLine::LastAtOrBefore,
                  kFirstAmountColumnF1);
}

// The order matters: the number of decimals allowed depends on the line, MakePositiveF1 then works
// on the checked value, and the placeholder rule sees newValue as it stands after that. Line
// number and description columns leave at the first test.
void frmEditF1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    const std::optional<Currency> line = CurrentLine();
    if (args.col < kFirstAmountColumnF1 || !line)
        return;
    if (!CheckNumericCell(args, AmountPlacesF1(*line)))
        return;
    if (const auto box = MakePositiveF1(*line, args.newValue))
        ShowEntryBox(*box);
    const std::optional<FieldValue> description = PlaceholderDescriptionF1(
        *line, args.oldValue, args.newValue, grd->ColumnValue(kDescriptionColumn));
    if (description)
        grd->SetColumnValue(kDescriptionColumn, *description);
}
