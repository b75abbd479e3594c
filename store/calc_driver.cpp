#include "store/calc_driver.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/progress_line.h"
#include "shell/worksheet_refresh.h"
#include "shell/worksheet_registry.h"
#include "store/calculated_value_check.h"
#include "store/missing_worksheet.h"

#include <utility>
#include <vector>

namespace {

struct DirectoryRow {
    QString item;
    int level;
};

std::vector<DirectoryRow> WorksheetsByLevel() {
    std::vector<DirectoryRow> rows;
    // rowid keeps the rows of one level in the order they were registered.
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT Item, Calc_Lvl FROM Worksheets WHERE Calc_Lvl < ? "
                                         "ORDER BY Calc_Lvl, rowid"),
                          {FieldValue::integer(kWorksheetLevelLimit)});
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0).toText(), static_cast<int>(rs.Field(1).toDouble())});
    return rows;
}

void CalculateWorksheet(const DirectoryRow& row) {
    ShowProgress(QStringLiteral(" Calculating level %1: %2").arg(row.level).arg(row.item));
    // The item names a table in the SQL text, so only a known item code is used; a row
    // added to the directory by other means is passed over.
    if (!IsKnownTableName(row.item))
        return;
    // A missing table stops here, at the read of its columns; the driver names its worksheet.
    StripLineBreaks(row.item);
    const auto found = LookupWorksheetItem(row.item);
    if (found && found->routines.calculate)
        found->routines.calculate(row.item);
    // A table without a routine of its own (B Part II) is written by another's.
    RefuseResultsBeyondTheirColumns(row.item);
}

CalculationStepHook& StepHook() {
    static CalculationStepHook hook;
    return hook;
}

void CalculateEveryWorksheet(const std::vector<DirectoryRow>& rows) {
    MessageLogSession session(QStringLiteral("CalcAll"), /*showAtEnd=*/false);
    for (const DirectoryRow& row : rows) {
        CalculateWorksheet(row);
        if (StepHook())
            StepHook()(row.item);
        DoEvents();
    }
}

// The run is one transaction, so its hundreds of statements share one lock of the file and
// one wait for the disk, and a failure anywhere leaves the file as it was before the run:
// a worksheet calculated against another that could not be is no result to keep. The checks
// and the directory are read in it too, each read outside taking and dropping the lock.
void RunCalculation() {
    Transaction run(*gDB);
    RequireCompleteWorksheets();
    const std::vector<DirectoryRow> rows = WorksheetsByLevel();
    CalculateEveryWorksheet(rows);
    run.Commit();
    RefreshWorksheetForms(QString());
    ShowProgress(QStringLiteral(" Calculations completed."));
}

const QString kEntriesKept = QStringLiteral("The calculation was undone; your entries are kept.");

QString WhatToDo(const EngineError& error) {
    if (const auto* storage = dynamic_cast<const StorageError*>(&error))
        return storage->diskFull()
                   ? QStringLiteral("Free space on the disk of the report file, then calculate "
                                    "again.")
                   : QStringLiteral("Check the disk of the report file (or its network "
                                    "connection), then calculate again.");
    return QString();
}

QString CalculationFailure(const EngineError& error) {
    if (dynamic_cast<const IncompleteWorksheetError*>(&error))
        return error.description() +
               QStringLiteral("\n\nNothing was calculated; your entries are kept.");
    QString text = QStringLiteral("The calculation stopped: %1\n\n%2")
                       .arg(FailureDescription(error), kEntriesKept);
    const QString next = WhatToDo(error);
    if (!next.isEmpty())
        text += QStringLiteral("\n\n") + next;
    return text;
}

} // namespace

CalculationStepHook SetCalculationStepHook(CalculationStepHook hook) {
    return std::exchange(StepHook(), std::move(hook));
}

void StripLineBreaks(const QString& table) {
    QStringList columns;
    for (const FieldDef& field : gDB->Fields(table))
        if (field.type == DaoType::Text)
            columns << Database::QuoteIdentifier(field.name);
    if (columns.isEmpty())
        return;
    // ?1 is a carriage return, ?2 a line feed.
    QStringList withBreaks;
    for (const QString& column : std::as_const(columns))
        withBreaks << QStringLiteral("instr(%1, ?1) OR instr(%1, ?2)").arg(column);
    const QString where = withBreaks.join(QStringLiteral(" OR "));
    const QString quotedTable = Database::QuoteIdentifier(table);
    const SqlParams breaks{QString(QChar(u'\r')), QString(QChar(u'\n'))};
    // Few tables hold a line break, and this search is much shorter to prepare than the
    // statement that takes them out, which the connection prepares anew after every change
    // of the file's tables.
    if (gDB->QueryValue(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(quotedTable, where),
                        breaks)
            .isNull())
        return;
    // One statement for all the columns: a column without a line break is set to its own
    // value, and a row without any is not written.
    QStringList sets;
    for (const QString& column : std::as_const(columns))
        sets << QStringLiteral("%1 = replace(replace(%1, ?1, ''), ?2, '')").arg(column);
    gDB->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(quotedTable, sets.join(QStringLiteral(", ")), where),
                 breaks);
}

bool CalcAllWorksheets() {
    if (!gDB)
        return false;
    QString failure;
    {
        LongActionGuard busy;
        HourglassCursor hourglass;
        try {
            RunCalculation();
            return true;
        } catch (const EngineError& error) {
            failure = CalculationFailure(error);
        } catch (const std::exception& error) {
            failure = QStringLiteral("The calculation stopped: %1\n\n%2")
                          .arg(QString::fromUtf8(error.what()), kEntriesKept);
        }
        // The windows may have shown rows of the undone run while it yielded.
        RefreshWorksheetForms(QString());
    }
    MsgBox(failure, vb::OKOnly | vb::Critical);
    return false;
}
