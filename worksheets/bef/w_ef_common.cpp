#include "worksheets/bef/w_ef_common.h"

#include "shell/app_state.h"
#include "shell/globals.h"

Currency LineNumber(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

void InsertDefaultLines(const QString& table, std::initializer_list<DefaultLine> lines) {
    const QString sql = QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                            .arg(Database::QuoteIdentifier(table));
    for (const DefaultLine& line : lines)
        gDB->Execute(sql, {LineNumber(line.line), QString::fromUtf8(line.description)});
}

void RequireWorksheetTable(const QString& table) {
    if (!gDB->TableExists(table))
        throw EngineError(QStringLiteral("Worksheet %1 is missing from this report file. Make it "
                                         "again with ReBuild A Worksheet, then calculate.")
                              .arg(GetWorksheetTitle(table)));
}

Recordset ReadSourceLine(const QString& forItem, const QString& table, const Currency& line) {
    const auto missing = [&] {
        return EngineError(
            QStringLiteral("Worksheet %1 cannot be calculated: worksheet %2 has "
                           "no line %3.")
                .arg(GetWorksheetTitle(forItem), GetWorksheetTitle(table), line.toString()));
    };
    if (!gDB->TableExists(table))
        throw missing();
    Recordset row = gDB->OpenSnapshot(
        QStringLiteral("SELECT * FROM %1 WHERE LineNum = ?").arg(Database::QuoteIdentifier(table)),
        {line});
    if (row.Eof())
        throw missing();
    return row;
}
