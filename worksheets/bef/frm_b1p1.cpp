/*
 * Shows and edits worksheet B-1 in a grid. Both windows build on the same headings, column list
 * and layout function; the edit window narrows the query to the entered lines and sets its locks
 * again as the current line changes. Heading, SQL field and grid column are matched by position
 * alone, so a change to one needs the same change to the others. TypedCell uses that order to find
 * the caption of a field.
 */
#include "worksheets/bef/frm_b1p1.h"

#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "shell/form_lines.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_b1_lines.h"

#include <algorithm>

namespace {

// These positions follow the SELECT of SelectB1: line, description, then the amounts in the order
// of kAmountColumnsB1.
enum GridColumn { kLineColumn = 0, kDescriptionColumn = 1, kFirstAmountColumn = 2, kColumn2 = 3 };

QList<WorksheetWindow::HeadingEntry> HeadingsB1() {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Pneumococcal Vaccines")},
            {QStringLiteral("2"), QStringLiteral("Influenza Vaccines")},
            {QStringLiteral("2.01"), QStringLiteral("COVID-19 Vaccines")},
            {QStringLiteral("2.02"), QStringLiteral("Monoclonal Antibody Products")}};
}

SqlParams EnteredLineParams() {
    const std::vector<Currency> lines = EnteredLinesB1();
    return {lines.begin(), lines.end()};
}

QString SelectB1() {
    return QStringLiteral("SELECT LineNum, Description, ") +
           kAmountColumnsB1.join(QStringLiteral(", ")) + QStringLiteral(" FROM B1");
}

// The layout of both windows: four heading lines with columns 2.01 and 2.02, or three
// without them (the table keeps its fields).
void FormatGridB1(DataGrid* grid, bool covidColumns) {
    grid->SetColumnWidth(kLineColumn, 650);
    grid->SetColumnWidth(kDescriptionColumn, 8000);
    grid->SetHeadLines(covidColumns ? 4 : 3);
    // Columns go from the right, so the positions of those still to be removed do not shift: of
    // six columns, 5 and then 4 go, and column 3 stays.
    if (!covidColumns)
        for (int col = grid->ColumnCount() - 1; col > kColumn2; --col)
            grid->RemoveColumn(col);
    for (int col = kFirstAmountColumn; col < grid->ColumnCount(); ++col)
        grid->SetColumnWidth(col, 1500);
}

} // namespace

frmViewB1p1::frmViewB1p1()
    : WorksheetWindow(Mode::View, QStringLiteral("frmViewB1p1"), QStringLiteral("B1")) {}

QList<WorksheetWindow::HeadingEntry> frmViewB1p1::InitialHeadings() const {
    return HeadingsB1();
}

WorksheetWindow::RecordSource frmViewB1p1::Query() const {
    return {SelectB1() + QStringLiteral(" ORDER BY LineNum"), {}};
}

void frmViewB1p1::FormatColumns() {
    FormatGridB1(grd, PeriodEndsOnOrAfter(kCovidLines));
}

void frmViewB1p1::PrintWorksheet() {
    PrintWorksheetB1(0);
}

frmEditB1p1::frmEditB1p1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditB1p1"), QStringLiteral("B1")) {
    // Every line of B-1 is a default line: none is added or deleted.
    SetFirstLineButtons(false, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditB1p1::InitialHeadings() const {
    return HeadingsB1();
}

WorksheetWindow::RecordSource frmEditB1p1::Query() const {
    // The entered lines only.
    const SqlParams entered = EnteredLineParams();
    // One parameter mark is made for each entered line, so marks and values agree in number when
    // the list changes.
    return {SelectB1() + QStringLiteral(" WHERE LineNum IN (%1) ORDER BY LineNum")
                             .arg(Database::ParameterMarks(std::ssize(entered))),
            entered};
}

// Gives the heading of an amount cell that can be typed, or nothing for another line or field. The
// period is not asked, so columns 2.01 and 2.02 count even where the grid leaves them out.
std::optional<ColumnCaption> frmEditB1p1::TypedCell(const Currency& line, const QString& field) {
    const std::vector<Currency> entered = EnteredLinesB1();
    if (std::find(entered.begin(), entered.end(), line) == entered.end())
        return std::nullopt;
    const auto amount =
        std::find_if(kAmountColumnsB1.begin(), kAmountColumnsB1.end(), [&](const QString& name) {
            return name.compare(field, Qt::CaseInsensitive) == 0;
        });
    // The third amount field gives 2 + 2 = 4, the heading numbered 2.01. An unknown field gives a
    // position past the last amount, so the test below must come before the heading is read.
    const int col =
        kFirstAmountColumn + static_cast<int>(std::distance(kAmountColumnsB1.begin(), amount));
    if (amount == kAmountColumnsB1.end() || (line == kCovidMaLineB1 && col <= kColumn2))
        return std::nullopt;
    const WorksheetWindow::HeadingEntry heading = HeadingsB1().at(col);
    return ColumnCaption{heading.HeadingNumber, heading.HeadingText};
}

void frmEditB1p1::FormatColumns() {
    FormatGridB1(grd, IsLaterPeriodB1());
    grd->SetColumnLocked(kLineColumn, true);
    grd->SetColumnLocked(kDescriptionColumn, true);
}

void frmEditB1p1::AfterSetGrd() {
    grd->SetCurrentColumn(kFirstAmountColumn);
    // The locks depend on the current line, so they are set here for the line the window starts
    // on.
    RowColChange();
}

void frmEditB1p1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    if (args.col < kFirstAmountColumn)
        return;
    // The ratio of line 2 has six decimals; the counts of the other lines none.
    CheckNumericCell(args, CurrentLine() == Currency::fromWhole(2) ? 6 : 0);
}

void frmEditB1p1::RowColChange() {
    // Line 13.01 counts the COVID-19 injections to MA enrollees: only columns 2.01 and 2.02.
    const bool covidLine = CurrentLine() == kCovidMaLineB1;
    for (int col : {kFirstAmountColumn, kColumn2})
        grd->SetColumnLocked(col, covidLine);
}
