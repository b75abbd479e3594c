/*
 * Prints the A-1 reclassifications code by code: PrintWorksheetA1 reads the distinct codes,
 * PrintCodeA1 prints the entries and subtotal of one code, and PrintWorksheetTotalA1 closes with
 * the stored total line. One PageState runs through all the codes, so a code continues below the
 * one before it and a new page begins only when the line count passes gLinesPerPage. Subtotals are
 * added up while printing, but the worksheet total is read from the table, so CalcWorksheetA1 has
 * to have run for the two to agree.
 */
#include "worksheets/a/w_a_print.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {
// Rules, entries and totals share these columns so that the amounts line up. A 13-wide amount at
// column 95 ends at 107, clear of the second cost center at 110.
constexpr int kAmountWidth = 13;
constexpr int kIncreaseAmountColumn = 95;
constexpr int kDecreaseAmountColumn = 153;
const Currency kTotalLine = kTotalLineA1;

// Prints seven lines, which PrintCodeA1 adds to the page's count by hand; a line added or removed
// here changes that 7 as well.
void PrintHeadingsA1(PrintFile& file) {
    const QString hyphens(23, u'-');
    file.printLine(QStringLiteral("Reclassifications"));
    file.printLine();
    file.printLine();
    file.printLineAt(52, hyphens + QStringLiteral(" Increase ") + hyphens + QStringLiteral("  ") +
                             hyphens + QStringLiteral(" Decrease ") + hyphens);
    file.printLineOf({{17, "Explanantion of Entry"},
                      {48, "Code"},
                      {64, "Cost Center"},
                      {88, "Line No"},
                      {99, "Amount"},
                      {122, "Cost Center"},
                      {146, "Line No"},
                      {157, "Amount"}});
    file.printLineOf(
        {{50, "1"}, {69, "2"}, {91, "3"}, {101, "4"}, {127, "5"}, {149, "6"}, {159, "7"}});
    file.printLineOf({{8, QString(40, u'_')},
                      {49, "__"},
                      {52, QString(36, u'_')},
                      {89, "_____"},
                      {95, QString(kAmountWidth, u'_')},
                      {110, QString(36, u'_')},
                      {147, "_____"},
                      {153, QString(kAmountWidth, u'_')}});
}

// One entry line: the sequence number and explanation given, the row's own code, cost
// centers and worksheet A lines, and the amounts given.
void PrintEntryLineA1(PrintFile& file, const FieldValue& sequence, const QString& explanation,
                      const Recordset& row, double increase, double decrease) {
    // Both cost centers are laid out in 36 columns to match their rules in the heading, although
    // the table's fields hold up to 40 characters. The first one ends at column 87, just before
    // its line number at 89.
    file.printLineOf({{1, FormatAmountField(sequence, 6)},
                      {8, explanation},
                      {49, NzText(row.Field(QStringLiteral("Col_1")))},
                      {52, AlignLeft(row.Field(QStringLiteral("Col_2")), 36)},
                      {89, FormatAmountField(row.Field(QStringLiteral("Col_3")), 5)},
                      {kIncreaseAmountColumn, FormatWholeAmount(increase, kAmountWidth)},
                      {110, AlignLeft(row.Field(QStringLiteral("Col_5")), 36)},
                      {147, FormatAmountField(row.Field(QStringLiteral("Col_6")), 5)},
                      {kDecreaseAmountColumn, FormatWholeAmount(decrease, kAmountWidth)}});
}

// The caller sets fileNo; page and lines are handed to PrintPageHeader at each new page and carry
// over from one code to the next.
struct PageState {
    int fileNo;
    int page = 0;
    int lines = 999; // the first line printed starts a page
};

// The entries of one reclassification code, numbered from 1, and the code's total line.
void PrintCodeA1(PrintFile& file, PageState& state, const FieldValue& code) {
    const QString codeText = NzText(code).toUpper();
    double increaseTotal = 0;
    double decreaseTotal = 0;
    int sequence = 0;
    // The worksheet's total line is fetched along with the code's entries. It sorts last because
    // every entry lies below it, and its arrival is the signal to print the code's subtotal; its
    // own stored amounts are not used here.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A1 WHERE (Col_1 = ? AND "
                                                    "LineNum < ?) OR LineNum = ? ORDER BY LineNum"),
                                     {code, kTotalLine, kTotalLine});
    for (; !rs.Eof(); rs.MoveNext()) {
        ++sequence;
        const bool totalLine = rs.Field(QStringLiteral("LineNum")).toCurrency() == kTotalLine;
        // Starts from the running totals, which is what the subtotal line prints; an entry
        // replaces them with its own amounts below. Entries of 500 and 250 in column 4 give a
        // subtotal of 750.
        double increase = increaseTotal;
        double decrease = decreaseTotal;
        QString explanation;
        if (totalLine) {
            explanation = QStringLiteral("Total For Code: ") + codeText;
            // The subtotal is numbered 100 like the worksheet's total line, however many entries
            // the code has.
            sequence = 100;
        } else {
            increase = NzNumber(rs.Field(QStringLiteral("Col_4"))).toDouble();
            decrease = NzNumber(rs.Field(QStringLiteral("Col_7"))).toDouble();
            increaseTotal += increase;
            decreaseTotal += decrease;
            explanation = NzText(rs.Field(QStringLiteral("Explanation")));
        }
        // Tested before every line, the subtotal included, so a subtotal may open a new page,
        // which then repeats the headings.
        if (state.lines > gLinesPerPage) {
            PrintPageHeader(state.fileNo, QStringLiteral("A-1"), state.page, state.lines);
            PrintHeadingsA1(file);
            state.lines += 7;
        }
        PrintEntryLineA1(file, FieldValue(static_cast<double>(sequence)), explanation, rs, increase,
                         decrease);
        ++state.lines;
        // A blank line sets this code off from the next one and counts toward the page.
        if (totalLine) {
            file.printLine();
            ++state.lines;
        }
    }
}

// The worksheet's total line under its rules; never a page of its own.
void PrintWorksheetTotalA1(PrintFile& file) {
    file.printLineOf({{kIncreaseAmountColumn, QString(kAmountWidth, u'_')},
                      {kDecreaseAmountColumn, QString(kAmountWidth, u'_')}});
    // The total is taken as stored, not summed again; without a total line only the rules above
    // are printed.
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A1 WHERE LineNum = ?"), {kTotalLine});
    if (rs.Eof())
        return;
    file.printLineOf({{1, FormatAmountField(rs.Field(QStringLiteral("LineNum")), 6)},
                      {8, NzText(rs.Field(QStringLiteral("Explanation")))},
                      {kIncreaseAmountColumn,
                       FormatWholeAmount(rs.Field(QStringLiteral("Col_4")), kAmountWidth)},
                      {kDecreaseAmountColumn,
                       FormatWholeAmount(rs.Field(QStringLiteral("Col_7")), kAmountWidth)}});
}
} // namespace

void PrintWorksheetA1(int fileNumber) {
    // The file reference below is obtained from output, so output has to stay in scope until the
    // last line is printed.
    PrintRoutineOutput output(fileNumber, QStringLiteral("A1.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    // Only fileNo is given; page and lines keep their defaults, so the first entry opens the first
    // page.
    PageState state{output.fileNo()};
    // A line without a code (added but never coded) is not printed; the calculation
    // deletes it.
    Recordset codes = gDB->OpenSnapshot(
        QStringLiteral("SELECT DISTINCT Col_1 FROM A1 WHERE LineNum < ? AND Col_1 IS NOT NULL "
                       "ORDER BY Col_1 COLLATE JETTEXT"),
        {kTotalLine});
    for (; !codes.Eof(); codes.MoveNext())
        PrintCodeA1(file, state, codes.Field(0));
    PrintWorksheetTotalA1(file);
    output.finish(2);
}
