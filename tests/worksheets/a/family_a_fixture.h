/*
 * Before each test, SetUp opens an empty database and makes the tables in it; a derived fixture
 * that overrides SetUp must call this one before it uses them. Tests then write rows with AddA1
 * and SetA and read results back with A and Rows. SetA, AddA1 and Rows work on whatever database
 * gDB holds at that moment.
 */
#pragma once
// A report file with the worksheet A family's tables, each from its own maker.

#include "platform/db/database.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a21.h"

class FamilyAFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        MakeTableA();
        MakeTableA1();
        MakeTableA2();
        MakeTableA21p1();
        MakeTableA21p2();
    }

    // The text must parse as a number, since the result is dereferenced unchecked.
    static FieldValue Line(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    // Rows of a query, each as its values joined by "|" ("~" for Null).
    static QStringList Rows(const QString& sql, const SqlParams& params = {}) {
        // A query that finds nothing gives an empty list. The "~" keeps a Null apart from empty
        // text, which adds nothing between its bars.
        QStringList rows;
        Recordset rs = gDB->OpenSnapshot(sql, params);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << (rs.Field(i).isNull() ? QStringLiteral("~") : rs.Field(i).toText());
            rows << values.join(u'|');
        }
        return rows;
    }

    double A(const char* line, int column) {
        return Cell(QStringLiteral("A"), line, QStringLiteral("Col_%1").arg(column)).toDouble();
    }
    void SetA(const char* line, int column, double value) {
        // The column number goes into the SQL text because a placeholder can stand for a value but
        // not a name. A line the table lacks matches no row, so nothing changes.
        gDB->Execute(QStringLiteral("UPDATE A SET Col_%1 = ? WHERE LineNum = ?").arg(column),
                     {value, Line(line)});
    }
    void AddA1(int line, const QString& code, FieldValue increaseLine, double increase,
               FieldValue decreaseLine, double decrease, const QString& explanation = {}) {
        // A default QString is stored as Null, while an empty but non-null one ("") is stored as
        // text.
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
};
