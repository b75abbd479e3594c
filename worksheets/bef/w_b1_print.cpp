/*
 * Prints table B1 as one row per line, with two amount columns or, in a later period, four. The
 * layout and page header come first, then the column headings, then the lines in number order. The
 * period is tested once, and that result governs both headings and amounts, so the two always
 * match.
 */
#include "worksheets/bef/w_b1.h"

#include "platform/db/database.h"
#include "platform/grid/number_format.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"

#include <vector>

namespace {

constexpr int kAmountWidth = 13;
// The columns start 15 apart and are 13 wide, so two blanks separate them: the first fills 100 to
// 112, the next begins at 115.
constexpr int kAmountAt[] = {100, 115, 130, 145};

// The number format of a line: six decimals for the ratios, cents for the cost per unit.
QString PatternOfLine(const Currency& line) {
    if (line == Currency::fromWhole(2) || line == Currency::fromWhole(8))
        return QStringLiteral("#,##0.000000");
    if (line == Currency::fromWhole(12))
        return QStringLiteral("#,##0.00");
    return QStringLiteral("#,##0");
}

// The heading rows; the parts for columns 2.01 and 2.02 only in a later period.
struct HeadingItem {
    int column;
    const char16_t* text;
    bool laterOnly;
};
const std::vector<std::vector<HeadingItem>> kHeadingRows{
    {{147, u"Monoclonal", true}},
    {{101, u"Pneumococcal", false},
     {119, u"Influenza", false},
     {134, u"COVID-19", true},
     {148, u"Antibody", true}},
    {{103, u"Vaccines", false},
     {119, u"Vaccines", false},
     {134, u"Vaccines", true},
     {148, u"Vaccines", true}},
    {{108, u"1", false}, {123, u"2", false}, {136, u"2.01", true}, {150, u"2.02", true}},
};

void PrintHeadings(PrintFile& file, bool later) {
    file.printLine();
    file.printLine();
    for (const std::vector<HeadingItem>& row : kHeadingRows) {
        // A row ends its line only if something was printed in it. The first row holds a single
        // item for later periods, so in an earlier period it takes up no line at all.
        bool printed = false;
        for (const HeadingItem& item : row)
            if (later || !item.laterOnly) {
                file.printAt(item.column, QStringView(item.text));
                printed = true;
            }
        if (printed)
            file.endLine();
    }
    // The rule of underscores has the width of the amounts and starts where they do.
    const int columns = later ? 4 : 2;
    for (int k = 0; k < columns; ++k)
        file.printAt(kAmountAt[k], QString(kAmountWidth, u'_'));
    file.endLine();
}

} // namespace

void PrintWorksheetB1(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("B1.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    int page = 0;
    int lines = 0;
    PrintPageHeader(output.fileNo(), QStringLiteral("B-1"), page, lines);
    const bool later = IsLaterPeriodB1();
    PrintHeadings(file, later);
    const int columns = later ? 4 : 2;
    // Fields are read by name, so the order of the columns in the table does not matter.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM B1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const FieldValue line = rs.Field(QStringLiteral("LineNum"));
        file.printAt(1, FormatAmountField(line, 5));
        // A long text puts its full lines at column 8 and finishes on the amounts' line.
        QString description = NzText(rs.Field(QStringLiteral("Description")));
        int wrapped = 0;
        // A width of 91 from column 8 ends at column 98, just clear of the first amount at 100.
        file.printAt(8, PrintWrappedLines(output.fileNo(), 8, description, 91, wrapped));
        const QString pattern = PatternOfLine(line.toCurrency());
        // Stops at the period's columns, so amounts stored in columns 2.01 and 2.02 are not
        // printed for an earlier period.
        for (int k = 0; k < columns; ++k)
            file.printAt(
                kAmountAt[k],
                AlignRight(FormatNumber(rs.Field(kAmountColumnsB1[k]), pattern), kAmountWidth));
        file.endLine();
    }
    output.finish(2);
}
