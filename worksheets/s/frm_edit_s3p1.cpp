/*
 * Shows the S3p1 lines that are keyed and locks everything in them but the visit columns. The same
 * set of total lines is applied twice, by Query to leave them out of the grid and by IsTotalLine
 * for TypedCell, so both must change together. Entries in the visit columns go through a numeric
 * check before they are taken.
 */
#include "worksheets/s/frm_edit_s3p1.h"

#include "platform/grid/data_grid.h"

namespace {
constexpr int kWindowWidth = 13860;
// These are positions in the result of SELECT *, so they depend on the column order of table S3p1.
enum Column { kLine = 0, kText = 1, kCcn = 2, kTitleV = 3, kOther = 6, kTotal = 7 };
// The totals, which the window leaves out: these lines and every line from 24 on.
constexpr int kTotalLines[] = {2, 4, 6, 20, 21, 22};
constexpr int kFirstTotalsLine = 24;

QList<WorksheetWindow::HeadingEntry> Headings() {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("0"), QStringLiteral("CCN")},
            {QStringLiteral("1"), QStringLiteral("Title V")},
            {QStringLiteral("2"), QStringLiteral("Title XVIII")},
            {QStringLiteral("3"), QStringLiteral("Title XIX")},
            {QStringLiteral("4"), QStringLiteral("Other")},
            {}};
}

// Below 24 only the exact number counts: 20 is a total, while 20.01 and 23 are not. From 24 on
// sub-lines are totals too, such as 24.5.
bool IsTotalLine(const Currency& line) {
    if (line >= Currency::fromWhole(kFirstTotalsLine))
        return true;
    for (int total : kTotalLines)
        if (line == Currency::fromWhole(total))
            return true;
    return false;
}
} // namespace

frmEditS3p1::frmEditS3p1()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS3p1"), QStringLiteral("S3p1")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    SetRowSavedRefreshesThroughFramework(true);
}

QList<WorksheetWindow::HeadingEntry> frmEditS3p1::InitialHeadings() const {
    return Headings();
}

WorksheetWindow::RecordSource frmEditS3p1::Query() const {
    // The parameters fill the question marks in order: six total lines, then 24 for the
    // comparison. Another entry in kTotalLines needs another mark in the query.
    SqlParams params;
    for (int total : kTotalLines)
        params.push_back(Currency::fromWhole(total));
    params.push_back(Currency::fromWhole(kFirstTotalsLine));
    return {QStringLiteral("SELECT * FROM S3p1 WHERE LineNum NOT IN (?, ?, ?, ?, ?, ?) AND "
                           "LineNum < ? ORDER BY LineNum"),
            params};
}

// For an entry line, "Col_3" matches at grid column 5 (5 - 2 = 3) and returns "3" and "Title XIX".
// Total lines and other fields, the CCN among them, give no caption.
std::optional<ColumnCaption> frmEditS3p1::TypedCell(const Currency& line, const QString& field) {
    if (IsTotalLine(line))
        return std::nullopt;
    const QList<HeadingEntry> headings = Headings();
    // Grid column c shows Col_(c - 2).
    for (int col = kTitleV; col <= kOther; ++col)
        if (field.compare(QStringLiteral("Col_%1").arg(col - kCcn), Qt::CaseInsensitive) == 0)
            return ColumnCaption{headings[col].HeadingNumber, headings[col].HeadingText};
    return std::nullopt;
}

void frmEditS3p1::FormatColumns() {
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnLocked(kText, true);
    grd->SetColumnLocked(kCcn, true);
    if (grd->ColumnCount() > kTotal)
        grd->SetColumnVisible(kTotal, false);
    grd->SetColumnWidth(kLine, 650);
    grd->SetColumnWidth(kText, 7500);
    grd->SetColumnWordWrap(kText, true);
    grd->SetRowHeight(260);
    grd->SetHeadLines(2);
    for (int col = kCcn; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, 1000);
}

void frmEditS3p1::AfterSetGrd() {
    grd->SetCurrentColumn(kCcn);
}

void frmEditS3p1::BeforeColUpdate(BeforeColUpdateArgs& args) {
    // A count beyond the column's range passes here; the row's save refuses it.
    if (args.col >= kTitleV && args.col <= kOther)
        CheckNumericCell(args, 0);
}
