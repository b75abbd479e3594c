/*
 * Holds the edit windows of S-3 Part II and Part III, which share a grid layout with two amount
 * columns. In each, three places must agree on which cells are open: the query, the locks set by
 * RowColChange as the pointer moves, and the static TypedCell, which answers without a window.
 * They differ in how an entry is treated: Part II only turns a cleared amount into 0, while Part
 * III converts the entry itself and refuses what it can't convert.
 */
#include "worksheets/s/frm_edit_s3p23.h"

#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "shell/globals.h"
#include "worksheets/s/w_s3_entry.h"

namespace {

constexpr int kWindowWidth = 13860;
// Both grids use these positions, which follow the column order of SELECT *. kTotal is used by
// Part III alone, which hides that column.
enum Column { kLine = 0, kText = 1, kFirst = 2, kSecond = 3, kTotal = 4 };
const QString kFteFormat = QStringLiteral("###,###,##0.00;(###,###,##0.00)");
const Currency kTotalLinePartII = Currency::fromWhole(1);
const Currency kInternsPartII = Currency::fromWhole(15);
const Currency kInternsPartIII = Currency::fromWhole(29);

void FormatEditGrid(DataGrid* grd) {
    grd->SetColumnLocked(kLine, true);
    grd->SetColumnLocked(kText, true);
    grd->SetColumnWidth(kLine, 650);
    grd->SetColumnWidth(kText, 7500);
    grd->SetColumnWordWrap(kText, true);
    grd->SetRowHeight(260);
    grd->SetHeadLines(3);
    for (int col = kFirst; col < grd->ColumnCount(); ++col)
        grd->SetColumnWidth(col, 1200);
}

QList<WorksheetWindow::HeadingEntry> HeadingsS3p2() {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Contract Labor")},
            {QStringLiteral("2"), QStringLiteral("Benefit Cost")}};
}

// Kept apart from HeadingsS3p3 because the caption depends on the line: RowColChange shows it or
// blanks it, and TypedCell returns it.
const WorksheetWindow::HeadingEntry kContractS3p3{QStringLiteral("2"), QStringLiteral("Contract")};

QList<WorksheetWindow::HeadingEntry> HeadingsS3p3() {
    return {{QString(), QStringLiteral("Line #")},
            {QString(), QStringLiteral("Description")},
            {QStringLiteral("1"), QStringLiteral("Staff")},
            {},
            {}};
}

// Grid columns kFirst and kSecond show Col_1 and Col_2.
int AmountColumnOf(const QString& field) {
    // Case is ignored: "col_2" gives grid column 3, since 3 - 1 = 2. Any other field gives -1,
    // which callers must rule out before using it as an index.
    for (int col : {kFirst, kSecond})
        if (field.compare(QStringLiteral("Col_%1").arg(col - 1), Qt::CaseInsensitive) == 0)
            return col;
    return -1;
}

ColumnCaption CaptionOf(const WorksheetWindow::HeadingEntry& heading) {
    return {heading.HeadingNumber, heading.HeadingText};
}

Currency CurrentLineOf(const DataGrid* grd) {
    // Without a current row the answer is -1 rather than 0, because 0 is a real line in Part III,
    // the hours of the work week.
    return grd->CurrentRow() < 0 ? Currency::fromWhole(-1) : grd->ColumnValue(kLine).toCurrency();
}

} // namespace

frmEditS3p2::frmEditS3p2()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS3p2"), QStringLiteral("S3p2")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    SetRowSavedRefreshesThroughFramework(true);
}

QList<WorksheetWindow::HeadingEntry> frmEditS3p2::InitialHeadings() const {
    return HeadingsS3p2();
}

WorksheetWindow::RecordSource frmEditS3p2::Query() const {
    return {QStringLiteral("SELECT * FROM S3p2 WHERE LineNum > ? ORDER BY LineNum"),
            {kTotalLinePartII}};
}

std::optional<ColumnCaption> frmEditS3p2::TypedCell(const Currency& line, const QString& field) {
    const int col = AmountColumnOf(field);
    if (line <= kTotalLinePartII || col < 0 || (col == kFirst && line == kInternsPartII))
        return std::nullopt;
    return CaptionOf(HeadingsS3p2().at(col));
}

void frmEditS3p2::FormatColumns() {
    FormatEditGrid(grd);
}

void frmEditS3p2::AfterSetGrd() {
    grd->SetCurrentColumn(kFirst);
    // Called directly so that the lock is right for the row the window opens on, before the
    // pointer has moved.
    RowColChange();
}

// Interns and residents have no contract labor; their benefit cost is entered.
void frmEditS3p2::RowColChange() {
    grd->SetColumnLocked(kFirst, CurrentLineOf(grd) == kInternsPartII);
}

// A cleared amount is stored as 0, not as Null. A fraction is stored whole by the column,
// and an entry that is no number is refused when the row is written.
void frmEditS3p2::BeforeColUpdate(BeforeColUpdateArgs& args) {
    // A cell that was Null before stays empty; only clearing a stored value gives 0.
    if (NzText(args.newValue).isEmpty() && !args.oldValue.isNull())
        args.newValue = FieldValue(QStringLiteral("0"));
}

frmEditS3p3::frmEditS3p3()
    : WorksheetWindow(Mode::Edit, QStringLiteral("frmEditS3p3"), QStringLiteral("S3p3")) {
    SetSetupMinimumWidth(kWindowWidth);
    SetKeepTopOnScreen(true);
    SetRowSavedRefreshesThroughFramework(true);
}

QList<WorksheetWindow::HeadingEntry> frmEditS3p3::InitialHeadings() const {
    return HeadingsS3p3();
}

std::optional<ColumnCaption> frmEditS3p3::TypedCell(const Currency& line, const QString& field) {
    const int col = AmountColumnOf(field);
    if (col == kFirst)
        return CaptionOf(HeadingsS3p3().at(kFirst));
    if (col == kSecond && line != Currency() && line != kInternsPartIII)
        return CaptionOf(kContractS3p3);
    return std::nullopt;
}

WorksheetWindow::RecordSource frmEditS3p3::Query() const {
    return {QStringLiteral("SELECT * FROM S3p3 ORDER BY LineNum"), {}};
}

void frmEditS3p3::FormatColumns() {
    FormatEditGrid(grd);
    if (grd->ColumnCount() > kTotal)
        grd->SetColumnVisible(kTotal, false);
    // Line numbers too show two decimals.
    for (int col = 0; col < grd->ColumnCount(); ++col)
        grd->SetColumnNumberFormat(col, kFteFormat);
}

void frmEditS3p3::AfterSetGrd() {
    grd->SetCurrentColumn(kFirst);
    RowColChange();
}

void frmEditS3p3::RowColChange() {
    // InitialHeadings gives the description no number; this puts "0" above it.
    SetGridColumnCaption(grd, kText, QStringLiteral("0"), QStringLiteral("Description"));
    if (grd->ColumnCount() <= kSecond)
        return;
    const Currency line = CurrentLineOf(grd);
    if (line == Currency()) {
        // The hours of the work week: only the staff column takes them.
        SetGridColumnCaption(grd, kSecond, QString(), QString());
        grd->SetColumnLocked(kSecond, true);
        return;
    }
    SetGridColumnCaption(grd, kSecond, kContractS3p3.HeadingNumber, kContractS3p3.HeadingText);
    grd->SetColumnLocked(kSecond, line == kInternsPartIII);
}

// The entry is stored in hundredths without a word; one that is no number is refused, so
// the saved value stays.
void frmEditS3p3::BeforeColUpdate(BeforeColUpdateArgs& args) {
    // The line number and description are not amounts and pass unchecked.
    if (args.col < kFirst)
        return;
    const QString typed = args.newValue.isNull() ? QString() : args.newValue.toText();
    if (const std::optional<Currency> value = S3p3EntryValue(typed)) {
        args.newValue = FieldValue(*value);
        return;
    }
    // Reached only by an entry that S3p3EntryValue could not convert; the second check serves to
    // find the message. Its own text is shown only when it is not empty and `places` has come back
    // as -1; otherwise the message is "Overflow."
    FieldValue entry(typed);
    int16_t places = 2;
    QString message = CheckNumericEntry(entry, places);
    if (message.isEmpty() || places != -1)
        message = QStringLiteral("Overflow.");
    MsgBox(message, vb::Critical | vb::OKOnly, QStringLiteral("Entry Error"));
    args.cancel = true;
}
