#pragma once
// A small worksheet table in a fresh report file, bound to a data control.

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/grid/data_control.h"
#include "tests/support/test_responder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Database::Create(dir.filePath(QStringLiteral("grid.crf")));
        Transaction t(*db);
        db->CreateTable(TableDef("A")
                            .currency("LineNum")
                            .text("CostCenter", 10)
                            .currency("Col_1")
                            .dbl("Col_2"));
        db->CreateIndex("A", "ndxA", {"LineNum"}, true);
        for (int line = 1; line <= rows; ++line)
            db->Execute("INSERT INTO A (LineNum, CostCenter, Col_1) VALUES (?, ?, ?)",
                        {Currency::fromWhole(line), QStringLiteral("Name %1").arg(line),
                         Currency::fromWhole(line * 100)});
        t.Commit();
        dat.SetDatabase(db.get());
        dat.SetRecordSource("SELECT * FROM A ORDER BY LineNum");
        dat.Refresh();
    }

    // The stored value of a line's column, read straight from the table.
    FieldValue stored(int line, const char* column) {
        return db->QueryValue(QStringLiteral("SELECT %1 FROM A WHERE LineNum = ?").arg(column),
                              {Currency::fromWhole(line)});
    }
    QString storedType(int line, const char* column) {
        return db
            ->QueryValue(QStringLiteral("SELECT typeof(%1) FROM A WHERE LineNum = ?").arg(column),
                         {Currency::fromWhole(line)})
            .toText();
    }

    int rows = 3;
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    DataControl dat;
    ScriptedMessageBoxes boxes; // any box a test does not expect fails it
};

// Columns of the fixture's record source.
enum FixtureColumn { kLineNum = 0, kCostCenter = 1, kCol1 = 2, kCol2 = 3 };
