#include "worksheets/s/w_s3.h"

#include "platform/db/database.h"
#include "platform/grid/number_format.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"

#include <functional>

namespace {

// The line number is a six-wide field from column 1, so column 7 stays blank before the
// description.
constexpr int kDescriptionColumn = 8;
constexpr int kAmountWidth = 13;

// The frame the three parts share: a page starts whenever a row would leave fewer than three
// lines, with the page header and the part's own heading lines; each part starts on page 1.
struct S3Part {
    QString table;
    QString title;
    QString ownFile;
    // Writes the heading lines below the page header; returns how many.
    std::function<int(PrintFile&)> heading;
    // Writes a row; returns the lines it took beyond the row line itself.
    std::function<int(int fileNo, PrintFile&, const Recordset&)> row;
    // Called with every row first; false keeps the row off the print.
    std::function<bool(const Recordset&)> printed;
};

// A table without a printable row gets no heading, since a page is started only when a row is
// about to be written.
void PrintS3Part(int fileNumber, const S3Part& part) {
    PrintRoutineOutput output(fileNumber, part.ownFile);
    PrintFile& file = output.file();
    int page = 0;
    // Far above a page's length, so the first printed row starts page 1 with its heading.
    int lines = 999;
    SetPortraitLayout();
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY LineNum")
                                         .arg(Database::QuoteIdentifier(part.table)));
    for (; !rs.Eof(); rs.MoveNext()) {
        // The filter runs before the page check because Part III's heading shows what the filter
        // has read. A part without a filter prints each row.
        if (part.printed && !part.printed(rs))
            continue;
        // With 60 lines a page, a count of 57 still takes a row (57 + 3 is not over 60), while 58
        // starts a new page.
        if (lines + 3 > gLinesPerPage) {
            PrintPageHeader(output.fileNo(), part.title, page, lines);
            lines += part.heading(file);
        }
        lines += part.row(output.fileNo(), file, rs) + 1;
    }
    output.finish(1);
}

// Writes five lines, three of them blank; each heading adds its own lines to these five in the
// number it returns.
void PrintPartHeading(PrintFile& file, const char* partLine) {
    file.printLine(QStringLiteral("FEDERALLY QUALIFIED HEALTH CENTER DATA"));
    file.printLine();
    file.printLine();
    file.printLine(QString::fromLatin1(partLine));
    file.printLine();
}

QString LineNumberField(const Recordset& row) {
    return FormatAmountField(row.Field(QStringLiteral("LineNum")), 6);
}

// "#0.00" right-aligned; an empty cell prints as blanks.
QString FteField(const FieldValue& value) {
    return AlignRight(FormatNumber(value, QStringLiteral("#0.00")), kAmountWidth);
}

// The positions are set by hand to sit over the fields of RowS3p1, so the two must change
// together. The result is the five lines of PrintPartHeading plus two.
int HeadingS3p1(PrintFile& file) {
    PrintPartHeading(file, "PART I - FEDERALLY QUALIFIED HEALTH CENTER STATISTICAL DATA");
    file.printLineOf({{66, QStringLiteral("CCN")},
                      {74, QStringLiteral("Title V")},
                      {85, QStringLiteral("Title XVIII")},
                      {99, QStringLiteral("Title XIX")},
                      {114, QStringLiteral("Other")},
                      {127, QStringLiteral("Total")}});
    file.printLineOf({{67, QStringLiteral("0")},
                      {77, QStringLiteral("1")},
                      {90, QStringLiteral("2")},
                      {103, QStringLiteral("3")},
                      {116, QStringLiteral("4")},
                      {129, QStringLiteral("5")}});
    return 7;
}

int RowS3p1(int fileNo, PrintFile& file, const Recordset& row) {
    int wrapped = 0;
    QString text = NzText(row.Field(QStringLiteral("Description")));
    // The last piece of a wrapped description comes back in rest and shares its line with the
    // amounts; wrapped counts the lines before it.
    const QString rest = PrintWrappedLines(fileNo, kDescriptionColumn, text, 54, wrapped);
    file.printAt(1, LineNumberField(row));
    file.printAt(kDescriptionColumn, rest);
    file.printAt(63, AlignRight(row.Field(QStringLiteral("Col_0")), 8));
    // Column 1 starts at 71 and column 5 at 71 + 4 * 13 = 123, so the last field ends at 135.
    for (int col = 1; col <= 5; ++col)
        file.printAt(71 + (col - 1) * kAmountWidth,
                     AlignRight(row.Field(QStringLiteral("Col_%1").arg(col)), kAmountWidth));
    file.endLine();
    return wrapped;
}

int HeadingS3p2(PrintFile& file) {
    PrintPartHeading(file,
                     "PART II - FEDERALLY QUALIFIED HEALTH CENTER CONTRACT LABOR AND BENEFIT COST");
    file.printLineOf({{113, QStringLiteral("Contract")}, {126, QStringLiteral("Benefit")}});
    file.printLineOf({{114, QStringLiteral("Labor")}, {128, QStringLiteral("Cost")}});
    file.printLineOf({{116, QStringLiteral("1")}, {129, QStringLiteral("2")}});
    return 8;
}

int RowS3p2(int, PrintFile& file, const Recordset& row) {
    file.printAt(1, LineNumberField(row));
    // A field of 101 from column 8 ends at 108, just short of the amounts at 110.
    file.printAt(kDescriptionColumn, AlignLeft(row.Field(QStringLiteral("Description")), 101));
    file.printAt(110, FormatWholeAmount(row.Field(QStringLiteral("Col_1")), kAmountWidth));
    file.printAt(123, FormatWholeAmount(row.Field(QStringLiteral("Col_2")), kAmountWidth));
    file.endLine();
    return 0;
}

int RowS3p3(int, PrintFile& file, const Recordset& row) {
    file.printAt(1, LineNumberField(row));
    file.printAt(kDescriptionColumn, AlignLeft(row.Field(QStringLiteral("Description")), 88));
    // The three fields start at 97, 110 and 123, one amount width apart.
    for (int col = 1; col <= 3; ++col)
        file.printAt(97 + (col - 1) * kAmountWidth,
                     FteField(row.Field(QStringLiteral("Col_%1").arg(col))));
    file.endLine();
    return 0;
}

} // namespace

void PrintWorksheetS3p1(int fileNumber) {
    PrintS3Part(fileNumber, {QStringLiteral("S3p1"), QStringLiteral("S-3 Part I"),
                             QStringLiteral("S3p1.prt"), HeadingS3p1, RowS3p1, nullptr});
}

void PrintWorksheetS3p2(int fileNumber) {
    PrintS3Part(fileNumber, {QStringLiteral("S3p2"), QStringLiteral("S-3 Part II"),
                             QStringLiteral("S3p2.prt"), HeadingS3p2, RowS3p2, nullptr});
}

void PrintWorksheetS3p3(int fileNumber) {
    // Line 0 is no row of the print: its hours go into the heading of every page.
    Currency hours;
    const auto keepHours = [&hours](const Recordset& row) {
        if (row.Field(QStringLiteral("LineNum")).toCurrency() != Currency())
            return true;
        hours = NzNumber(row.Field(QStringLiteral("Col_1"))).toCurrency();
        return false;
    };
    // Both lambdas hold hours by reference, so the heading sees what keepHours stored; PrintS3Part
    // is done with them before hours goes out of scope.
    const auto heading = [&hours](PrintFile& file) {
        PrintPartHeading(file, "PART III - FEDERALLY QUALIFIED HEALTH CENTER EMPLOYEE DATA");
        file.printLineOf({{1, QStringLiteral("Enter the number of hours in")},
                          {97, CenterText(QStringLiteral("Number of Employees"), 39).toText()}});
        file.printLineOf({{1, QStringLiteral("your normal work week ") +
                                  FormatNumber(hours, QStringLiteral("00.00"))},
                          {97, CenterText(QStringLiteral("(Full Time Equivalent)"), 39).toText()}});
        file.printLineOf({{101, QStringLiteral("Staff")},
                          {113, QStringLiteral("Contract")},
                          {127, QStringLiteral("Total")}});
        file.printLineOf(
            {{103, QStringLiteral("1")}, {116, QStringLiteral("2")}, {129, QStringLiteral("3")}});
        return 9;
    };
    PrintS3Part(fileNumber, {QStringLiteral("S3p3"), QStringLiteral("S-3 Part III"),
                             QStringLiteral("S3p3.prt"), heading, RowS3p3, keepHours});
}
