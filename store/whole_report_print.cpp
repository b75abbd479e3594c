/*
 * Prints several worksheets in one go by looking up each item code in the worksheet registry and
 * calling the print routine found there. The whole-report path opens one shared output and hands
 * its file number to the routines, replacing the site pattern with the site reports the open
 * report really has. The selective path offers list texts that end in an item code, reads the code
 * back from each chosen text, and folds the parts of a worksheet into the code whose routine
 * prints them.
 */
#include "store/whole_report_print.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/worksheet_registry.h"
#include "store/print_file.h"

#include <vector>

namespace {
const QString kSitePattern = QStringLiteral("S1p2r");

// A code the registry does not know, or one without a print routine, is passed over silently, so
// the remaining worksheets still print.
void CallPrintRoutine(const QString& code, int fileNo) {
    const auto found = LookupWorksheetItem(code);
    if (found && found->routines.print)
        found->routines.print(fileNo, code);
}

// The S-1 Part II reports of the open report, in item order.
QStringList SiteReportCodes() {
    QStringList codes;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral(
            "SELECT Item FROM Worksheets WHERE Item LIKE ? ORDER BY Item COLLATE JETTEXT"),
        {QStringLiteral("S1p2%")});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString code = rs.Field(0).toText();
        // The LIKE pattern only narrows by prefix; this test keeps out other items that begin the
        // same way.
        if (IsSiteReportCode(code))
            codes.append(code);
    }
    return codes;
}

// Sets the message-log prefix for the selective print and clears it again.
class PrintPrefixGuard {
public:
    PrintPrefixGuard() { gMsgLogPrefix = QStringLiteral("P"); }
    // Empties the prefix instead of restoring an earlier one, so these guards must not be nested.
    // It also runs when a print routine throws.
    ~PrintPrefixGuard() { gMsgLogPrefix.clear(); }
    PrintPrefixGuard(const PrintPrefixGuard&) = delete;
    PrintPrefixGuard& operator=(const PrintPrefixGuard&) = delete;
};
} // namespace

void PrintAllWorksheets(int fileNo) {
    const LongActionGuard printing;
    HourglassCursor hourglass;
    PrintRoutineOutput output(fileNo, gProviderNumber + QStringLiteral(".PRT"));
    for (const QString& code : WholeReportPrintList()) {
        if (code == kSitePattern) {
            for (const QString& site : SiteReportCodes())
                CallPrintRoutine(site, output.fileNo());
        } else {
            CallPrintRoutine(code, output.fileNo());
        }
    }
    output.finish(1);
}

QStringList SelectivePrintEntries() {
    struct Row {
        QString item;
        QString entry;
    };
    std::vector<Row> rows;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT Item, ItemName FROM Worksheets WHERE Calc_Lvl < "
                                         "900 ORDER BY ItemName COLLATE JETTEXT"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString item = rs.Field(0).toText();
        rows.push_back({item, rs.Field(1).toText() + QStringLiteral(" (") + item + u')'});
    }
    QStringList entries;
    auto row = rows.begin();
    // The rows are in title order, so this rotates the list and sorts nothing: items A, Bp1, Sp1,
    // S2 become Sp1, the added Sp2 entry, S2, A, Bp1.
    while (row != rows.end() && row->item < u"S")
        ++row;
    for (; row != rows.end(); ++row) {
        entries.append(row->entry);
        if (row->item == u"Sp1")
            entries.append(QStringLiteral("S  Part-2 (Sp2)"));
    }
    for (row = rows.begin(); row != rows.end() && !row->item.startsWith(u'S'); ++row)
        entries.append(row->entry);
    return entries;
}

QString EntryItemCode(const QString& entry) {
    const qsizetype open = entry.lastIndexOf(u'(');
    // For "Clinic (North) (S1p2r03)", 24 characters long, the last "(" is at 15, so 24 - 15 - 2 =
    // 7 characters are taken: "S1p2r03".
    return entry.mid(open + 1, entry.size() - open - 2);
}

void PrintSelectedWorksheets(const QStringList& chosenEntries) {
    const LongActionGuard printing;
    HourglassCursor hourglass;
    PrintPrefixGuard prefix;
    bool printedS = false;
    bool printedA21 = false;
    for (const QString& entry : chosenEntries) {
        QString code = EntryItemCode(entry);
        if (code == u"Sp1" || code == u"Sp2" || code == u"Sp3") {
            // The exchange returns the old flag, so the first chosen part prints and later ones
            // are skipped.
            if (std::exchange(printedS, true))
                continue;
            code = QStringLiteral("Sp1");
        } else if (code == u"A21p1" || code == u"A21p2") {
            if (std::exchange(printedA21, true))
                continue;
            code = QStringLiteral("A21p1");
        } else if (code == u"Bp2") {
            // No flag here: choosing both parts calls the Bp1 routine twice.
            code = QStringLiteral("Bp1");
        }
        CallPrintRoutine(code, 0);
    }
}
