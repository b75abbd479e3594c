/*
 * Adds and deletes grant rows in a site report's table and copies the site's name and CBSA code to
 * its line in S1p1. The grant functions check the table name before any SQL is run, because a name
 * cannot be bound as a parameter the way values are.
 */
#include "worksheets/s1/w_s1p2_edits.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"
#include "shell/line_bands.h"
#include "shell/worksheet_registry.h"
#include "worksheets/s1/w_s1_lines.h"

#include <stdexcept>

namespace {

// The grant rows after a changed one move; deleting line 6 moves its first sub-line into
// its place.
const QList<LineRange> kGrantRows{kGrantRowRun};

QString CheckedTable(const QString& table) {
    if (!IsSiteReportCode(table))
        throw std::invalid_argument("not a site report: " + table.toStdString());
    return Database::QuoteIdentifier(table);
}

} // namespace

Currency AddSiteGrantLine(const QString& table, const Currency& line) {
    const QString quoted = CheckedTable(table);
    Transaction add(*gDB);
    const FieldValue description = gDB->QueryValue(
        QStringLiteral("SELECT Description FROM %1 WHERE LineNum = ?").arg(quoted), {line});
    const Currency added = line + kSubLineStep;
    InsertLineAfter(table, line, kGrantRows, added);
    gDB->Execute(QStringLiteral("UPDATE %1 SET Description = ?, Col_1 = '', Col_2 = '', Col_3 = "
                                "'', Col_4 = '', Col_5 = '', Col_6 = '' WHERE LineNum = ?")
                     .arg(quoted),
                 {description, added});
    add.Commit();
    return added;
}

void DeleteSiteGrantLine(const QString& table, const Currency& line) {
    // Called for its exception alone; the quoted name is not needed here.
    CheckedTable(table);
    DeleteLineAndCloseUp(table, line, kGrantRows);
}

void CopySiteReportName(int siteReport, const QString& name) {
    // If the site line does not exist, the UPDATE matches no row and nothing is added.
    gDB->Execute(
        QStringLiteral("UPDATE S1p1 SET Col_1 = ? WHERE LineNum = ?"),
        {name.isEmpty() ? FieldValue::null() : FieldValue(name), S1Line(14, siteReport + 1)});
}

void StoreSiteReportCbsa(int siteReport, int cbsaCode) {
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_3 = ? WHERE LineNum = ?"),
                 {QString::number(cbsaCode), S1Line(14, siteReport + 1)});
}
