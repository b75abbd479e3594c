#include "worksheets/s/w_s2.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/print_file.h"
#include "store/print_format.h"
#include "store/print_layout.h"

#include <QDate>

namespace {

constexpr int kTextColumn = 8;

// A date cell prints as mm/dd/yyyy when its text reads as a date, as typed otherwise.
QString AsDate(const FieldValue& value) {
    const QString text = NzText(value);
    if (const std::optional<double> date = ParseDateText(text))
        return FromDateValue(*date).date().toString(QStringLiteral("MM/dd/yyyy"));
    return text;
}

// The column numbers 1, 2 and 3 stand at 83, 120 and 157, each 18 positions to the right of where
// PrintAnswers starts the matching contact cell (65, 102 and 139).
void PrintContactHeading(PrintFile& file) {
    file.printLine();
    file.printLineOf({{1, QStringLiteral("COST REPORT PREPARER CONTACT INFORMATION")},
                      {83, QStringLiteral("1")},
                      {120, QStringLiteral("2")},
                      {157, QStringLiteral("3")}});
}

void PrintAnswers(PrintFile& file, int line, const Recordset& row) {
    const auto cell = [&row](int col) { return row.Field(QStringLiteral("Col_%1").arg(col)); };
    // A table that predates the fourth column has nothing to print there.
    const auto cell4 = [&row] {
        return row.FieldIndex(QStringLiteral("Col_4")) >= 0 ? row.Field(QStringLiteral("Col_4"))
                                                            : FieldValue::null();
    };
    switch (line) {
    case 17:
        file.printAt(65, NzText(cell(1)));
        file.printAt(102, NzText(cell(2)));
        file.printAt(139, NzText(cell(3)));
        return;
    case 18:
        file.printAt(65, NzText(cell(1)));
        return;
    case 19:
        file.printAt(65, NzText(cell(1)));
        file.printAt(102, NzText(cell(2)));
        return;
    default:
        break;
    }
    // A date printed as MM/dd/yyyy takes ten positions, 142 to 151, and so ends before column 3 at
    // 153.
    file.printAt(137, AlignLeft(cell(1), 3));
    if (line == 1 || line == 2 || line == 11 || line == 12)
        file.printAt(142, AsDate(cell(2)));
    if (line == 2)
        file.printAt(153, NzText(cell(3)));
    if (line == 4) {
        file.printAt(142, AlignLeft(cell(2), 12));
        file.printAt(153, AsDate(cell(3)));
        file.printAt(164, AlignLeft(cell4(), 3));
    }
}

} // namespace

void PrintWorksheetS2(int fileNumber) {
    PrintRoutineOutput output(fileNumber, QStringLiteral("S2.prt"));
    PrintFile& file = output.file();
    SetLandscapeLayout();
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S2 ORDER BY LineNum"));
    int page = 0;
    int lines = 0;
    PrintPageHeader(output.fileNo(), QStringLiteral("S-2"), page, lines);
    file.printLine(QStringLiteral("FEDERALLY QUALIFIED HEALTH CENTER REIMBURSEMENT QUESTIONNAIRE"));
    file.printLine();
    file.printLine();
    file.printLine(QStringLiteral("PROVIDER ORGANIZATION AND OPERATION"));
    file.printLineOf({{137, QStringLiteral("1")},
                      {142, QStringLiteral("2")},
                      {153, QStringLiteral("3")},
                      {164, QStringLiteral("4")}});
    file.printLine();
    // One page whatever the wrapped texts take: the printer carries a long page over.
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency lineNum = rs.Field(QStringLiteral("LineNum")).toCurrency();
        // A line number with a fraction becomes 0, which matches no special case: such a row
        // prints its text and column 1 only.
        const int line = lineNum.fractionTicks() == 0 ? static_cast<int>(lineNum.wholePart()) : 0;
        if (line == 17)
            PrintContactHeading(file);
        const bool contact = line >= 17 && line <= 19;
        QString text = NzText(rs.Field(QStringLiteral("Description")));
        // The width keeps the text clear of the answers. From position 8, 57 characters end at 64,
        // just before the contact cells at 65; 128 characters end at 135, before column 1 at 137.
        const QString rest =
            PrintWrappedLines(output.fileNo(), kTextColumn, text, contact ? 57 : 128, lines);
        file.printAt(1, AlignRight(FieldValue(lineNum), 2));
        file.printAt(kTextColumn, rest);
        PrintAnswers(file, line, rs);
        file.endLine();
        DoEvents();
    }
    output.finish(0);
}
