/*
 * Shows the three parts of worksheet S-3 read-only through one window class driven by a table of
 * settings. Each part has a constant Layout with its table code, query, widths, headings and print
 * function, and the small derived classes only hand theirs to the base constructor. The base's
 * overrides then read everything from layout_ when the grid is loaded, formatted or printed. Part
 * III adds its own RowColChange, since its headings depend on the current line.
 */
#include "worksheets/s/frm_view_s3.h"

#include "platform/grid/data_grid.h"
#include "worksheets/s/w_s3.h"

namespace {

constexpr int kWindowWidth = 13860;
constexpr int kFirstAmountColumn = 2;

using H = WorksheetWindow::HeadingEntry;
// These two must stay above the layouts, which copy them while the constants of this file are
// being initialized from top to bottom.
const H kLineHeading{QString(), QStringLiteral("Line #")};
const H kTextHeading{QString(), QStringLiteral("Description")};

// The values follow the member order of Layout: code, query, width of the amount columns, heading
// lines, headings and print function. The headings in turn follow the column order of the table,
// as the query selects every column.
const frmViewS3::Layout kS3p1Layout{"S3p1",
                                    "SELECT * FROM S3p1 WHERE LineNum > 0 ORDER BY LineNum",
                                    1000,
                                    2,
                                    {kLineHeading,
                                     kTextHeading,
                                     {QStringLiteral("0"), QStringLiteral("CCN")},
                                     {QStringLiteral("1"), QStringLiteral("Title V")},
                                     {QStringLiteral("2"), QStringLiteral("Title XVIII")},
                                     {QStringLiteral("3"), QStringLiteral("Title XIX")},
                                     {QStringLiteral("4"), QStringLiteral("Other")},
                                     {QStringLiteral("5"), QStringLiteral("Total")}},
                                    PrintWorksheetS3p1};

const frmViewS3::Layout kS3p2Layout{"S3p2",
                                    "SELECT * FROM S3p2 WHERE LineNum > 0 ORDER BY LineNum",
                                    1200,
                                    3,
                                    {kLineHeading,
                                     kTextHeading,
                                     {QStringLiteral("1"), QStringLiteral("Contract Labor")},
                                     {QStringLiteral("2"), QStringLiteral("Benefit Cost")}},
                                    PrintWorksheetS3p2};

const frmViewS3::Layout kS3p3Layout{"S3p3",
                                    "SELECT * FROM S3p3 ORDER BY LineNum",
                                    1000,
                                    2,
                                    {kLineHeading,
                                     kTextHeading,
                                     {QStringLiteral("1"), QStringLiteral("Staff")},
                                     {QStringLiteral("2"), QStringLiteral("Contract")},
                                     {QStringLiteral("3"), QStringLiteral("Total")}},
                                    PrintWorksheetS3p3};

} // namespace

// The code gives both the window name and the table name: S3p1 makes frmViewS3p1 on S3p1. Only a
// reference to the layout is kept, so it must outlive the window; the constants above do, a
// temporary would not.
frmViewS3::frmViewS3(const Layout& layout)
    : WorksheetWindow(Mode::View, QStringLiteral("frmView") + QLatin1String(layout.code),
                      QLatin1String(layout.code)),
      layout_(layout) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
}

QList<WorksheetWindow::HeadingEntry> frmViewS3::InitialHeadings() const {
    return layout_.headings;
}

WorksheetWindow::RecordSource frmViewS3::Query() const {
    return {QLatin1String(layout_.query), {}};
}

void frmViewS3::FormatColumns() {
    grd->SetRowHeight(260);
    grd->SetHeadLines(layout_.headLines);
    // The number of amount columns differs from part to part, so they share one width, and only
    // the line number and description are set singly.
    for (int col = kFirstAmountColumn; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, layout_.otherWidth);
    SetColumnWidths({650, 7500});
    grd->SetColumnWordWrap(1, true);
}

void frmViewS3::AfterSetGrd() {
    grd->SetCurrentColumn(kFirstAmountColumn);
    // The call is virtual: for Part III it reaches that class's own version, so the headings
    // already suit the first row after loading.
    RowColChange();
}

void frmViewS3::PrintWorksheet() {
    layout_.print(0);
}

frmViewS3p1::frmViewS3p1() : frmViewS3(kS3p1Layout) {}

frmViewS3p2::frmViewS3p2() : frmViewS3(kS3p2Layout) {}

frmViewS3p3::frmViewS3p3() : frmViewS3(kS3p3Layout) {}

void frmViewS3p3::RowColChange() {
    SetGridColumnCaption(grd, 1, QStringLiteral("0"), QStringLiteral("Description"));
    if (grd->CurrentRow() < 0 || grd->ColumnCount() < 5)
        return;
    if (grd->ColumnValue(0).toCurrency() == Currency()) {
        SetGridColumnCaption(grd, 3, QString(), QString());
        SetGridColumnCaption(grd, 4, QString(), QString());
        return;
    }
    SetGridColumnCaption(grd, 3, QStringLiteral("2"), QStringLiteral("Contract"));
    SetGridColumnCaption(grd, 4, QStringLiteral("3"), QStringLiteral("Total"));
}
