#pragma once
// A report file with the worksheet A family's tables: A and A-1 from their makers, and
// A-2 and A-2-1 Part I as their own makers lay them out (lines, columns and defaults).

#include "platform/db/database.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"

class FamilyAFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        MakeTableA();
        MakeTableA1();
        MakeFixtureA2();
        MakeFixtureA21p1();
    }

    static FieldValue Line(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    FieldValue Cell(const QString& table, const char* line, const QString& column) {
        return gDB->QueryValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?")
                .arg(Database::QuoteIdentifier(column), Database::QuoteIdentifier(table)),
            {Line(line)});
    }
    double A(const char* line, int column) {
        return Cell(QStringLiteral("A"), line, QStringLiteral("Col_%1").arg(column)).toDouble();
    }
    void SetA(const char* line, int column, double value) {
        gDB->Execute(QStringLiteral("UPDATE A SET Col_%1 = ? WHERE LineNum = ?").arg(column),
                     {value, Line(line)});
    }
    void AddA1(int line, const QString& code, FieldValue increaseLine, double increase,
               FieldValue decreaseLine, double decrease, const QString& explanation = {}) {
        gDB->Execute(QStringLiteral("INSERT INTO A1 (LineNum, Explanation, Col_1, Col_3, Col_4, "
                                    "Col_6, Col_7) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {Currency::fromWhole(line),
                      explanation.isNull() ? FieldValue::null() : FieldValue(explanation),
                      code.isNull() ? FieldValue::null() : FieldValue(code),
                      gDB->ColumnValue(QStringLiteral("A1"), QStringLiteral("Col_3"), increaseLine),
                      increase,
                      gDB->ColumnValue(QStringLiteral("A1"), QStringLiteral("Col_6"), decreaseLine),
                      decrease});
    }

private:
    void MakeFixtureA2() {
        gDB->CreateTable(TableDef(QStringLiteral("A2"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Description"), 75)
                             .allowZeroLength()
                             .text(QStringLiteral("Col_1"), 5)
                             .allowZeroLength()
                             .dbl(QStringLiteral("Col_2"))
                             .text(QStringLiteral("Col_3"), 40)
                             .allowZeroLength()
                             .currency(QStringLiteral("Col_4")));
        const QHash<int, int> pointsAt{{1, 1}, {2, 2}, {11, 1}, {12, 2}, {13, 47}};
        for (int line : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 50})
            gDB->Execute(
                QStringLiteral("INSERT INTO A2 (LineNum, Col_1, Col_4) VALUES (?, ?, ?)"),
                {Currency::fromWhole(line), line == 7 ? QStringLiteral("A-2-1") : QString(),
                 pointsAt.contains(line) ? FieldValue(Currency::fromWhole(pointsAt.value(line)))
                                         : FieldValue::null()});
        gDB->CreateIndex(QStringLiteral("A2"), QStringLiteral("ndxA2"), {QStringLiteral("LineNum")},
                         /*unique=*/true);
    }
    void MakeFixtureA21p1() {
        gDB->CreateTable(TableDef(QStringLiteral("A21p1"))
                             .currency(QStringLiteral("LineNum"))
                             .currency(QStringLiteral("Col_1"))
                             .text(QStringLiteral("Col_2"), 40)
                             .allowZeroLength()
                             .dbl(QStringLiteral("Col_4"))
                             .dbl(QStringLiteral("Col_5"))
                             .dbl(QStringLiteral("Col_6")));
        gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_2) VALUES (?, ?)"),
                     {Currency::fromWhole(5), QStringLiteral("TOTALS")});
        gDB->CreateIndex(QStringLiteral("A21p1"), QStringLiteral("ndxA21p1"),
                         {QStringLiteral("LineNum")}, /*unique=*/true);
    }
};
