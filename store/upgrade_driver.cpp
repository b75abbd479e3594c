#include "store/upgrade_driver.h"

#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/missing_worksheet.h"
#include "store/opening_check.h"

#include <QDate>
#include <QHash>
#include <stdexcept>

namespace {

QHash<QString, std::function<void()>>& Procedures() {
    static QHash<QString, std::function<void()>> procedures;
    return procedures;
}

// The S steps rely on this order: S-1 Part I closes the gaps between its site lines before
// the S-1 Part II tables are matched to them, and S-3 Part I makes the visit lines of the
// sites that remain.
const QStringList kUpgradeOrder{
    QStringLiteral("UpgradeTableSp1"),   QStringLiteral("UpgradeTableS1p1"),
    QStringLiteral("UpgradeTablesS1p2"), QStringLiteral("UpgradeTableS2"),
    QStringLiteral("UpgradeTableS3p1"),  QStringLiteral("UpgradeTableS3p2"),
    QStringLiteral("UpgradeTableS3p3"),  QStringLiteral("UpgradeTableA"),
    QStringLiteral("UpgradeTableA1"),    QStringLiteral("UpgradeTableBp1"),
    QStringLiteral("UpgradeTableB1"),    QStringLiteral("UpgradeTableE"),
    QStringLiteral("UpgradeTableE1"),    QStringLiteral("UpgradeTableF1"),
};

struct SignatureColumn {
    const char* name;
    DaoType type;
    int size;
};
constexpr SignatureColumn kSignatureColumns[] = {{"ESFirstName", DaoType::Text, 255},
                                                 {"ESLastName", DaoType::Text, 255},
                                                 {"ESTitle", DaoType::Text, 255},
                                                 {"ESDate", DaoType::Date, 0}};

int& OpeningUpgrades() {
    static int depth = 0;
    return depth;
}

QString TableLabel(const QString& table) {
    const std::optional<QString> item = WorksheetOfTable(table);
    return item ? WorksheetTableLabel(*item) : table;
}

void RunInTransaction(const std::function<void()>& step) {
    Transaction transaction(*gDB);
    step();
    transaction.Commit();
}

} // namespace

const QStringList& UpgradeOrder() {
    return kUpgradeOrder;
}

// A step that upgrades one worksheet's table ("UpgradeTableE") is passed over while the report
// lacks that table; ReBuild makes it in the current layout. The S-1 Part II step matches the
// site reports to the site lines of S-1 Part I: without that table it has nothing to match
// them to, and the reports stay as they are.
static bool LacksItsTable(const QString& step) {
    static const QString prefix = QStringLiteral("UpgradeTable");
    QString table;
    if (step == u"UpgradeTablesS1p2")
        table = QStringLiteral("S1p1");
    else if (step.startsWith(prefix))
        table = step.mid(prefix.size());
    return IsKnownTableName(table) && !gDB->TableExists(table);
}

void SetUpgradeProcedure(const QString& name, std::function<void()> procedure) {
    if (!kUpgradeOrder.contains(name))
        throw std::invalid_argument("unknown upgrade step " + name.toStdString());
    Procedures()[name] = std::move(procedure);
}

void VerifyCRF() {
    LongActionGuard busy;
    MessageLogSession session(QStringLiteral("Junk"), /*showAtEnd=*/false);
    for (const QString& name : kUpgradeOrder) {
        const std::function<void()> procedure = Procedures().value(name);
        if (procedure && !LacksItsTable(name))
            RunInTransaction(procedure);
    }
    RunInTransaction(UpdateS1p2ItemNames);
}

void UpdateS1p2ItemNames() {
    Recordset rs = gDB->OpenDynaset(
        QStringLiteral("SELECT Item, ItemName FROM Worksheets WHERE Calc_Lvl < ? AND Item LIKE "
                       "'S1p2%' ORDER BY ItemName COLLATE JETTEXT"),
        {FieldValue::integer(kWorksheetLevelLimit)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString item = rs.Field(0).toText();
        const FieldValue name = rs.Field(1);
        // A code that names no site report has no title; a blank one would fail the row.
        if (!IsSiteReportCode(item) || name.isNull())
            continue;
        const QString title = GetWorksheetTitle(item);
        if (name.toText() == title)
            continue;
        rs.Edit();
        rs.SetField(QStringLiteral("ItemName"), title);
        rs.Update();
    }
}

QStringList ESignatureColumnNames() {
    QStringList names;
    for (const SignatureColumn& column : kSignatureColumns)
        names << QString::fromLatin1(column.name);
    return names;
}

void AddESignatureFields() {
    const QString master = QStringLiteral("Master");
    Transaction transaction(*gDB);
    // Column by column, so a table that got only some of them is completed too.
    for (const SignatureColumn& column : kSignatureColumns) {
        const QString name = QString::fromLatin1(column.name);
        if (!gDB->FieldExists(master, name))
            gDB->AddField(master, FieldDef{name, column.type, column.size});
    }
    transaction.Commit();
}

bool PeriodEndsOnOrAfter(int year, int month, int day) {
    return gFYEnd >= DateValueOf(year, month, day);
}

void InsertLineIfMissing(const QString& table, const QStringList& columns,
                         const SqlParams& values) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << Database::QuoteIdentifier(column);
    const QString name = Database::QuoteIdentifier(table);
    SqlParams params = values;
    params.push_back(values.front());
    gDB->Execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 "
                       "WHERE LineNum = ?)")
            .arg(name, quoted.join(QStringLiteral(", ")), Database::ParameterMarks(columns.size())),
        params);
}

UpgradeOnOpening::UpgradeOnOpening() {
    ++OpeningUpgrades();
}

UpgradeOnOpening::~UpgradeOnOpening() {
    --OpeningUpgrades();
}

// A zero counts as no entry: Calculate writes zeros into a line's calculated columns.
void RemoveLinesOfOtherPeriod(const QString& table, const QString& condition,
                              const SqlParams& params, const QStringList& madeWith) {
    const QString name = Database::QuoteIdentifier(table);
    if (OpeningUpgrades() > 0) {
        for (const FieldDef& column : gDB->Fields(table)) {
            if (madeWith.contains(column.name, Qt::CaseInsensitive))
                continue;
            Recordset held = gDB->OpenSnapshot(
                QStringLiteral("SELECT LineNum FROM %1 WHERE (%2) AND %3 IS NOT NULL AND %3 <> '' "
                               "AND %3 <> 0 ORDER BY LineNum LIMIT 1")
                    .arg(name, condition, Database::QuoteIdentifier(column.name)),
                params);
            if (!held.Eof())
                throw RefuseOpening(QStringLiteral("%1 has line %2, which a report of its period "
                                                   "does not have, with an entry in column %3.")
                                        .arg(TableLabel(table),
                                             held.Field(0).toCurrency().toString(), column.name));
        }
    }
    gDB->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(name, condition), params);
}

void RemoveColumnOfOtherPeriod(const QString& table, const QString& column) {
    if (!gDB->FieldExists(table, column))
        return;
    const QString name = Database::QuoteIdentifier(table);
    if (OpeningUpgrades() > 0) {
        Recordset held = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum FROM %1 WHERE %2 IS NOT NULL AND %2 <> '' AND %2 <> 0 "
                           "ORDER BY LineNum LIMIT 1")
                .arg(name, Database::QuoteIdentifier(column)));
        if (!held.Eof())
            throw RefuseOpening(
                QStringLiteral("%1 has an entry in column %2 of line %3, a column "
                               "a report of its period does not have.")
                    .arg(TableLabel(table), column, held.Field(0).toCurrency().toString()));
    }
    gDB->DropField(table, column);
}
