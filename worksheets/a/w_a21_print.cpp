/*
 * Prints both parts of worksheet A-2-1 and the legend of relationship symbols as one continuous
 * report. PrintWorksheetA21 passes a single PrintState through PrintPartI, PrintPartII and
 * PrintSymbolLegend, so each section starts where the one before it stopped on the page. The line
 * count is kept by hand: whatever a routine prints before a later page test has to be added to
 * state.lines, or the page breaks drift. The amounts are printed as stored, so the net adjustments
 * and totals depend on an earlier CalcWorksheetA21p1.
 */
#include "worksheets/a/w_a21.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/a/w_a_family_lines.h"

#include <cmath>

namespace {

constexpr int kAmountWidth = 13;
constexpr int kPercentWidth = 3;
const Currency kTotalsLine = kTotalLineA21p1;
const QString kTitle = QStringLiteral("A-2-1");

const QString kPartINote = QStringLiteral(
    "Positive amounts increase cost and negative amounts decrease cost. For related "
    "organization or home office cost which have not been posted to Worksheet A, columns 1 "
    "and/or 2, the amount allowable should be indicated in column 4 of this part.");
const QString kPartIIAuthority = QStringLiteral(
    "The Secretary, by virtue of the authority granted under section 1814(b)(1) of the Social "
    "Security Act, requires that you furnish the information requested on Part II of the "
    "worksheet");
const QString kPartIIPurpose = QStringLiteral(
    "This information is used by the Centers for Medicare and Medicaid Services and its "
    "contractors in determining that the costs applicable to services, facilities, and "
    "supplies furnished by organizations related to you by common ownership or control, "
    "represent reasonable costs as determined under section 1861 of the Social Security Act. "
    "If you do not provide all or any part of the requested information, the cost report is "
    "considered incomplete and not acceptable for purposes of claiming reimbursement under "
    "title XVIII.");

// Holds a reference to the print file, so it must not outlive the PrintRoutineOutput the file came
// from. The text lines go through file, while page headers and wrapped paragraphs are addressed by
// fileNo.
struct PrintState {
    PrintFile& file;
    int fileNo;
    int page = 0;
    int lines = 999; // the first row starts a page
};

// Fourteen columns, so a heading placed at 99 ends at 112 and stays clear of the one at 114.
QString Centered(const char* text) {
    return CenterText(QString::fromLatin1(text), 14).toText();
}

// Prints nine lines, the number PrintPartI adds to the page count after calling it.
void PrintPartIHeading(PrintFile& file) {
    file.printLine();
    file.printLine(QStringLiteral("Part I - Costs incurred and adjustments required as result of "
                                  "transactions with related organizations or claimed home "
                                  "office costs"));
    file.printLine();
    file.printLine();
    file.printLineOf({{99, Centered("Amount of")}, {114, Centered("Amount includ.")}});
    file.printLineOf(
        {{99, Centered("Allowable")}, {114, Centered("in Wkst. A")}, {134, QStringLiteral("Net")}});
    file.printLineOf({{7, QStringLiteral("Line No")},
                      {29, QStringLiteral("Cost Center")},
                      {70, QStringLiteral("Expense Items")},
                      {99, Centered("Cost")},
                      {114, Centered("Column 5")},
                      {131, QStringLiteral("Adjustment")}});
    file.printLineOf({{10, QStringLiteral("1")},
                      {34, QStringLiteral("2")},
                      {76, QStringLiteral("3")},
                      {105, QStringLiteral("4")},
                      {120, QStringLiteral("5")},
                      {135, QStringLiteral("6")}});
    file.printLineOf({{8, QString(5, u'_')},
                      {15, QString(40, u'_')},
                      {57, QString(40, u'_')},
                      {99, QString(kAmountWidth, u'_')},
                      {114, QString(kAmountWidth, u'_')},
                      {129, QString(kAmountWidth, u'_')}});
}

void PrintPartI(PrintState& state) {
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A21p1 ORDER BY LineNum"));
    bool heading = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (state.lines > gLinesPerPage) {
            PrintPageHeader(state.fileNo, kTitle, state.page, state.lines);
            heading = true;
        }
        if (heading) {
            PrintPartIHeading(state.file);
            state.lines += 9;
            heading = false;
        }
        const FieldValue line = rs.Field(QStringLiteral("LineNum"));
        // The totals row gets a rule above its three amounts. The rule is counted but not tested
        // against the page length, so it stays on the same page as the totals.
        if (line.toCurrency() == kTotalsLine) {
            const QString rule(kAmountWidth, u'_');
            state.file.printLineOf({{99, rule}, {114, rule}, {129, rule}});
            ++state.lines;
        }
        state.file.printLineOf(
            {{1, FormatAmountField(line, 5)},
             {8, FormatAmountField(rs.Field(QStringLiteral("Col_1")), 5)},
             {15, NzText(rs.Field(QStringLiteral("Col_2")))},
             {57, NzText(rs.Field(QStringLiteral("Col_3")))},
             {99, FormatWholeAmount(rs.Field(QStringLiteral("Col_4")), kAmountWidth)},
             {114, FormatWholeAmount(rs.Field(QStringLiteral("Col_5")), kAmountWidth)},
             {129, FormatWholeAmount(rs.Field(QStringLiteral("Col_6")), kAmountWidth)}});
        ++state.lines;
    }
    // The note follows the last row without a page test of its own. Its height depends on
    // gLineWidth, so the number of wrapped lines is taken from PrintWordWrapped and added to the
    // three blank lines: a note of two lines moves the count on by 5.
    state.file.printLine();
    const int noteLines = PrintWordWrapped(state.fileNo, 1, gLineWidth, kPartINote);
    state.file.printLine();
    state.file.printLine();
    state.lines += 3 + noteLines;
}

void PrintPartIIHeading(PrintState& state) {
    PrintFile& file = state.file;
    file.printLine();
    file.printLine(
        QStringLiteral("Part II - Interrelationship to related organizations and/or home office"));
    file.printLine();
    file.printLine();
    const int n1 = PrintWordWrapped(state.fileNo, 1, gLineWidth, kPartIIAuthority);
    file.printLine();
    const int n2 = PrintWordWrapped(state.fileNo, 1, gLineWidth, kPartIIPurpose);
    file.printLine();
    const QString hyphens(21, u'-');
    file.printLineAt(97, hyphens + QStringLiteral(" RELATED ORGANIZATION(S) ") + hyphens);
    file.printLineOf({{92, QStringLiteral("Pct")}, {139, QStringLiteral("Pct")}});
    file.printLineOf({{91, QStringLiteral("Owner-")},
                      {139, QStringLiteral("Owner-")},
                      {149, QStringLiteral("Type of")}});
    file.printLineOf({{21, QStringLiteral("Description")},
                      {45, QStringLiteral("Sym")},
                      {67, QStringLiteral("Name")},
                      {92, QStringLiteral("ship")},
                      {114, QStringLiteral("Name")},
                      {139, QStringLiteral("ship")},
                      {149, QStringLiteral("Business")}});
    file.printLineOf({{26, QStringLiteral("0")},
                      {46, QStringLiteral("1")},
                      {69, QStringLiteral("2")},
                      {93, QStringLiteral("3")},
                      {116, QStringLiteral("4")},
                      {140, QStringLiteral("5")},
                      {153, QStringLiteral("6")}});
    file.printLineOf({{8, QString(36, u'_')},
                      {45, QStringLiteral("___")},
                      {50, QString(40, u'_')},
                      {92, QStringLiteral("___")},
                      {97, QString(40, u'_')},
                      {139, QStringLiteral("___")},
                      {144, QString(20, u'_')}});
    // Twelve is the number of fixed lines, blank ones included; the wrapped paragraphs come on
    // top. Paragraphs of 2 and 5 lines make a heading of 19.
    state.lines += 12 + n1 + n2;
}

// A percentage in its three-character field from `column`. A whole one is right-aligned
// and cut there; one with a fraction keeps its decimals and ends at the field's last
// column, starting earlier when it is longer than the field.
PrintFile::Placed Percentage(int column, const FieldValue& value) {
    const QString text = value.toText().trimmed();
    // A value equal to its truncated self is whole; a Null or a text counts as having no fraction
    // and takes the right-aligned path.
    const bool fraction = value.isNumber() && value.toDouble() != std::trunc(value.toDouble());
    // A fraction that fits, such as 7.5, is right-aligned like a whole number; only a longer one
    // has to start further left.
    if (!fraction || text.size() <= kPercentWidth)
        return {column, AlignRight(value, kPercentWidth)};
    // For 12.5 at column 92 the text has four characters and starts at 92 + 3 - 4 = 91, so it
    // still ends at column 94. For 33.333 the start moves to 89.
    return {column + kPercentWidth - static_cast<int>(text.size()), text};
}

void PrintPartII(PrintState& state) {
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM A21p2 ORDER BY LineNum"));
    bool heading = false;
    int k = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++k;
        if (state.lines + 18 + k > gLinesPerPage)
            PrintPageHeader(state.fileNo, kTitle, state.page, state.lines);
        // The heading is printed once, just before the first row; later pages of Part II carry the
        // page header alone. An empty A21p2 prints no heading.
        if (!heading) {
            PrintPartIIHeading(state);
            heading = true;
        }
        // The one-letter symbol goes to column 46, the middle of its three-column rule at 45. The
        // two percentages pass through Percentage because their start depends on their length.
        state.file.printLineOf({{1, FormatAmountField(rs.Field(QStringLiteral("LineNum")), 5)},
                                {8, NzText(rs.Field(QStringLiteral("Col_0")))},
                                {46, NzText(rs.Field(QStringLiteral("Col_1")))},
                                {50, NzText(rs.Field(QStringLiteral("Col_2")))},
                                Percentage(92, rs.Field(QStringLiteral("Col_3"))),
                                {97, NzText(rs.Field(QStringLiteral("Col_4")))},
                                Percentage(139, rs.Field(QStringLiteral("Col_5"))),
                                {144, NzText(rs.Field(QStringLiteral("Col_6")))}});
        ++state.lines;
    }
}

// Explains the letters in column 1 of Part II. It runs even when that part has no rows, since the
// legend does not depend on the table.
void PrintSymbolLegend(PrintState& state) {
    PrintFile& file = state.file;
    // The page is tested once, before the legend begins, so that the symbols are not split by a
    // test between them. A new page repeats a title for Part II, while on the current page one
    // blank line separates the legend from the rows. The lines printed from here on are not added
    // to state.lines, because no later section tests it.
    if (state.lines + 8 > gLinesPerPage) {
        PrintPageHeader(state.fileNo, kTitle, state.page, state.lines);
        file.printLine();
        file.printLine(
            QStringLiteral("Part II - Interrelationship of facility to related organization(s)"));
        file.printLine();
        file.printLine();
        file.printLine();
    } else {
        file.printLine();
    }
    file.printLine();
    file.printLine(QStringLiteral(
        "Use the following symbols to indicate interrelationship to related organizations:"));
    // G is the symbol whose rows keep a description in CalcWorksheetA21p2; its underscores leave
    // room to write one in.
    const QString symbols[] = {
        QStringLiteral("A. Individual has financial interest (stockholder, partner, etc.) in both "
                       "related organization and in FQHC;"),
        QStringLiteral("B. Corporation, partnership, or other organization has financial "
                       "interest in FQHC;"),
        QStringLiteral("C. Provider has financial interest in corporation, partnership, or other "
                       "organization(s);"),
        QStringLiteral("D. Director, officer, administrator, or key person of FQHC or relative of "
                       "such person has financial interest in related organization;"),
        QStringLiteral("E. Individual is director, officer, administrator, or key person of FQHC "
                       "and related organization;"),
        QStringLiteral("F. Director, officer, administrator, or key person of related "
                       "organization or relative of such person has financial interest in FQHC;"),
        QStringLiteral("G. Other (financial or non-financial) specify ") + QString(87, u'_'),
    };
    for (const QString& symbol : symbols)
        file.printLineAt(5, symbol);
}

} // namespace

// The order of the three calls is the order on paper, and each relies on the line count left by
// the one before. PrintPartI comes first because the starting count of 999 makes its first row
// open page one.
void PrintWorksheetA21(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("A21.prt"));
    SetLandscapeLayout();
    // Only the file and its number are given, so page and lines start from their defaults.
    PrintState state{output.file(), output.fileNo()};
    PrintPartI(state);
    PrintPartII(state);
    PrintSymbolLegend(state);
    output.finish(2);
}
