/*
 * Reads the site reports from the open file's Worksheets table and turns entries into menu
 * captions and back. The two caption functions depend on one format, so a change to either must be
 * matched in the other.
 */
#include "shell/site_report_entries.h"

#include "platform/db/database.h"
#include "shell/app_state.h"

QList<SiteReportEntry> ListS1Part2Reports() {
    QList<SiteReportEntry> entries;
    if (!IsReportOpen())
        return entries;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item, ItemName FROM Worksheets WHERE Calc_Lvl < 900 AND Item "
                       "LIKE 'S1p2%' ORDER BY ItemName COLLATE JETTEXT"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const QString item = rows.Field(QStringLiteral("Item")).toText();
        // LIKE ignores case; only the exact prefix names a site report.
        if (item.startsWith(QLatin1String("S1p2")))
            entries.append({item, rows.Field(QStringLiteral("ItemName")).toText()});
    }
    return entries;
}

QString SiteReportCaption(const SiteReportEntry& entry) {
    return entry.itemName + QStringLiteral(" (") + entry.item + QLatin1Char(')');
}

QString ItemCodeFromSiteReportCaption(const QString& caption) {
    const qsizetype open = caption.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !caption.endsWith(QLatin1Char(')')))
        return QString();
    // The length leaves out everything up to the opening parenthesis and the closing one: "A
    // (S1p2r00)" has 11 characters with "(" at 2, so 11 - 2 - 2 = 7 are taken.
    return caption.mid(open + 1, caption.size() - open - 2);
}
