#include "worksheets/bef/w_f1.h"

#include "platform/db/database.h"
#include "platform/grid/number_format.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"

namespace {
constexpr int kWidth = 13;
constexpr int kPayerColumn = 84;   // line 1's four amounts, page 1's heading
constexpr int kAmountColumn = 110; // columns 1 and 2 of the other lines

QString Centered(std::initializer_list<const char*> texts) {
    QString line;
    for (const char* text : texts)
        line += CenterText(QString::fromLatin1(text), kWidth).toText();
    return line;
}

QString Rules(int count) {
    QString line;
    // A blank and 12 underscores fill one 13-wide field; the blank keeps the rules of neighbouring
    // columns apart.
    for (int i = 0; i < count; ++i)
        line += u' ' + QString(kWidth - 1, u'_');
    return line;
}

void PrintHeadingsF1(PrintFile& file, int page) {
    file.printLine();
    file.printLine();
    if (page == 1) {
        file.printLineAt(kPayerColumn, Centered({"Title XVIII", "Title XIX"}));
        file.printLineAt(kPayerColumn, Centered({"Medicare", "Medicaid", "Other", "Total"}));
        file.printLineAt(kPayerColumn, Centered({"1", "2", "3", "4"}));
        file.printLineAt(kPayerColumn, Rules(4));
    } else {
        file.printLineAt(kAmountColumn, Centered({"Other", "Total"}));
        file.printLineAt(kAmountColumn, Centered({"1", "2"}));
        file.printLineAt(kAmountColumn, Rules(2));
    }
}

// Column 2 keeps a leading zero: zero prints "00", five "05".
QString ColumnTwoAmount(const FieldValue& value) {
    return AlignRight(FormatNumber(value, QStringLiteral("#,##00")), kWidth);
}

void PrintLineStart(PrintFile& file, const Recordset& rs) {
    file.printAt(1, FormatAmountField(rs.Field(QStringLiteral("LineNum")), 5));
    // A description emptied by an entry (Null) prints as nothing.
    file.printAt(8, NzText(rs.Field(QStringLiteral("Description"))));
}
} // namespace

void PrintWorksheetF1(int fileNo) {
    PrintRoutineOutput output(fileNo, QStringLiteral("F1.prt"));
    PrintFile& file = output.file();
    SetPortraitLayout();
    int page = 0;
    // Starting beyond the page length makes the first record open page 1. An empty table never
    // enters the loop, so it gets no heading either.
    int lines = 999;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM F1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (lines > gLinesPerPage) {
            PrintPageHeader(output.fileNo(), QStringLiteral("F-1 Revenue And Expenses"), page,
                            lines);
            PrintHeadingsF1(file, page);
            lines += page == 1 ? 4 : 3;
        }
        PrintLineStart(file, rs);
        if (rs.Field(QStringLiteral("LineNum")).toCurrency() == Currency::fromWhole(1)) {
            // The empty text only sets the starting position; the four amounts then follow one
            // another in 13-wide fields.
            file.printAt(kPayerColumn, QString());
            for (int col = 1; col <= 4; ++col)
                file.print(FormatWholeAmount(rs.Field(QStringLiteral("Col_%1").arg(col)), kWidth));
            file.endLine();
            file.printLine();
            file.printLineAt(kAmountColumn, Centered({"1", "2"}));
            file.printLineAt(kAmountColumn, Rules(2));
            lines += 4;
        } else {
            file.printAt(kAmountColumn,
                         FormatWholeAmount(rs.Field(QStringLiteral("Col_1")), kWidth));
            file.print(ColumnTwoAmount(rs.Field(QStringLiteral("Col_2"))));
            file.endLine();
            ++lines;
        }
    }
    output.finish(2);
}
