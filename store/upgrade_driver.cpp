#include "store/upgrade_driver.h"

#include "platform/clock.h"
#include "platform/db/transaction.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/missing_worksheet.h"
#include "store/opening_refusal.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <utility>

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

// The run of VerifyCRF under way: its caller's rule for entries of another period, and the
// entries it dropped so far. Only VerifyCRF sets it, for the length of its steps.
struct UpgradeRun {
    const OtherPeriodEntries& entries;
    EntriesOfOtherPeriod dropped;
};
UpgradeRun* gRun = nullptr;

class RunScope {
public:
    explicit RunScope(UpgradeRun& run) : previous_(std::exchange(gRun, &run)) {}
    ~RunScope() { gRun = previous_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    UpgradeRun* previous_;
};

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

// The steps in their order; returns the entries of another period that they dropped.
static EntriesOfOtherPeriod RunUpgradeSteps(const OtherPeriodEntries& entries) {
    UpgradeRun run{entries, {}};
    const RunScope scope(run);
    {
        LongActionGuard busy;
        MessageLogSession session(QStringLiteral("Junk"), /*showAtEnd=*/false);
        for (const QString& name : kUpgradeOrder) {
            const std::function<void()> procedure = Procedures().value(name);
            if (procedure && !LacksItsTable(name))
                RunInTransaction(procedure);
        }
        RunInTransaction(UpdateS1p2ItemNames);
    }
    return std::move(run.dropped);
}

bool VerifyCRF(const OtherPeriodEntries& entries) {
    if (!entries.asks()) {
        RunUpgradeSteps(entries);
        return true;
    }
    // Asked after the run, outside its long action and hidden session, and before it commits.
    Transaction whole(*gDB);
    const EntriesOfOtherPeriod dropped = RunUpgradeSteps(entries);
    if (!entries.Confirm(dropped))
        return false;
    whole.Commit();
    return true;
}

OtherPeriodEntries OtherPeriodEntries::Refuse() {
    return OtherPeriodEntries(Kind::Refuse);
}

OtherPeriodEntries OtherPeriodEntries::Ask(Question question) {
    return OtherPeriodEntries(Kind::Ask, std::move(question));
}

OtherPeriodEntries OtherPeriodEntries::Delete() {
    return OtherPeriodEntries(Kind::Delete);
}

bool OtherPeriodEntries::Confirm(const EntriesOfOtherPeriod& dropped) const {
    return kind_ != Kind::Ask || dropped.empty() || (question_ && question_(dropped));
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
    return PeriodEndsOnOrAfter(FormChange{year, month, day});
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

namespace {

// Every entry in one column of the lines that satisfy condition, by line. A zero counts as no
// entry: Calculate writes zeros into a line's calculated columns.
EntriesOfOtherPeriod EntriesInColumn(const QString& table, const QString& condition,
                                     const SqlParams& params, const QString& column) {
    const QString field = Database::QuoteIdentifier(column);
    Recordset held = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE (%3) AND %1 IS NOT NULL AND %1 <> '' "
                       "AND %1 <> 0 ORDER BY LineNum")
            .arg(field, Database::QuoteIdentifier(table), condition),
        params);
    EntriesOfOtherPeriod entries;
    for (; !held.Eof(); held.MoveNext())
        entries.push_back(
            {TableLabel(table), table, held.Field(0).toCurrency(), column, held.Field(1)});
    return entries;
}

// What the run does with the entries about to go: the opening refuses the file, an identity
// change keeps them for its question, and outside a run they simply go.
void HandOverEntries(EntriesOfOtherPeriod entries, const QString& refusal) {
    if (!gRun || entries.empty())
        return;
    if (gRun->entries.refuses()) {
        const EntryOfOtherPeriod& first = entries.front();
        throw RefuseOpening(refusal.arg(first.worksheet, first.line.toString(), first.column));
    }
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const EntryOfOtherPeriod& a, const EntryOfOtherPeriod& b) { return a.line < b.line; });
    gRun->dropped.insert(gRun->dropped.end(), entries.begin(), entries.end());
}

} // namespace

void RemoveLinesOfOtherPeriod(const QString& table, const QString& condition,
                              const SqlParams& params, const QStringList& madeWith) {
    EntriesOfOtherPeriod entries;
    for (const FieldDef& column : gDB->Fields(table)) {
        if (madeWith.contains(column.name, Qt::CaseInsensitive))
            continue;
        const EntriesOfOtherPeriod inColumn =
            EntriesInColumn(table, condition, params, column.name);
        entries.insert(entries.end(), inColumn.begin(), inColumn.end());
    }
    HandOverEntries(std::move(entries),
                    QStringLiteral("%1 has line %2, which a report of its period does not have, "
                                   "with an entry in column %3."));
    gDB->Execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(Database::QuoteIdentifier(table), condition),
        params);
}

void RemoveColumnOfOtherPeriod(const QString& table, const QString& column) {
    if (!gDB->FieldExists(table, column))
        return;
    HandOverEntries(EntriesInColumn(table, QStringLiteral("1 = 1"), {}, column),
                    QStringLiteral("%1 has an entry in column %3 of line %2, a column a report of "
                                   "its period does not have."));
    gDB->DropField(table, column);
}
