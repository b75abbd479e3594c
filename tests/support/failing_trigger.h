#pragma once
// A test makes one of the program's statements fail, as a full disk or a locked file would,
// with a trigger that raises. A report's connection runs no trigger the file holds, so the
// test lets its own connection run them before it adds one.

#include "platform/db/database.h"

#include <sqlite3.h>

inline void AddFailingTrigger(Database& db, const QString& createTrigger) {
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
    db.Execute(createTrigger);
}
