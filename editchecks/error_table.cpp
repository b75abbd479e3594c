/*
 * Makes, empties and fills the Error table of the report file, which must be open in gDB.
 * StoreFindings takes the findings of a whole run: HoldsExactly compares them with the rows in the
 * table, and only a difference leads to emptying and rewriting it. Database errors while making or
 * writing the table leave as ErrorTableFailure, which callers can tell from other failures; an
 * error while comparing only causes the rewrite.
 */
#include "editchecks/error_table.h"

#include "platform/db/database.h"
#include "shell/app_state.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kErrorTable = QStringLiteral("Error");

// A value not stored as text does not match, even where its text would be the same.
bool SameText(const FieldValue& stored, const QString& text) {
    return stored.isText() && stored.toText() == text;
}

// Whether the table's rows are the findings, in order, with rowids from 1 as the rows written
// after emptying it get. A table that cannot be read so is not.
bool HoldsExactly(const std::vector<ErrorFinding>& findings) {
    try {
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT rowid, Level, Code, Message FROM %1 ORDER BY rowid")
                .arg(Database::QuoteIdentifier(kErrorTable)));
        size_t i = 0;
        for (; !rows.Eof(); rows.MoveNext(), ++i) {
            // The count is tested first, so a surplus row ends the comparison before findings is
            // read past its end. Rowids 1, 2, 4 fail at the third row, where 3 is expected.
            if (i == findings.size() || rows.Field(0).toDouble() != static_cast<double>(i + 1))
                return false;
            const ErrorFinding& finding = findings[i];
            if (!SameText(rows.Field(1), finding.level) || !SameText(rows.Field(2), finding.code) ||
                !SameText(rows.Field(3), finding.message))
                return false;
        }
        // Catches a table with too few rows: two rows against three findings give 2 and 3. An
        // empty table matches an empty list.
        return i == findings.size();
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

void CreateErrorTable() {
    try {
        if (gDB->TableExists(kErrorTable))
            gDB->DropTable(kErrorTable);
        // Codes such as "2000F" fill all five characters.
        constexpr int kLevelSize = 16;
        constexpr int kCodeSize = 5;
        gDB->CreateTable(TableDef(kErrorTable)
                             .text(QStringLiteral("Level"), kLevelSize)
                             .allowZeroLength()
                             .text(QStringLiteral("Code"), kCodeSize)
                             .allowZeroLength()
                             .memo(QStringLiteral("Message"))
                             .allowZeroLength());
    } catch (const DbError& error) {
        throw ErrorTableFailure(error.description());
    }
}

void ClearErrorTable() {
    try {
        gDB->Execute(QStringLiteral("DELETE FROM ") + Database::QuoteIdentifier(kErrorTable));
    } catch (const DbError& error) {
        throw ErrorTableFailure(error.description());
    }
}

void AddErrorRow(const QString& level, const QString& code, const QString& message) {
    try {
        // Made once: a run adds hundreds of rows.
        static const QString insert =
            QStringLiteral("INSERT INTO %1 (Level, Code, Message) VALUES (?, ?, ?)")
                .arg(Database::QuoteIdentifier(kErrorTable));
        gDB->Execute(insert, {level, code, message});
    } catch (const DbError& error) {
        throw ErrorTableFailure(error.description());
    }
}

void StoreFindings(const std::vector<ErrorFinding>& findings) {
    if (HoldsExactly(findings))
        return;
    // Emptying and refilling belong to the caller's transaction, so a failure in between leaves
    // before the caller's commit.
    ClearErrorTable();
    // Rows go in the order given, so their rowids are as one statement a row would give.
    constexpr size_t kRowsPerStatement = 100;
    // 250 findings go in as statements of 100, 100 and 50 rows; an empty list runs none and leaves
    // the table empty.
    for (size_t first = 0; first < findings.size(); first += kRowsPerStatement) {
        const size_t count = std::min(kRowsPerStatement, findings.size() - first);
        SqlParams params;
        params.reserve(3 * count);
        QStringList rows;
        for (size_t i = first; i < first + count; ++i) {
            // The three values must follow the column order of the INSERT below, since each "(?,
            // ?, ?)" takes the next three. A full statement binds 300.
            params.insert(params.end(), {findings[i].level, findings[i].code, findings[i].message});
            rows << QStringLiteral("(?, ?, ?)");
        }
        try {
            gDB->Execute(QStringLiteral("INSERT INTO %1 (Level, Code, Message) VALUES %2")
                             .arg(Database::QuoteIdentifier(kErrorTable), rows.join(u", ")),
                         params);
        } catch (const DbError& error) {
            throw ErrorTableFailure(error.description());
        }
    }
}
