/*
 * Turns line numbers written as text into the exact values the tables use as keys, and fills a new
 * table with its default lines.
 */
#include "worksheets/bef/w_ef_common.h"

#include "shell/app_state.h"

Currency LineNumber(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

SqlParams LineParams(std::initializer_list<const char*> lines) {
    SqlParams params;
    for (const char* line : lines)
        params.push_back(LineNumber(line));
    return params;
}

void InsertDefaultLines(const QString& table, std::initializer_list<DefaultLine> lines) {
    InsertDefaultLines(table, std::span<const DefaultLine>(lines.begin(), lines.size()));
}

void InsertDefaultLines(const QString& table, std::span<const DefaultLine> lines) {
    // The table name is joined in as a quoted identifier because SQL cannot bind one; the values
    // are bound.
    const QString sql = QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                            .arg(Database::QuoteIdentifier(table));
    for (const DefaultLine& line : lines)
        gDB->Execute(sql, {LineNumber(line.line), QString::fromUtf8(line.description)});
}
