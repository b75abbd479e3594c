/*
 * Formats worksheet pages into numbered print files: page headers, centred lines and two ways of
 * wrapping text. A layout routine sets line width, centre column, page length and orientation as
 * one group, and the routines here read those globals when they write. PrintPageHeader also
 * compares PageOrientation with LastPageOrientation, so a change of layout reaches the file only
 * when the next page starts. The print routines find the file by its number through PrintFileOf,
 * so the file must be open before they are called.
 */
#include "store/print_layout.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/header_lines.h"
#include "store/print_file.h"

#include <QLocale>

// The starting values are those of SetLandscapeLayout; keep the two in step.
int gLineWidth = 176;
int gCentreCol = 88;
int gLinesPerPage = 70;
int PageOrientation = 2;
// 0 matches neither orientation, so the first page header written after it puts out an orientation
// code.
int LastPageOrientation = 0;

namespace {

// Column at which the worksheet S approval texts stand on the identity lines.
int ApprovalColumn() {
    // Gives 149 in landscape (176 - 27) and 110 in portrait (137 - 27).
    return gLineWidth - 27;
}

// Writes text centred on the column without ending the line.
void PrintCentredPart(PrintFile& file, const QString& text, int column) {
    // With column 0 in landscape, a text of 10 characters starts at 88 - 5 = 83.
    const int centre = column < 1 ? gCentreCol : column;
    file.printAt(centre - static_cast<int>(text.size()) / 2, text);
}

void PrintIdentityLine(PrintFile& file, const QString& text, const QString& title,
                       const QString& approvalText) {
    PrintCentredPart(file, text, 0);
    // The match is exact: "S-1 Part I" gets no text here but one combined line in PrintPageHeader.
    if (title == u"S")
        file.printAt(ApprovalColumn(), approvalText);
    file.endLine();
}

// The custom header lines of the report, created empty when the file has none yet.
QStringList CustomHeaderLines() {
    EnsureHeaderLinesTable();
    QStringList lines;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineText FROM HeaderLines ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const FieldValue text = rs.Field(0);
        // A blank row yields no line at all, so it takes no room in the header's line count
        // either.
        if (!IsBlank(text))
            lines.append(text.toText());
    }
    return lines;
}

QString WorksheetDateLine(const QString& title) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // The clock is read once, so date and time cannot fall on different sides of midnight. The
    // fixed US locale keeps the English names whatever the system's language.
    const QDateTime now = Clock::Now();
    return QStringLiteral("Worksheet ") + title + QString(8, u' ') +
           us.toString(now.date(), QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral(" at ") +
           us.toString(now.time(), QStringLiteral("h:mm:ss AP"));
}
} // namespace

void SetPortraitLayout() {
    gLineWidth = 137;
    gCentreCol = 69;
    gLinesPerPage = 92;
    PageOrientation = 1;
}

void SetLandscapeLayout() {
    gLineWidth = 176;
    gCentreCol = 88;
    gLinesPerPage = 70;
    PageOrientation = 2;
}

void PrintPageHeader(int fileNo, const QString& title, int& page, int& lines) {
    PrintFile& file = PrintFileOf(fileNo);
    lines = 0;
    ++page;
    // The code goes out only on a change; startPage(0) starts a page that keeps the orientation in
    // force.
    if (PageOrientation != LastPageOrientation) {
        file.startPage(PageOrientation);
        LastPageOrientation = PageOrientation;
    } else {
        file.startPage(0);
    }
    file.printLine();
    PrintCentered(fileNo,
                  gPrintTitle + QStringLiteral(" Corvale 224 System [Version: ") + gVersion + u']');
    PrintCentered(fileNo, QStringLiteral("In lieu of Form CMS-224-14") +
                              (page > 1 ? QStringLiteral(", continued") : QString()));
    file.printLine();
    PrintIdentityLine(file, gProviderName.toUpper(), title, QStringLiteral("Form Approved"));
    PrintIdentityLine(file, QStringLiteral("Provider CCN: ") + gProviderNumber, title,
                      QStringLiteral("OMB No. 0938-1298"));
    PrintIdentityLine(file,
                      QStringLiteral("Period from  ") + FormatShortDate(gFYStart) +
                          QStringLiteral("  to  ") + FormatShortDate(gFYEnd),
                      title, QStringLiteral("Approval Expires 8-31-2025"));
    // Two blank lines, two centred lines and three identity lines. Keep these counts equal to what
    // is written: "S-1 Part I" with two custom lines ends at 7 + 1 + 2 + 3 = 13.
    lines += 7;
    if (title == u"S-1 Part I") {
        PrintCentered(fileNo,
                      QStringLiteral("Form Approved OMB No. 0938-1298 Approval Expires 8-31-2025"));
        ++lines;
    }
    for (const QString& text : CustomHeaderLines()) {
        PrintCentered(fileNo, text);
        ++lines;
    }
    DoEvents();
    file.printLine();
    PrintCentered(fileNo, WorksheetDateLine(title));
    file.printLine();
    lines += 3;
}

void PrintCentered(int fileNo, const QString& text, int column) {
    PrintFile& file = PrintFileOf(fileNo);
    PrintCentredPart(file, text, column);
    file.endLine();
}

int PrintWordWrapped(int fileNo, int column, int width, const QString& text) {
    // At width 0 the hard break below would remove nothing and the loop would never end.
    width = std::max(width, 1);
    int count = 0;
    const auto put = [&](const QString& line) {
        if (fileNo >= 1)
            PrintFileOf(fileNo).printLineAt(column, line);
        ++count;
    };
    const auto withoutLeadingBlanks = [](QString s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) == u' ')
            ++i;
        return s.mid(i);
    };
    QString rest = text;
    while (rest.size() > width) {
        // The search includes the character just past the width, so a word that fills the line
        // exactly stays whole: at width 5, "Hello world" has its blank at index 5 and gives
        // "Hello" and "world". That blank is dropped, not printed.
        const qsizetype blank = rest.lastIndexOf(u' ', width); // positions width + 1 down to 1
        if (blank >= 0) {
            put(rest.left(blank));
            rest = rest.mid(blank + 1);
        } else {
            put(rest.left(width));
            rest = rest.mid(width);
        }
        rest = withoutLeadingBlanks(rest);
    }
    if (!rest.isEmpty())
        put(rest);
    return count;
}

// Unlike PrintWordWrapped, this keeps the break character on the line it ends and leaves the last
// piece unwritten. At width 10, "Total (net) cost" writes "Total " and "(net) ", raises count by 2
// and returns "cost".
QString PrintWrappedLines(int fileNo, int column, QString& text, int width, int& count) {
    width = std::max(width, 1);
    for (;;) {
        text = NzText(FieldValue(text));
        // A text of exactly width characters is still written here, which can leave an empty rest.
        if (text.size() < width)
            return text;
        const QString head = text.left(width);
        qsizetype end = head.lastIndexOf(u' ') + 1;
        // Tried only when the piece holds no blank; a period anywhere in it wins over a
        // parenthesis. An end of 0 means that nothing was found yet.
        for (QChar breakChar : {u'.', u')'})
            if (end == 0)
                end = head.lastIndexOf(breakChar) + 1;
        if (end == 0)
            end = width;
        PrintFileOf(fileNo).printLineAt(column, head.left(end));
        ++count;
        text = text.mid(end);
    }
}
