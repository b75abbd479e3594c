/*
 * Lets the user key the visits of worksheet B Part I. EditColumns derives one list per layout from
 * the view window's columns, and the query, the headings and TypedCell all read it, so they agree
 * on each position. HasIopLayoutB picks the layout anew in each method. The widths, locks and
 * start column rely on fixed positions in these lists.
 */
#include "worksheets/bef/frm_edit_bp1.h"

#include "platform/grid/data_grid.h"
#include "worksheets/bef/frm_bp1_headings.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b_lines.h"

namespace {

enum EditColumn { kLineColumn = 0, kPositionsColumn = 1, kLineOfAColumn = 2 };

// The grid columns of each layout: the 2024 one reads the keyed columns only, the earlier
// one every column, with the calculated ones hidden and headed blank.
const QList<Bp1GridColumn>& EditColumns(bool iopLayout) {
    // The result follows the order of Bp1ViewColumns, not that of the keyed names. Its nine
    // columns put Col_7 at 3, where kIopMedicalVisitsColumn expects it.
    static const QList<Bp1GridColumn> iop = [] {
        const QStringList keyed{"LineNum", "Positions", "Col_0",  "Col_7",   "Col_8",
                                "Col_801", "Col_9",     "Col_10", "Col_1001"};
        QList<Bp1GridColumn> columns;
        for (const Bp1GridColumn& column : Bp1ViewColumns(true))
            if (keyed.contains(QLatin1String(column.field)))
                columns.append(column);
        return columns;
    }();
    static const QList<Bp1GridColumn> earlier = [] {
        QList<Bp1GridColumn> columns = Bp1ViewColumns(false);
        // Positions 9 to 12 are Col_7 to Col_10 and keep their headings. The others lose theirs,
        // which is also how IsKeyed tells them apart.
        for (qsizetype col = 3; col < columns.size(); ++col)
            if (col < 9 || col > 12)
                columns[col] = {columns[col].field, "", ""};
        return columns;
    }();
    return iopLayout ? iop : earlier;
}

// The columns the layout keys: those after the locked ones that it heads.
bool IsKeyed(qsizetype col, const Bp1GridColumn& column) {
    // The first three columns have headings but are locked, so a heading alone is not enough.
    return col > kLineOfAColumn && *column.caption != '\0';
}

constexpr int kEarlierMedicalVisitsColumn = 9;
constexpr int kIopMedicalVisitsColumn = 3;

} // namespace

frmEditBp1::frmEditBp1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditBp1"), QStringLiteral("Bp1")) {
    // The practitioner lines are fixed: none is added or deleted.
    SetFirstLineButtons(false, false);
}

QList<WorksheetWindow::HeadingEntry> frmEditBp1::InitialHeadings() const {
    return Bp1Headings(EditColumns(HasIopLayoutB()));
}

WorksheetWindow::RecordSource frmEditBp1::Query() const {
    // The bound is strict, so the totals line and those after it are not shown.
    return {QStringLiteral("SELECT %1 FROM Bp1 WHERE LineNum < ? ORDER BY LineNum")
                .arg(Bp1FieldList(EditColumns(HasIopLayoutB()))),
            {kTotalsLineB}};
}

std::optional<ColumnCaption> frmEditBp1::TypedCell(const Currency& line, const QString& field) {
    if (line >= kTotalsLineB)
        return std::nullopt;
    // The negation picks the layout opposite to the current period's. Col_801 is therefore found
    // only when the period now has the earlier layout, while Col_7 is found in both.
    const QList<Bp1GridColumn>& columns = EditColumns(!HasIopLayoutB());
    for (qsizetype col = 0; col < columns.size(); ++col)
        if (IsKeyed(col, columns[col]) &&
            field.compare(QLatin1String(columns[col].field), Qt::CaseInsensitive) == 0)
            return ColumnCaption{QString::fromLatin1(columns[col].number),
                                 QString::fromLatin1(columns[col].caption)};
    return std::nullopt;
}

void frmEditBp1::FormatColumns() {
    const bool iop = HasIopLayoutB();
    // The earlier layout hides its calculated columns 1 to 6, 11 and 12.
    if (!iop)
        for (int col = 3; col < grd->ColumnCount(); ++col)
            grd->SetColumnVisible(col, col >= kEarlierMedicalVisitsColumn && col <= 12);
    SetColumnWidths({650, 3200});
    grd->SetColumnWordWrap(kPositionsColumn, true);
    for (int col = kLineOfAColumn; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, 1300);
    for (int col : {kLineColumn, kPositionsColumn, kLineOfAColumn})
        grd->SetColumnLocked(col, true);
    grd->SetColumnNumberFormat(kLineOfAColumn, QStringLiteral("###,###,##0.00;(###,###,##0.00)"));
    grd->SetHeadLines(5);
}

void frmEditBp1::AfterSetGrd() {
    // In the earlier layout columns 3 to 8 are hidden, so the cursor starts at 9, the first column
    // that can be keyed.
    grd->SetCurrentColumn(HasIopLayoutB() ? kIopMedicalVisitsColumn : kEarlierMedicalVisitsColumn);
}

void frmEditBp1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    // Visits are whole numbers.
    if (args.col > kPositionsColumn)
        CheckNumericCell(args, args.col == kLineOfAColumn ? 2 : 0);
}
