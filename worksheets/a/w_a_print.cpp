/*
 * Prints worksheet A from its stored rows in line order, one printed line per row with the seven
 * amounts beside the name. PrintWorksheetA drives the loop: it starts pages, puts a group heading
 * or a row of rules before the rows that need one, and leaves the row itself to PrintDetailLineA.
 * The helpers do not report how many lines they print, so the loop adds them to its own count,
 * which decides the page breaks.
 */
#include "worksheets/a/w_a_print.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/a/w_a.h"

#include <array>

namespace {
// Start columns 15 apart with fields 13 wide leave two blanks between amounts; the last field ends
// at column 158.
constexpr std::array<int, 7> kAmountColumns{56, 71, 86, 101, 116, 131, 146};
constexpr int kAmountWidth = 13;
constexpr int kNameColumn = 14;

struct GroupHeading {
    int line;
    const char* text;
};
constexpr std::array<GroupHeading, 5> kGroupHeadings{{
    {1, "GENERAL SERVICE COST CENTERS"},
    {23, "DIRECT CARE COST CENTERS"},
    {47, "REIMBURSABLE PASS THROUGH COSTS"},
    {60, "OTHER FQHC SERVICES"},
    {77, "NONREIMBURSABLE COST CENTERS"},
}};

void PrintAmountRules(PrintFile& file) {
    for (int column : kAmountColumns)
        file.printAt(column, QString(kAmountWidth, u'_'));
    file.endLine();
}

void PrintHeadingsA(PrintFile& file) {
    file.printLine(QStringLiteral("Reclassification and Adjustment of Trial Balance of Expenses"));
    file.printLine();
    file.printLine();
    file.printLineOf({{103, "Reclassi-"}, {117, "Reclassified"}, {151, "Net"}});
    file.printLineOf({{26, "Cost Center"},
                      {59, "Salaries"},
                      {75, "Other"},
                      {90, "Total"},
                      {103, "fications"},
                      {116, "Trial Balance"},
                      {132, "Adjustments"},
                      {149, "Expenses"}});
    file.printLineOf(
        {{62, "1"}, {77, "2"}, {92, "3"}, {107, "4"}, {122, "5"}, {137, "6"}, {152, "7"}});
    // No line end here: PrintAmountRules continues the same printed line and ends it.
    file.printAt(kNameColumn, QString(40, u'_'));
    PrintAmountRules(file);
}

const char* GroupHeadingBefore(const Currency& line) {
    if (line.fractionTicks() != 0)
        return nullptr;
    for (const GroupHeading& heading : kGroupHeadings)
        if (line.wholePart() == heading.line)
            return heading.text;
    return nullptr;
}

void PrintDetailLineA(PrintFile& file, const Recordset& row) {
    file.printAt(1, FormatAmountField(row.Field(QStringLiteral("LineNum")), 6));
    file.printAt(kNameColumn, NzText(row.Field(QStringLiteral("CostCenter"))));
    for (int col = 1; col <= 7; ++col)
        file.printAt(kAmountColumns[col - 1],
                     FormatWholeAmount(row.Field(QStringLiteral("Col_%1").arg(col)), kAmountWidth));
    file.endLine();
}
} // namespace

void PrintWorksheetA(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("A.prt"));
    PrintFile& file = output.file();
    int page = 0;
    SetLandscapeLayout();
    // Far above a usual page length, so that the first row starts a page; with no rows, no page
    // header is printed.
    int lines = 999;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // A row adds at most three lines, so a page ends while five are still free.
        if (lines + 5 > gLinesPerPage) {
            PrintPageHeader(output.fileNo(), QStringLiteral("A"), page, lines);
            PrintHeadingsA(file);
            // The seven lines PrintHeadingsA prints; a heading line added there must be counted
            // here too.
            lines += 7;
        }
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        if (const char* heading = GroupHeadingBefore(line)) {
            file.printLine();
            file.printLineAt(kNameColumn, QString::fromLatin1(heading));
            lines += 2;
        } else if (IsTotalLineA(line)) {
            PrintAmountRules(file);
            ++lines;
        }
        PrintDetailLineA(file, rs);
        ++lines;
    }
    output.finish(2);
}
