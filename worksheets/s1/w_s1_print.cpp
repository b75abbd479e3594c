// The prints of S-1 Part I and of one S-1 Part II report, on landscape pages.

#include "worksheets/s1/w_s1.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

// The line number is printed from column 1 with 6 passed as its width, so text starting at 8 stays
// clear of it.
constexpr int kTextColumn = 8;
constexpr int kCellWidth = 13;

QString Cell(const Recordset& row, int col) {
    return NzText(row.Field(QStringLiteral("Col_%1").arg(col)));
}

// Cells from..to, each left-aligned in 13, one after the other from the column.
void PrintCellsFrom(PrintFile& file, int column, const Recordset& row, int from, int to) {
    // The column advances with the cell: from 110, cells 2 to 6 land at 110, 123, 136, 149 and
    // 162.
    for (int col = from; col <= to; ++col, column += kCellWidth)
        file.printAt(column, AlignLeft(Cell(row, col), kCellWidth));
}

// An empty list prints a blank line, which counts as one printed line like the others.
void PrintHeadingLine(PrintFile& file, std::initializer_list<PrintFile::Placed> items) {
    if (items.size() == 0)
        file.printLine();
    else
        file.printLineOf(items);
}

// ---- Part I -----------------------------------------------------------------------------

int PrintHeadingsS1p1(PrintFile& file, const Currency& line) {
    if (line.fractionTicks() != 0)
        return 0;
    // Each case returns the number of PrintHeadingLine calls it makes, the blank one included. The
    // caller adds it to the lines used on the page, so a heading line added or removed must change
    // the return value as well.
    switch (line.wholePart()) {
    case 1:
        PrintHeadingLine(file, {{125, "Provider"}, {153, "Date"}, {165, "Type of"}});
        PrintHeadingLine(file, {{128, "CCN"}, {140, "CBSA"}, {151, "Certified"}, {165, "control"}});
        PrintHeadingLine(file, {{106, "1"}, {129, "2"}, {142, "3"}, {155, "4"}, {168, "5"}});
        return 3;
    case 13:
        PrintHeadingLine(file, {});
        PrintHeadingLine(file, {{127, "Date"}, {140, "Date"}});
        PrintHeadingLine(file, {{105, "Y/N"}, {125, "Requested"}, {138, "Approved"}});
        PrintHeadingLine(file, {{106, "1"}, {129, "2"}, {142, "3"}});
        return 4;
    case 14:
        PrintHeadingLine(file, {});
        PrintHeadingLine(file, {{153, "Date"}, {166, "Date"}});
        PrintHeadingLine(file, {{101, "Site Name"},
                                {128, "CCN"},
                                {140, "CBSA"},
                                {150, "Requested"},
                                {165, "Approved"}});
        PrintHeadingLine(file, {{106, "1"}, {129, "2"}, {142, "3"}, {155, "4"}, {168, "5"}});
        return 4;
    case 21:
        PrintHeadingLine(file, {});
        PrintHeadingLine(file, {{102, "Premiums"}, {124, "Paid Losses"}, {136, "Self Insured"}});
        PrintHeadingLine(file, {{106, "1"}, {129, "2"}, {142, "3"}});
        return 3;
    default:
        return 0;
    }
}

// Whole lines whose question goes through PrintWrappedLines; other descriptions are set in one
// field of 75.
bool HasWrappedTextS1p1(int line) {
    return line == 5 || line == 9 || line == 15 || line == 16 || line == 17 ||
           (line >= 18 && line <= 28);
}

QString TwoDecimals(const Currency& line) {
    // Dividing by the ticks of one hundredth gives the digits after the point, padded to two:
    // 14.03 gives "03", not "3".
    return QStringLiteral("%1").arg(line.fractionTicks() / (Currency::kScale / 100), 2, 10,
                                    QChar(u'0'));
}

// The text at column 8; wrapped pieces of a long question go on lines of their own first.
QString RowTextS1p1(int fileNo, const Recordset& row, const Currency& line, int& lines) {
    const int whole = static_cast<int>(line.wholePart());
    // Site lines show their number in place of the stored description: 14.02 prints as
    // "Consolidated Provider 02".
    if (line.fractionTicks() != 0 && whole == 14)
        return QStringLiteral("Consolidated Provider ") + TwoDecimals(line);
    if (line.fractionTicks() != 0 && whole == 17)
        return QStringLiteral("Grant Award ") + TwoDecimals(line);
    QString description = NzText(row.Field(QStringLiteral("Description")));
    // The pieces printed ahead are added to lines through the reference, and the last piece is
    // returned for the row that carries the line number and the cells.
    if (line.fractionTicks() == 0 && HasWrappedTextS1p1(whole))
        return PrintWrappedLines(fileNo, kTextColumn, description, 75, lines);
    return AlignLeft(description, 75);
}

// ---- Part II ----------------------------------------------------------------------------

int PrintHeadingsS1p2(PrintFile& file, const Currency& line) {
    if (line.fractionTicks() != 0)
        return 0;
    switch (line.wholePart()) {
    case 1:
        PrintHeadingLine(
            file, {{115, "Date"}, {126, "Type of"}, {141, "Date"}, {155, "V/I"}, {165, "Date of"}});
        PrintHeadingLine(file, {{87, "Site Name"},
                                {112, "Certified"},
                                {126, "Control"},
                                {137, "Decertified"},
                                {153, "Decert."},
                                {167, "CHOW"}});
        PrintHeadingLine(file,
                         {{91, "1"}, {117, "2"}, {130, "3"}, {143, "4"}, {156, "5"}, {169, "6"}});
        return 3;
    case 4:
        PrintHeadingLine(file, {});
        PrintHeadingLine(file, {{143, "1"}, {156, "2"}, {169, "3"}});
        return 2;
    case 10:
        PrintHeadingLine(file, {});
        PrintHeadingLine(file, {{138, "Premiums"}, {150, "Paid Losses"}, {162, "Self Insured"}});
        PrintHeadingLine(file, {{143, "1"}, {156, "2"}, {169, "3"}});
        return 3;
    default:
        return 0;
    }
}

void PrintRowS1p2(int fileNo, PrintFile& file, const Recordset& row, const Currency& line,
                  int& lines) {
    const bool subLine = line.fractionTicks() != 0;
    // A sub-line counts as 0 so that it takes the general form below; 2.01 must not print as a
    // street address.
    const int whole = subLine ? 0 : static_cast<int>(line.wholePart());
    if (whole < 1 || whole > 3) {
        QString rest;
        if (!(subLine && line.wholePart() == 6)) {
            QString description = NzText(row.Field(QStringLiteral("Description")));
            // This has to run before the line number is placed, or the number would stand beside
            // the first wrapped piece instead of the last. Text of 126 from column 8 ends at 133,
            // short of the cells at 136.
            rest = PrintWrappedLines(fileNo, kTextColumn, description, 126, lines);
        }
        file.printAt(1, FormatAmountField(line, 6));
        if (!rest.isEmpty())
            file.printAt(kTextColumn, rest);
        PrintCellsFrom(file, 136, row, 1, 3);
        return;
    }
    file.printAt(1, FormatAmountField(line, 6));
    switch (whole) {
    case 1:
        file.printAt(kTextColumn, QStringLiteral("Site Name: "));
        // Cell 1 is the wide one here, so the remaining five start at 110 and end with the last
        // cell at 162, as in the other rows.
        file.printAt(20, AlignLeft(Cell(row, 1), 36));
        PrintCellsFrom(file, 110, row, 2, 6);
        return;
    case 2:
        file.printAt(kTextColumn, QStringLiteral("Street: "));
        file.printAt(20, AlignLeft(Cell(row, 1), 36) + QStringLiteral(" P. O. Box: "));
        file.printAt(69, AlignLeft(Cell(row, 2), kCellWidth));
        return;
    case 3:
        file.printAt(kTextColumn, QStringLiteral("City: "));
        file.printAt(20, AlignLeft(Cell(row, 1), 36) + QStringLiteral(" State: "));
        file.printAt(69, AlignLeft(Cell(row, 2), 2) + QStringLiteral(" Zip Code: ") +
                             AlignLeft(Cell(row, 3), kCellWidth) + QStringLiteral(" County: ") +
                             AlignLeft(Cell(row, 4), 36));
        return;
    default:
        return;
    }
}

// The name and CCN of the site on every page of its report; a report whose site line is
// missing prints its pages without them.
void PrintSiteHeading(int fileNo, const QString& item, int& lines) {
    const int site = SiteReportOfCode(item) + 1;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_1, Col_2 FROM S1p1 WHERE LineNum = ?"), {S1Line(14, site)});
    if (rs.Eof())
        return;
    PrintCentered(fileNo, NzText(rs.Field(0)));
    PrintCentered(fileNo, QStringLiteral("CCN: ") + NzText(rs.Field(1)));
    // Counted only when the two lines were printed; the early return leaves the count as it was.
    lines += 2;
}

} // namespace

// Rows come in line order. Each one first gets a new page if needed, then the heading of its line,
// then any wrapped pieces, and last its own printed line; lines is raised at each of these steps
// to keep the page count true.
void PrintWorksheetS1p1(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("S1p1.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    // A count beyond the page length makes the first row start page one through the same test as
    // later pages.
    int lines = 999;
    int page = 0;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S1p1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Leaves room for the longest heading, four lines, and the row under it, so that a heading
        // is not parted from its first row.
        if (lines + 5 > gLinesPerPage)
            PrintPageHeader(output.fileNo(), QStringLiteral("S-1 Part I"), page, lines);
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        lines += PrintHeadingsS1p1(file, line);
        // Fetched before anything of this row is placed, because the call may print whole lines of
        // its own.
        const QString text = RowTextS1p1(output.fileNo(), rs, line, lines);
        file.printAt(1, FormatAmountField(line, 6));
        file.printAt(kTextColumn, text);
        // The first cell takes 36 columns, 86 to 121, and the narrow cells follow from 123.
        file.printAt(86, AlignLeft(Cell(rs, 1), 36));
        PrintCellsFrom(file, 123, rs, 2, 5);
        file.endLine();
        ++lines;
        DoEvents();
    }
    output.finish(2);
}

void PrintWorksheetS1p2(const QString& item, int fileNumber) {
    // The code serves as both table name and print file name, so it is checked before either is
    // opened.
    if (!IsSiteReportCode(item))
        throw DbError(QStringLiteral("Not an S-1 Part II report: ") + item);
    PrintRoutineOutput output(fileNumber, item + QStringLiteral(".prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    int lines = 999;
    int page = 0;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY LineNum").arg(Database::QuoteIdentifier(item)));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (lines + 3 > gLinesPerPage) {
            // The last two characters of the code are the report number: S1p2r03 prints as "03".
            PrintPageHeader(output.fileNo(), QStringLiteral("S-1 Part II, Report:") + item.right(2),
                            page, lines);
            // Comes after the page header so that its two lines are added to the new page's count.
            PrintSiteHeading(output.fileNo(), item, lines);
        }
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        lines += PrintHeadingsS1p2(file, line);
        // Adds only the wrapped pieces to lines; the row itself is ended and counted below.
        PrintRowS1p2(output.fileNo(), file, rs, line, lines);
        file.endLine();
        ++lines;
        DoEvents();
    }
    output.finish(2);
}
