#include "editchecks/error_table.h"

#include "platform/db/database.h"
#include "shell/app_state.h"

namespace {

const QString kErrorTable = QStringLiteral("Error");

} // namespace

void CreateErrorTable() {
    try {
        if (gDB->TableExists(kErrorTable))
            gDB->DropTable(kErrorTable);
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
