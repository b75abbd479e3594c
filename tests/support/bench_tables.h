#pragma once
// What the benchmarks read of the open report to check a timed step's result.

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/app_state.h"

#include <QString>

namespace bench {

// The rows of a table of the open report.
inline int RowCount(const QString& table) {
    return gDB
        ->QueryValue(
            QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::QuoteIdentifier(table)))
        .toText()
        .toInt();
}

// Every row of a table as text, in rowid order: equal texts, equal contents.
inline QString TableText(const QString& table) {
    QString text;
    Recordset rows = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Database::QuoteIdentifier(table)));
    for (; !rows.Eof(); rows.MoveNext()) {
        for (int column = 0; column < rows.FieldCount(); ++column)
            text += rows.Field(column).toText() + u'\t';
        text += u'\n';
    }
    return text;
}

} // namespace bench
