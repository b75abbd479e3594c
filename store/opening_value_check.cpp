#include "store/opening_value_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "store/missing_worksheet.h"
#include "store/new_report_checks.h"
#include "store/opening_refusal.h"
#include "store/upgrade_driver.h"

#include <QHash>
#include <limits>
#include <utility>

namespace {

QHash<QString, QStringList>& AddedByUpgrade() {
    static QHash<QString, QStringList> added;
    return added;
}

// A table as the program makes it, and how a refusal names it.
struct ExpectedTable {
    QString table; // its name in the file
    QString label;
    TableDef columns;
};

QList<ExpectedTable> TablesOfTheFile() {
    QList<ExpectedTable> tables{
        {QStringLiteral("Worksheets"), QStringLiteral("The worksheet directory (table Worksheets)"),
         TableDefWorksheets()},
        {QStringLiteral("Master"), QStringLiteral("The report's identity (table Master)"),
         TableDefMaster()},
    };
    // Made again by the page header when it is missing.
    if (gDB->TableExists(QStringLiteral("HeaderLines")))
        tables << ExpectedTable{QStringLiteral("HeaderLines"),
                                QStringLiteral("The table of header lines (HeaderLines)"),
                                TableDefHeaderLines()};
    for (const QString& table : gDB->TableNames()) {
        const std::optional<QString> item = WorksheetOfTable(table);
        if (!item)
            continue;
        const std::optional<WorksheetLookup> found = LookupWorksheetItem(*item);
        if (found && found->routines.columns)
            tables << ExpectedTable{table, WorksheetTableLabel(*item),
                                    found->routines.columns(*item)};
    }
    return tables;
}

bool HoldsNumbers(DaoType type) {
    return type != DaoType::Text && type != DaoType::Memo;
}

QString KindText(DaoType type) {
    return HoldsNumbers(type) ? QStringLiteral("numbers") : QStringLiteral("text");
}

bool AddedByTheUpgrade(const QString& table, const QString& column) {
    if (table.compare(u"Master", Qt::CaseInsensitive) == 0 &&
        ESignatureColumnNames().contains(column))
        return true;
    return AddedByUpgrade().value(table).contains(column, Qt::CaseInsensitive);
}

void CheckColumns(const ExpectedTable& expected) {
    for (const FieldDef& wanted : expected.columns.fields()) {
        const std::optional<FieldDef> present = gDB->FieldType(expected.table, wanted.name);
        if (!present) {
            if (AddedByTheUpgrade(expected.columns.name(), wanted.name))
                continue;
            throw RefuseOpening(
                QStringLiteral("%1 has no column %2.").arg(expected.label, wanted.name));
        }
        if (HoldsNumbers(present->type) != HoldsNumbers(wanted.type))
            throw RefuseOpening(QStringLiteral("%1 has its column %2 made for %3, where the "
                                               "program keeps %4.")
                                    .arg(expected.label, wanted.name, KindText(present->type),
                                         KindText(wanted.type)));
    }
}

// Which row a refusal names: its line, the directory's item, or Master's one row. The row is
// found again by the refusal's own condition: a rowid may be too large for a double.
QString RowText(const ExpectedTable& expected, const QString& where) {
    const QString table = Database::QuoteIdentifier(expected.table);
    const auto first = [&](const QString& column) {
        return gDB->QueryValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1").arg(column, table, where));
    };
    if (gDB->FieldExists(expected.table, QStringLiteral("LineNum"))) {
        // A real, which may lie beyond Currency's range, is shown as stored.
        if (first(QStringLiteral("typeof(LineNum)")).toText() == u"real")
            return QStringLiteral("line \"%1\"")
                .arg(first(QStringLiteral("quote(LineNum)")).toText());
        const FieldValue line = first(QStringLiteral("LineNum"));
        return QStringLiteral("line %1").arg(line.isNull() ? QStringLiteral("(empty)")
                                                           : line.toText());
    }
    if (gDB->FieldExists(expected.table, QStringLiteral("Item")))
        return QStringLiteral("the row of %1")
            .arg(first(QStringLiteral("CAST(Item AS TEXT)")).toText());
    return QStringLiteral("its row");
}

// The refusal of a number beyond its column's range, in the row named.
QString BeyondRangeRefusal(DaoType type, const ExpectedTable& expected, const QString& column,
                           const QString& row) {
    const std::optional<WholeRange> whole = WholeRangeOf(type);
    if (!whole)
        return QStringLiteral("%1 has an amount too large to hold in column %2 of %3.")
            .arg(expected.label, column, row);
    return QStringLiteral("%1 has a number in column %2 of %3 beyond the column's range, %4 to "
                          "%5.")
        .arg(expected.label, column, row, QString::number(whole->lowest),
             QString::number(whole->highest));
}

// A number column holding text: a stock tool stores whatever is typed into it, and the
// program would read it as 0. Blanks alone are no entry and are emptied. Nor does a number
// cell hold an infinity (9e999 typed into a stock tool), which every sum would carry and the
// filed report could not hold, nor a cell a number beyond its column's range: 1e300 in a
// Currency cell, which no amount can hold, a level of 70000 in the directory, which the
// program would read as another.
void CheckNumberCells(const ExpectedTable& expected, QStringList& mended) {
    const QString table = Database::QuoteIdentifier(expected.table);
    for (const FieldDef& column : gDB->Fields(expected.table)) {
        const std::optional<FieldDef> wanted = [&]() -> std::optional<FieldDef> {
            for (const FieldDef& f : expected.columns.fields())
                if (f.name.compare(column.name, Qt::CaseInsensitive) == 0)
                    return f;
            return std::nullopt;
        }();
        if (!wanted || !HoldsNumbers(wanted->type))
            continue;
        // A worksheet's line numbers have a check of their own.
        if (WorksheetOfTable(expected.table) &&
            column.name.compare(u"LineNum", Qt::CaseInsensitive) == 0)
            continue;
        const QString name = Database::QuoteIdentifier(column.name);
        const QString holdsText = QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(name);
        const QString infinite = InfiniteCondition(name);
        // A column made for Currency keeps ten-thousandths whatever the program's kind.
        const DaoType kind = column.type == DaoType::Currency ? DaoType::Currency : wanted->type;
        const QString beyondRange = BeyondRangeCondition(kind, name);
        QString odd = holdsText + QStringLiteral(" OR ") + infinite;
        if (!beyondRange.isEmpty())
            odd += QStringLiteral(" OR ") + beyondRange;
        if (gDB->QueryValue(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, odd))
                .isNull())
            continue;
        if (gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE typeof(%2) = 'text' AND "
                                        "trim(%2) = ''")
                             .arg(table, name)) > 0)
            mended << QStringLiteral("%1 held blanks where a number belongs, in column %2; those "
                                     "cells are empty now.")
                          .arg(expected.label, column.name);
        if (!gDB->QueryValue(
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, infinite))
                 .isNull())
            throw RefuseOpening(QStringLiteral("%1 has an infinite amount in column %2 of %3, "
                                               "where a number belongs.")
                                    .arg(expected.label, column.name, RowText(expected, infinite)));
        if (!beyondRange.isEmpty() &&
            !gDB->QueryValue(
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, beyondRange))
                 .isNull())
            throw RefuseOpening(
                BeyondRangeRefusal(kind, expected, column.name, RowText(expected, beyondRange)));
        const FieldValue text =
            gDB->QueryValue(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2 WHERE %3 LIMIT 1")
                                .arg(name, table, holdsText));
        if (text.isNull())
            continue;
        throw RefuseOpening(QStringLiteral("%1 has the text \"%2\" in column %3 of %4, where a "
                                           "number belongs.")
                                .arg(expected.label, text.toText().left(40), column.name,
                                     RowText(expected, holdsText)));
    }
}

// A text longer than its column: the program's own rule (length(col) <= n) refuses it, but a
// stock tool can write past the rule (PRAGMA ignore_check_constraints), and neither the
// windows nor the filed report have room for it. One query a column keeps a large table quick.
void CheckTextLengths(const ExpectedTable& expected) {
    const QString table = Database::QuoteIdentifier(expected.table);
    for (const FieldDef& column : expected.columns.fields()) {
        if (column.type != DaoType::Text || column.size <= 0 ||
            !gDB->FieldExists(expected.table, column.name))
            continue;
        const QString longer = QStringLiteral("length(%1) > %2")
                                   .arg(Database::QuoteIdentifier(column.name))
                                   .arg(column.size);
        const FieldValue length =
            gDB->QueryValue(QStringLiteral("SELECT length(%1) FROM %2 WHERE %3 LIMIT 1")
                                .arg(Database::QuoteIdentifier(column.name), table, longer));
        if (length.isNull())
            continue;
        throw RefuseOpening(QStringLiteral("%1 has a text of %2 characters in column %3 of %4, "
                                           "which holds at most %5.")
                                .arg(expected.label, length.toText(), column.name,
                                     RowText(expected, longer), QString::number(column.size)));
    }
}

// The period the report is for: two dates, the end 28 to 457 days after the start, as the
// identity's entry takes them. A number that is no date (1e300, 1000000 for the year 4637)
// would give every day count, the file's name and the filed dates a period of its own.
void CheckReportPeriod() {
    const QString label = QStringLiteral("The report's identity (table Master)");
    Recordset master = gDB->OpenSnapshot(
        QStringLiteral("SELECT FYStart, FYEnd, quote(FYStart), quote(FYEnd) FROM Master"));
    if (master.Eof())
        return;
    const struct {
        const char* column;
        const char* name;
    } kDates[] = {{"FYStart", "period start"}, {"FYEnd", "period end"}};
    double days[2] = {};
    for (int at = 0; at < 2; ++at) {
        const FieldValue stored = master.Field(at);
        const std::optional<double> date =
            stored.isNull() ? std::nullopt : DateOfValue(FieldValue(stored.toDouble()));
        if (!date)
            throw RefuseOpening(QStringLiteral("%1 has the %2 %3 in column %4, which is no date.")
                                    .arg(label, QString::fromLatin1(kDates[at].name),
                                         master.Field(at + 2).toText(),
                                         QString::fromLatin1(kDates[at].column)));
        days[at] = *date;
    }
    if (!IsValidPeriodSpan(days[0], days[1]))
        throw RefuseOpening(
            QStringLiteral("%1 has a period from %2 to %3, which is no period of "
                           "this program: its end is 28 to 457 days after its "
                           "start.")
                .arg(label, SystemShortDateText(days[0]), SystemShortDateText(days[1])));
}

} // namespace

std::optional<WholeRange> WholeRangeOf(DaoType type) {
    switch (type) {
    case DaoType::Integer:
        return WholeRange{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case DaoType::Long:
        return WholeRange{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    default:
        return std::nullopt;
    }
}

QString BeyondRangeCondition(DaoType type, const QString& quotedColumn) {
    // Ten-thousandths in 64 bits, -2^63 up to 2^63 - 1: only a real (written by a stock tool,
    // or by a sum) can lie beyond them.
    if (type == DaoType::Currency)
        return QStringLiteral("typeof(%1) = 'real' AND NOT (%1 >= -9223372036854775808.0 AND %1 "
                              "< 9223372036854775808.0)")
            .arg(quotedColumn);
    const std::optional<WholeRange> whole = WholeRangeOf(type);
    if (!whole)
        return QString();
    return QStringLiteral("typeof(%1) IN ('integer', 'real') AND NOT (%1 BETWEEN %2 AND %3)")
        .arg(quotedColumn, QString::number(whole->lowest), QString::number(whole->highest));
}

QString InfiniteCondition(const QString& quotedColumn) {
    // SQLite stores no NaN (it becomes Null), and reads 9e999 as an infinity.
    return QStringLiteral("typeof(%1) = 'real' AND abs(%1) >= 9e999").arg(quotedColumn);
}

void SetColumnsAddedByUpgrade(const QString& table, const QStringList& columns) {
    AddedByUpgrade()[table] = columns;
}

void CheckTableLayouts(QStringList& mended) {
    const QList<ExpectedTable> tables = TablesOfTheFile();
    for (const ExpectedTable& expected : tables)
        CheckColumns(expected);
    for (const ExpectedTable& expected : tables) {
        CheckNumberCells(expected, mended);
        CheckTextLengths(expected);
    }
    CheckReportPeriod();
}
