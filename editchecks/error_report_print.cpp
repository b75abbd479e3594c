/*
 * Prints the findings held in the Error table of the report file, which must be open in gDB.
 * PrintEditCheckResults writes a text file with fixed columns, first the heading and then one
 * entry a row, and sends the finished file to the printer. PrintEntry breaks long messages at the
 * places FindWrapPosition gives.
 */
#include "editchecks/error_report_print.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/print_file.h"
#include "store/print_layout.h"
#include "store/printer_output.h"

#include <QLocale>

namespace {

constexpr int kHeadingColumn = 32;
constexpr int kProviderCentre = 36;
constexpr int kCentre = 40;
constexpr int kCodeColumn = 18;
constexpr int kMessageColumn = 24;

// Half the length is rounded down: 15 characters around column 40 start at column 33.
int CentredAt(int centre, const QString& text) {
    return centre - static_cast<int>(text.size() / 2);
}

// "April 22, 2024    02:05 PM": the date in full and the time on the 12-hour clock.
QString PrintedMoment() {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime now = Clock::Now();
    return us.toString(now.date(), QStringLiteral("MMMM d, yyyy")) + QStringLiteral("    ") +
           us.toString(now.time(), QStringLiteral("hh:mm AP"));
}

void PrintHeading(PrintFile& file) {
    file.printLineAt(kHeadingColumn, u"Error Report For");
    file.printLineAt(CentredAt(kProviderCentre, gProviderName),
                     gProviderNumber + u' ' + gProviderName);
    file.printLineAt(CentredAt(kCentre, gCRFPath), gCRFPath);
    const QString moment = PrintedMoment();
    file.printLineAt(CentredAt(kCentre, moment), moment);
    file.printLine();
    file.printLineOf({{1, QStringLiteral("Level")},
                      {kCodeColumn, QStringLiteral("Code")},
                      {kMessageColumn, QStringLiteral("Description")}});
}

// The first piece of the message goes on the entry's line, each further piece on its own.
void PrintEntry(PrintFile& file, const QString& level, const QString& code, QString message) {
    file.printAt(1, level);
    file.printAt(kCodeColumn, code);
    // The body runs at least once, so an empty message still ends the line begun with the level
    // and code.
    do {
        const int cut = FindWrapPosition(message, kErrorReportMessageWidth);
        // A cut of 0 means the rest fits; taking the full width then leaves nothing and ends the
        // loop. With 100 characters and a cut of 51, the second pass prints the other 49.
        const qsizetype length = cut == 0 ? kErrorReportMessageWidth : cut;
        file.printLineAt(kMessageColumn, QStringView(message).left(length));
        message = message.mid(length);
    } while (!message.isEmpty());
}

} // namespace

int FindWrapPosition(const QString& text, int width) {
    if (text.size() <= width)
        return 0;
    const qsizetype blank = text.left(width).lastIndexOf(u' ');
    return blank < 0 ? width : static_cast<int>(blank + 1);
}

void PrintEditCheckResults() {
    SetPortraitLayout();
    const QString path = ReportPrintFilePath(QStringLiteral("CalcErrors.prt"));
    {
        // The block ends the file and the snapshot before the path goes to the printer.
        PrintFile file(path);
        PrintHeading(file);
        Recordset rows =
            gDB->OpenSnapshot(QStringLiteral("SELECT Level, Code, Message FROM Error"));
        for (; !rows.Eof(); rows.MoveNext())
            PrintEntry(file, rows.Field(0).toText(), rows.Field(1).toText(),
                       rows.Field(2).toText());
        file.close();
    }
    int portrait = 1;
    PrintFileToPrinter(path, portrait);
}
