#include "worksheets/bef/w_b.h"

#include "platform/db/database.h"
#include "platform/grid/number_format.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"
#include "worksheets/bef/w_b_lines.h"

#include <array>
#include <span>

namespace {

constexpr int kFieldWidth = 13;
// One more than the field width, which leaves a blank between neighbouring fields.
constexpr int kColumnStep = 14;

// A data column of Part I: its field, number label and four heading rows.
struct PartIColumn {
    const char* field;
    const char* label;
    // The rows print from top to bottom, so empty strings at the front move a short heading down
    // towards its column number.
    std::array<const char*, 4> heading;
};

// The order here is the print order, and PartICode picks formats by index, so columns 3, 4 and 6
// must stay at indexes 2, 3 and 5 in both tables.
constexpr PartIColumn kEarlierColumns[] = {
    {"Col_1", "1", {"", "", "", "Direct Cost"}},
    {"Col_2", "2", {"", "Total Medical", "& Mental", "Health Visits"}},
    {"Col_3", "3", {"Other Direct", "Care Costs &", "Pharmacy", "Costs"}},
    {"Col_4", "4", {"", "", "General", "Service Costs"}},
    {"Col_5", "5", {"", "", "", "Total Costs"}},
    {"Col_6", "6", {"", "", "Average Cost", "Per Visit"}},
    {"Col_7", "7", {"", "", "Medical", "Visits"}},
    {"Col_8", "8", {"", "Mental", "Health", "Visits"}},
    {"Col_9", "9", {"", "", "Medical", "Visits"}},
    {"Col_10", "10", {"", "Mental", "Health", "Visits"}},
    {"Col_11", "11", {"", "", "", "Medical Cost"}},
    {"Col_12", "12", {"", "", "Mental", "Health Cost"}},
};

constexpr PartIColumn kIopColumns[] = {
    {"Col_1", "1", {"", "", "", "Direct Cost"}},
    {"Col_2", "2", {"", "Total Medical", "Mental Health", "& IOP Visits"}},
    {"Col_3", "3", {"Other Direct", "Care Costs &", "Pharmacy", "Costs"}},
    {"Col_4", "4", {"", "", "General", "Service Costs"}},
    {"Col_5", "5", {"", "", "", "Total Costs"}},
    {"Col_6", "6", {"", "", "Average Cost", "Per Visit"}},
    {"Col_7", "7", {"", "", "Medical", "Visits"}},
    {"Col_8", "8", {"", "Mental Health", "Visits", "(Non IOP)"}},
    {"Col_801", "8.01", {"", "", "IOP", "Visits"}},
    {"Col_9", "9", {"", "Medicare", "Medical", "Visits"}},
    {"Col_10", "10", {"Medicare", "Mental Health", "Visits", "(Non IOP)"}},
    {"Col_1001", "10.01", {"", "Medicare", "IOP", "Visits"}},
    {"Col_11", "11", {"", "", "", "Medical Cost"}},
    {"Col_12", "12", {"", "Mental Health", "Cost", "(Non IOP)"}},
    {"Col_1201", "12.01", {"", "", "IOP", "Costs"}},
};

constexpr std::array<const char*, 4> kLineOfAHeading{"From", "Wkst. A", "col. 7", "line:"};

// The two page layouts: the 2024 one holds the IOP columns in sections of 8 and 7 from
// print column 72, the earlier one sections of 6 from column 92.
struct PartILayout {
    std::span<const PartIColumn> columns;
    int perSection;
    int firstColumn;
    int positionsWidth;
};

PartILayout LayoutFor(bool iop) {
    if (iop)
        return {kIopColumns, 8, 72, 55};
    return {kEarlierColumns, 6, 92, 75};
}

QString Text(const char* text) {
    return QString::fromLatin1(text);
}

// The field code of a Part I cell: six decimals for the multipliers of line 12, cents for
// the costs per visit of line 13 and the average cost per visit, whole numbers elsewhere.
QString PartICode(const Currency& line, int section, int k) {
    // The index k counts from 0 within a section, so 2 and 3 of section 0 are columns 3 and 4.
    if (line == kMultiplierLineB && section == 0 && (k == 2 || k == 3))
        return QStringLiteral("F13.6");
    if (line == kCostPerVisitLineB || (section == 0 && k == 5))
        return QStringLiteral("F13.2");
    return QStringLiteral("I13");
}

void PrintPartISection(PrintFile& file, const PartILayout& layout, int section) {
    const int first = layout.firstColumn;
    // The last section takes what is left: 15 IOP columns less 8 leave 7, where a full run of 8
    // would go past the end of the table.
    const std::span<const PartIColumn> columns = layout.columns.subspan(
        section * layout.perSection,
        std::min<size_t>(layout.perSection, layout.columns.size() - section * layout.perSection));
    const auto at = [&](size_t k) { return first + kColumnStep * static_cast<int>(k); };

    for (int row = 0; row < 4; ++row) {
        if (row == 3)
            file.printAt(8, u"Positions");
        file.printAt(first - 8, AlignRight(Text(kLineOfAHeading[row]), 7));
        for (size_t k = 0; k < columns.size(); ++k)
            file.printAt(at(k), CenterText(Text(columns[k].heading[row]), kFieldWidth).toText());
        file.endLine();
    }
    for (size_t k = 0; k < columns.size(); ++k)
        file.printAt(at(k) + 7, Text(columns[k].label));
    file.endLine();
    // Starts at column 8 and stops one blank short of the worksheet A line field: with a first
    // column of 72, the 55 underscores fill columns 8 to 62 and the field starts at 64.
    file.printAt(8, QString(first - 17, u'_'));
    file.printAt(first - 8, QString(7, u'_'));
    for (size_t k = 0; k < columns.size(); ++k)
        file.printAt(at(k), QString(kFieldWidth, u'_'));

    // Fields are fetched by name below, so Bp1 must already have the columns of the current
    // layout; the IOP ones exist only once the table was made or upgraded for such a period.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Bp1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const FieldValue line = rs.Field(QStringLiteral("LineNum"));
        file.printAt(1, FormatAmountField(line, 7));
        file.printAt(9, NzText(rs.Field(QStringLiteral("Positions"))).left(layout.positionsWidth));
        file.printAt(first - 8, FormatAmountField(rs.Field(QStringLiteral("Col_0")), 7));
        for (size_t k = 0; k < columns.size(); ++k)
            file.printAt(at(k), FormatPrintedField(
                                    rs.Field(Text(columns[k].field)),
                                    PartICode(line.toCurrency(), section, static_cast<int>(k)),
                                    QStringLiteral(" "), true));
        file.endLine();
    }
    file.printLine();
}

struct PartIIColumn {
    const char* field;
    const char* pattern;
    std::array<const char*, 4> heading;
};

constexpr PartIIColumn kPartIIColumns[] = {
    {"Col_1", "#,##0", {"Total Cost", "(from Wkst.", "(A col. 7,", "line 47)"}},
    {"Col_2", "#,##0", {"", "", "Total I & R", "Visits"}},
    {"Col_3", "#,##0", {"", "", "Title XVIII", "I & R Visits"}},
    {"Col_4", "0.000000", {"Ratio of", "Title XVIII", "Visits to", "Total Visits"}},
    {"Col_5", "#,##0", {"Allowable", "Title XVIII", "Direct", "GME Costs"}},
};
constexpr int kPartIIFirstColumn = 106;

void PrintPartII(PrintFile& file) {
    for (int i = 0; i < 4; ++i)
        file.printLine();
    file.printLine(u"Part II - CALCULATION OF ALLOWABLE DIRECT GRADUATE MEDICAL EDUCATION COSTS");
    file.printLine();
    const auto at = [](int k) { return kPartIIFirstColumn + kColumnStep * k; };
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 5; ++k)
            file.printAt(at(k),
                         CenterText(Text(kPartIIColumns[k].heading[row]), kFieldWidth).toText());
        file.endLine();
    }
    for (int k = 0; k < 5; ++k)
        file.printAt(at(k) + 7, QString::number(k + 1));
    file.endLine();
    // Only the first piece is placed by column. Each piece is 13 underscores and a blank, 14 wide
    // like the column step, so the ones printed after it fall under their headings.
    file.printAt(kPartIIFirstColumn, QString(kFieldWidth, u'_') + u' ');
    for (int k = 1; k < 5; ++k)
        file.print(QString(kFieldWidth, u'_') + u' ');

    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM Bp2 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        file.printAt(1, FormatAmountField(rs.Field(QStringLiteral("LineNum")), 7));
        file.printAt(8, NzText(rs.Field(QStringLiteral("Description"))));
        for (int k = 0; k < 5; ++k)
            file.printAt(at(k), AlignRight(FormatNumber(rs.Field(Text(kPartIIColumns[k].field)),
                                                        Text(kPartIIColumns[k].pattern)),
                                           kFieldWidth));
        file.endLine();
    }
    // With no rows in Bp2 the underscore line is still open here and has to be ended; after a row,
    // endLine has already been called.
    if (file.column() > 1)
        file.endLine();
}

} // namespace

void PrintWorksheetB(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("B.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    int page = 0;
    int lines = 0;
    PrintPageHeader(output.fileNo(), QStringLiteral("B Part I"), page, lines);
    file.printLine();
    file.printLine();
    file.printLine(u"Part I - CALCULATION OF FEDERALLY QUALIFIED HEALTH CENTER COST PER VISIT");
    const PartILayout layout = LayoutFor(HasIopLayoutB());
    // Two sections hold either table: 6 + 6 earlier columns or 8 + 7 IOP columns. Columns beyond
    // two full sections would not be printed.
    for (int section = 0; section < 2; ++section)
        PrintPartISection(file, layout, section);
    PrintPartII(file);
    output.finish(2);
}
