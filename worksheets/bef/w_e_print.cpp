/*
 * Prints table E in line order with number, description and amount, starting a new page with
 * headings when the line count passes gLinesPerPage. It shows the stored amounts and calculates
 * nothing.
 */
#include "worksheets/bef/w_e.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"

namespace {
// The amount takes 106 to 118, which leaves 98 places for the description that starts at 8.
constexpr int kAmountColumn = 106;
constexpr int kAmountWidth = 13;

void PrintHeadingsE(PrintFile& file) {
    file.printLine();
    file.printLine();
    file.printLineAt(110, u"Amount");
    file.printLineAt(113, u"1");
    file.printLineAt(kAmountColumn, QString(kAmountWidth, u'_'));
}
} // namespace

void PrintWorksheetE(int fileNo) {
    PrintRoutineOutput output(fileNo, QStringLiteral("E.prt"));
    PrintFile& file = output.file();
    SetPortraitLayout();
    int page = 0;
    // Above the page length, so the first row brings out the first page header.
    int lines = 999;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM E ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (lines > gLinesPerPage) {
            PrintPageHeader(output.fileNo(), QStringLiteral("E"), page, lines);
            PrintHeadingsE(file);
            // The five lines PrintHeadingsE prints; the two have to change together, or pages
            // break at the wrong row.
            lines += 5;
        }
        file.printLineOf(
            {{1, FormatAmountField(rs.Field(QStringLiteral("LineNum")), 5)},
             {8, NzText(rs.Field(QStringLiteral("Description")))},
             {kAmountColumn, FormatWholeAmount(rs.Field(QStringLiteral("Col_1")), kAmountWidth)}});
        ++lines;
    }
    output.finish(2);
}
