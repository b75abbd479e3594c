#pragma once
// A fresh report database in a temporary folder for each test.

#include "platform/db/database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = Database::Create(path("test.crf"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // A worksheet table as the makers build it: LineNum, one Currency and one text column,
    // with the unique index on LineNum.
    void makeWorksheet(const QString& name, const QList<double>& lines) {
        Transaction t(*db);
        db->CreateTable(TableDef(name)
                            .currency("LineNum")
                            .text("CostCenter", 40)
                            .allowZeroLength()
                            .currency("Col_1"));
        for (double line : lines)
            db->Execute(QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)")
                            .arg(Database::QuoteIdentifier(name)),
                        {Currency::fromDouble(line)});
        db->CreateIndex(name, "ndx" + name, {"LineNum"}, true);
        t.Commit();
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

inline FieldValue Cur(const char* text) {
    return FieldValue(*Currency::parse(QString::fromLatin1(text)));
}
