/*
 * Prints the rows of table A2 in line order, as a landscape report written to A2.prt. A running
 * line count decides the page breaks: once it passes gLinesPerPage, the page header and column
 * headings go out before the next row. Headings and rows use the same fixed column positions, so a
 * column has to be moved in both places. With no rows in the table no heading is printed, but the
 * output is still finished.
 */
#include "worksheets/a/w_a2.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {

// The heading underline, the rule above the total and the amounts share these two values and so
// stay aligned: 13 characters from 82 end at 94, clear of the next column at 97.
constexpr int kAmountColumn = 82;
constexpr int kAmountWidth = 13;
const Currency kTotalLine = kTotalLineA2;

void PrintHeadingsA2(PrintFile& file) {
    file.printLine(QStringLiteral("Adjustments To Expenses"));
    file.printLine();
    file.printLine();
    file.printLineOf({{35, QStringLiteral("Description")},
                      {75, QStringLiteral("Basis")},
                      {86, QStringLiteral("Amount")},
                      {111, QStringLiteral("Cost Center")},
                      {138, QStringLiteral("Line No")}});
    file.printLineOf({{77, QStringLiteral("1")},
                      {88, QStringLiteral("2")},
                      {116, QStringLiteral("3")},
                      {141, QStringLiteral("4")}});
    file.printLineOf({{8, QString(65, u'_')},
                      {75, QString(5, u'_')},
                      {kAmountColumn, QString(kAmountWidth, u'_')},
                      {97, QString(40, u'_')},
                      {139, QString(5, u'_')}});
}

} // namespace

void PrintWorksheetA2(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("A2.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    int page = 0;
    int lines = 999; // the first row starts a page
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A2 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (lines > gLinesPerPage) {
            PrintPageHeader(output.fileNo(), QStringLiteral("A-2"), page, lines);
            PrintHeadingsA2(file);
            lines += 7;
        }
        const FieldValue line = rs.Field(QStringLiteral("LineNum"));
        if (line.toCurrency() == kTotalLine)
            file.printLineAt(kAmountColumn, QString(kAmountWidth, u'_'));
        // The Col_4 field, 13 wide from 131, ends at 143, as do the five underscores that start at
        // 139 in the headings.
        file.printLineOf(
            {{1, FormatAmountField(line, 5)},
             {8, NzText(rs.Field(QStringLiteral("Description")))},
             {75, NzText(rs.Field(QStringLiteral("Col_1")))},
             {kAmountColumn, FormatWholeAmount(rs.Field(QStringLiteral("Col_2")), kAmountWidth)},
             {97, NzText(rs.Field(QStringLiteral("Col_3")))},
             {131, FormatAmountField(rs.Field(QStringLiteral("Col_4")), 13)}});
        ++lines;
    }
    output.finish(2);
}
