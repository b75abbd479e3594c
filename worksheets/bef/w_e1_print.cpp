#include "worksheets/bef/w_e1.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_ef_common.h"

namespace {
// The columns are laid out by position: the description fills 8 to 110, the date starts at 113 and
// the amount takes 126 to 138. Widening one means moving those to its right.
constexpr int kDescriptionColumn = 8;
constexpr int kDescriptionWidth = 103;
constexpr int kDateColumn = 113;
constexpr int kAmountColumn = 126;
constexpr int kAmountWidth = 13;

QString Centered(const QString& text, int width) {
    return CenterText(text, static_cast<int16_t>(width)).toText();
}

void PrintHeadingsE1(PrintFile& file, int fileNo) {
    PrintCentered(fileNo, QStringLiteral("Analysis of Payments to the Federally Qualified Health "
                                         "Center for Services Rendered"));
    file.printLine();
    file.printLineOf({{1, QStringLiteral("Line")},
                      {kDescriptionColumn, QStringLiteral("DESCRIPTION")},
                      {kDateColumn, Centered(QStringLiteral("Mo/Dy/Year"), 11)},
                      {kAmountColumn, Centered(QStringLiteral("Amount"), kAmountWidth)}});
    file.printLineOf({{1, QStringLiteral(" #")},
                      {kDateColumn, Centered(QStringLiteral("1"), 11)},
                      {kAmountColumn, Centered(QStringLiteral("2"), kAmountWidth)}});
}

// The date as typed, printed mm/dd/yyyy; a text that reads as no date prints as it is.
QString PrintedDate(const FieldValue& value) {
    // The column is plain text of up to 10 characters, so it can hold something other than a date.
    // That limit also lets a text printed as typed fit the 10 places of the date column.
    const QString text = NzText(value);
    if (text.isEmpty())
        return text;
    const std::optional<double> date = DateOfValue(text);
    if (!date)
        return text;
    return FromDateValue(*date).date().toString(QStringLiteral("MM/dd/yyyy"));
}

// These are the four lines CalcWorksheetE1 writes; a total added there needs an entry here to get
// its rule and blank line.
bool IsTotalLine(const Currency& line) {
    for (const char* total : {"3.99", "4", "5.99", "7"})
        if (line == LineNumber(total))
            return true;
    return false;
}
} // namespace

void PrintWorksheetE1(int fileNo) {
    PrintRoutineOutput output(fileNo, QStringLiteral("E1.prt"));
    PrintFile& file = output.file();
    SetPortraitLayout();
    const bool contractorHeading = PeriodEndsOnOrAfter(kDemonstrationLines);
    int page = 0;
    // Starts above the page length so that the first row opens the first page. A table without
    // rows prints no heading.
    int lines = 999;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM E1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        // Tested once per row, before anything of it is printed, so a total stays on one page with
        // its rule and blank line.
        if (lines > gLinesPerPage) {
            // Uses the number held by output, because fileNo names no open file when the routine
            // prints into its own.
            PrintPageHeader(output.fileNo(), QStringLiteral("E-1"), page, lines);
            PrintHeadingsE1(file, output.fileNo());
            lines += 5;
        }
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        const QString number = FormatAmountField(line, 6);
        const bool total = IsTotalLine(line);
        if (total) {
            file.printLineAt(kAmountColumn, QString(kAmountWidth, u'-'));
            ++lines;
        }
        if (line == LineNumber("8") && contractorHeading) {
            // "Contractor No." is 14 characters long and runs from 113 to 126, past the start of
            // the amount column, hence the separate position 130 for the last heading.
            file.printLineOf({{kDescriptionColumn, QStringLiteral("Name of Contractor")},
                              {kDateColumn, QStringLiteral("Contractor No.")},
                              {130, QStringLiteral("NPR Date")}});
            file.printLine(number);
            lines += 2;
        } else {
            file.printLineOf(
                {{1, number},
                 {kDescriptionColumn,
                  AlignLeft(rs.Field(QStringLiteral("Description")), kDescriptionWidth)},
                 {kDateColumn, AlignRight(PrintedDate(rs.Field(QStringLiteral("Date"))), 10)},
                 {kAmountColumn,
                  FormatWholeAmount(rs.Field(QStringLiteral("Amount")), kAmountWidth)}});
            ++lines;
        }
        if (total) {
            file.printLine();
            ++lines;
        }
    }
    output.finish(0);
}
