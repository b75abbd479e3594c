#include "store/opening_check.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "store/missing_worksheet.h"
#include "store/opening_field_check.h"
#include "store/opening_line_check.h"
#include "store/opening_value_check.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace {

QHash<QString, OpeningCheck>& FamilyChecks() {
    static QHash<QString, OpeningCheck> checks;
    return checks;
}

// The site lines and tables are checked before the visit lines: a site line that is missing
// is the damage to name, not the visit lines it leaves without a site.
const QStringList kCheckOrder{QStringLiteral("ConsolidatedSites"), QStringLiteral("S3p1VisitLines"),
                              QStringLiteral("A1")};

// Rows after the first of an item go; without its unique index the directory would take
// them again, so the index is made when it is missing.
void ListEachWorksheetOnce(QStringList& mended) {
    Recordset twice = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Item IS NOT NULL GROUP BY Item HAVING "
                       "Count(*) > 1"));
    for (; !twice.Eof(); twice.MoveNext()) {
        const FieldValue item = twice.Field(0);
        gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ? AND rowid > (SELECT "
                                    "Min(rowid) FROM Worksheets WHERE Item = ?)"),
                     {item, item});
        mended << QStringLiteral("%1 was listed more than once in the worksheet directory; it "
                                 "is listed once now.")
                      .arg(item.toText());
    }
    bool indexed = false;
    for (const IndexInfo& index : gDB->Indexes(QStringLiteral("Worksheets")))
        indexed = indexed || index.name.compare(u"ndxWorksheets", Qt::CaseInsensitive) == 0;
    if (indexed)
        return;
    // Dropping the index leaves the triggers that refuse a Null item.
    const bool nullRefused =
        !gDB->QueryValue(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'trigger' AND "
                                        "tbl_name = 'Worksheets' COLLATE NOCASE"))
             .isNull();
    gDB->CreateIndex(QStringLiteral("Worksheets"), QStringLiteral("ndxWorksheets"),
                     {QStringLiteral("Item")}, /*unique=*/true, /*disallowNull=*/!nullRefused);
}

bool IsListed(const QString& item) {
    return !gDB->QueryValue(QStringLiteral("SELECT Item FROM Worksheets WHERE Item = ?"), {item})
                .isNull();
}

// A worksheet table the directory does not list would be passed over by every command, and
// the site renumbering would take it for a leftover. The system tables are listed too.
void ListUnlistedTables(QStringList& mended) {
    for (const QString& table : gDB->TableNames()) {
        if (const std::optional<QString> item = WorksheetOfTable(table)) {
            if (IsListed(*item))
                continue;
            RecordWorksheetAction(*item, QStringLiteral("Make"),
                                  LookupWorksheetItem(*item)->item->level);
            mended << QStringLiteral("%1 was missing from the worksheet directory; it is listed "
                                     "again.")
                          .arg(WorksheetTableLabel(*item));
        } else if (IsKnownTableName(table) && !IsListed(table)) {
            RecordWorksheetAction(table, QStringLiteral("Make"), kSystemTableLevel);
        }
    }
}

// Calculate walks the worksheets by their levels, and passes over a row whose level is empty or
// that of a system table; the program writes each worksheet's own level, so another one was
// written outside it, and the worksheet's own is set again.
void SetEachWorksheetsOwnLevel(QStringList& mended) {
    Recordset rows =
        gDB->OpenSnapshot(QStringLiteral("SELECT Item, Calc_Lvl, quote(Calc_Lvl) FROM Worksheets"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const std::optional<QString> item = WorksheetOfTable(rows.Field(0).toText());
        if (!item || *item != rows.Field(0).toText())
            continue;
        const int own = LookupWorksheetItem(*item)->item->level;
        const FieldValue level = rows.Field(1);
        if (!level.isNull() && level.isNumber() && level.toDouble() == own)
            continue;
        gDB->Execute(QStringLiteral("UPDATE Worksheets SET Calc_Lvl = ? WHERE Item = ?"),
                     {FieldValue::integer(static_cast<int16_t>(own)), *item});
        mended << QStringLiteral("%1 had the calculation level %2 in the worksheet directory; it "
                                 "has its own, %3, again.")
                      .arg(WorksheetTableLabel(*item),
                           level.isNull() ? QStringLiteral("(empty)") : rows.Field(2).toText(),
                           QString::number(own));
    }
}

// What a stock tool shows of a line number that is none of the program's.
QString LineValueText(Recordset& odd) {
    // Told by the stored form alone: a number beyond Currency's range cannot be read as a
    // line. Blanks read as no number.
    const QString type = odd.Field(1).toText();
    const QString stored = odd.Field(2).toText();
    if (type == u"null" ||
        (type == u"text" && stored.mid(1, stored.size() - 2).trimmed().isEmpty()))
        return QStringLiteral("an empty line number");
    if (type == u"integer")
        return QStringLiteral("the line number %1").arg(odd.Field(0).toCurrency().toString());
    return QStringLiteral("the line number \"%1\" (%2)").arg(stored, type);
}

// Every row of a worksheet table has its own whole, non-negative line number in
// ten-thousandths, as the program stores them; the upgrade and the windows find a row by it.
void CheckLineNumbers(const QString& table, const QString& item) {
    const QString quoted = Database::QuoteIdentifier(table);
    if (!gDB->FieldExists(table, QStringLiteral("LineNum")))
        throw RefuseOpening(QStringLiteral("%1 has no column LineNum, which numbers its lines.")
                                .arg(WorksheetTableLabel(item)));
    Recordset odd = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, typeof(LineNum), quote(LineNum) FROM %1 WHERE "
                       "typeof(LineNum) <> 'integer' OR LineNum < 0 LIMIT 1")
            .arg(quoted));
    if (!odd.Eof())
        throw RefuseOpening(QStringLiteral("%1 has a line with %2, which is no line number of "
                                           "this program.")
                                .arg(WorksheetTableLabel(item), LineValueText(odd)));
    // The windows number lines in hundredths; a line between two of them would be filed
    // under its neighbour's number.
    const auto firstOf = [&](const QString& where, const SqlParams& params = {}) {
        return gDB->QueryValue(
            QStringLiteral("SELECT LineNum FROM %1 WHERE %2 ORDER BY LineNum LIMIT 1")
                .arg(quoted, where),
            params);
    };
    const auto lineText = [](const FieldValue& line) { return line.toCurrency().toString(); };
    const FieldValue fine = firstOf(QStringLiteral("LineNum % 100 <> 0"));
    if (!fine.isNull())
        throw RefuseOpening(QStringLiteral("%1 has line %2, a line number of more than two "
                                           "decimals, which no window of this program makes.")
                                .arg(WorksheetTableLabel(item), lineText(fine)));
    CheckLinesOnForm(table, item);
    Recordset twice = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM %1 GROUP BY LineNum HAVING Count(*) > 1 LIMIT 1")
            .arg(quoted));
    if (!twice.Eof())
        throw RefuseOpening(
            QStringLiteral("%1 has line %2 more than once.")
                .arg(WorksheetTableLabel(item), twice.Field(0).toCurrency().toString()));
}

} // namespace

void SetOpeningCheck(const QString& name, OpeningCheck check) {
    if (!kCheckOrder.contains(name))
        throw std::invalid_argument("unknown opening check " + name.toStdString());
    FamilyChecks()[name] = std::move(check);
}

QStringList CheckReportOnOpening(QStringList& wider) {
    QStringList mended;
    // The directory is read and mended below, and every table is read by the upgrade.
    CheckTableLayouts(mended);
    ListEachWorksheetOnce(mended);
    ListUnlistedTables(mended);
    SetEachWorksheetsOwnLevel(mended);
    for (const QString& table : gDB->TableNames())
        if (const std::optional<QString> item = WorksheetOfTable(table))
            CheckLineNumbers(table, *item);
    for (const QString& table : gDB->TableNames())
        if (const std::optional<QString> item = WorksheetOfTable(table))
            if (const std::optional<WorksheetLookup> found = LookupWorksheetItem(*item);
                found && found->routines.columns) {
                const TableDef columns = found->routines.columns(*item);
                CheckFiledFields(table, *item, columns, WorksheetTableLabel(*item));
                NoteEntriesWiderThanTheirFields(table, *item, columns, WorksheetTableLabel(*item),
                                                wider);
            }
    CheckStandardLines();
    for (const QString& name : kCheckOrder)
        if (const OpeningCheck check = FamilyChecks().value(name))
            check(mended);
    return mended;
}

QString MendedMessage(const QStringList& mended) {
    if (mended.isEmpty())
        return QString();
    return QStringLiteral("The report file had been changed outside this program. Opening "
                          "mended it without losing any entry:\n\n") +
           mended.join(u'\n');
}
