/*
 * Resolves a worksheet code to its fixed table entry and to the routines stored for it. The table
 * is built once and stays unchanged, while the routines sit in a hash filled at run time;
 * LookupWorksheetItem joins the two. Numbered site codes share one entry, so a lookup first folds
 * such a code to the pattern key and keeps the number in its result. The three lists at the end
 * repeat codes of the table and have to be kept in step with it by hand.
 */
#include "shell/worksheet_registry.h"

#include "shell/globals.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kSitePattern = QStringLiteral("S1p2r");

QList<WorksheetItem> BuildTable() {
    using W = WorksheetItem;
    return {
        W{"Sp1", 0, "Spx.prt", "frmViewSp1", "frmEditSp1", true},
        W{"Sp2", -1, "Spx.prt", "", "", false},
        W{"Sp3", 20, "Spx.prt", "frmViewSp3", "", false},
        W{"S1p1", 0, "S1p1.prt", "frmViewS1p1", "frmEditS1p1", true},
        W{kSitePattern, 0, "", "frmViewS1p2xx", "frmEditS1p2xx", true},
        W{"S2", 0, "S2.prt", "frmViewS2", "frmEditS2", true},
        W{"S3p1", 0, "S3p1.prt", "frmViewS3p1", "frmEditS3p1", true},
        W{"S3p2", 0, "S3p2.prt", "frmViewS3p2", "frmEditS3p2", true},
        W{"S3p3", 0, "S3p3.prt", "frmViewS3p3", "frmEditS3p3", true},
        W{"A", 13, "A.prt", "frmViewA", "frmEditA", false},
        W{"A1", 9, "A1.prt", "frmViewA1", "frmEditA1", true},
        W{"A2", 12, "A2.prt", "frmViewA2", "frmEditA2", true},
        W{"A21p1", 0, "A21.prt", "frmViewA21p1", "frmEditA21p1", true},
        W{"A21p2", 11, "A21.prt", "frmViewA21p2", "frmEditA21p2", true},
        W{"Bp1", 14, "B.prt", "frmViewBp1", "frmEditBp1", true},
        W{"Bp2", 14, "B.prt", "frmViewBp2", "", true},
        W{"B1", 15, "B1.prt", "frmViewB1p1", "frmEditB1p1", true},
        W{"E", 18, "E.prt", "frmViewE", "frmEditE", true},
        W{"E1", 17, "E1.prt", "frmViewE1", "frmEditE1", true},
        W{"F1", 19, "F1.prt", "frmViewF1", "frmEditF1", true},
    };
}

QHash<QString, WorksheetRoutines>& Routines() {
    static QHash<QString, WorksheetRoutines> routines;
    return routines;
}

} // namespace

const QList<WorksheetItem>& WorksheetItemTable() {
    static const QList<WorksheetItem> table = BuildTable();
    return table;
}

bool IsSiteReportCode(const QString& code) {
    // Whole-text match: "$" alone would also let a code through with a line break after it.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("S1p2r[0-9]{2}")));
    return pattern.match(code).hasMatch();
}

std::optional<WorksheetLookup> LookupWorksheetItem(const QString& code) {
    const bool site = IsSiteReportCode(code);
    const QString key = site ? kSitePattern : code;
    for (const WorksheetItem& item : WorksheetItemTable()) {
        // The bare "S1p2r" is a marker in the lists, not a worksheet: the second test keeps it
        // from matching its own entry, while "S1p2r07" reaches that entry with site number 7.
        if (item.code != key || (!site && item.code == kSitePattern))
            continue;
        WorksheetLookup found;
        found.item = &item;
        found.code = code;
        found.siteNumber = site ? code.right(2).toInt() : -1;
        // A copy, so routines set later do not reach a lookup already made; a key with none stored
        // gives empty functions, to be tested before a call.
        found.routines = Routines().value(key);
        return found;
    }
    return std::nullopt;
}

QString WorksheetLookup::title() const {
    return GetWorksheetTitle(code);
}

QString WorksheetLookup::printFileName() const {
    // Site 00 is valid, hence -1 and not 0 for "no site".
    if (siteNumber >= 0)
        return code + QStringLiteral(".prt");
    return item ? item->printFile : QString();
}

bool IsKnownTableName(const QString& name) {
    if (name == u"Worksheets" || name == u"Log" || name == u"HeaderLines")
        return true;
    const auto found = LookupWorksheetItem(name);
    // Sp2 is in the table but has level -1, so it fails here.
    return found && found->item->level >= 0;
}

void SetWorksheetRoutines(const QString& code, WorksheetRoutines routines) {
    // Replaces the whole set. Routines stored under a numbered code such as "S1p2r07" would not be
    // found, as lookups use the pattern key.
    Routines()[code] = std::move(routines);
}

const QStringList& CreationList() {
    static const QStringList list{"Sp1",  "Sp3", "S1p1", "S2", "S3p1",  "S3p2",
                                  "S3p3", "A",   "A1",   "A2", "A21p1", "A21p2",
                                  "Bp1",  "Bp2", "B1",   "E",  "E1",    "F1"};
    return list;
}

const QStringList& WholeReportPrintList() {
    // Each print file of the table is represented once: Sp3, A21p2 and Bp2 are left out because
    // they share theirs with Sp1, A21p1 and Bp1.
    static const QStringList list{"Sp1", "S1p1", kSitePattern, "S2",  "S3p1", "S3p2", "S3p3", "A",
                                  "A1",  "A2",   "A21p1",      "Bp1", "B1",   "E",    "E1",   "F1"};
    return list;
}

const QStringList& RebuildList() {
    // Holds the same items as those marked offeredForRebuild in the table, in another order;
    // change both together.
    static const QStringList list{"A1",         "A2", "A21p1", "A21p2", "Bp1", "Bp2",
                                  "B1",         "E",  "E1",    "F1",    "Sp1", "S1p1",
                                  kSitePattern, "S2", "S3p1",  "S3p2",  "S3p3"};
    return list;
}
