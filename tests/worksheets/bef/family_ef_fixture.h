/*
 * Builds a new report database for each test in SetUp, with small source tables beside the three
 * made worksheets. Tests then write their inputs through Set and Insert, which go straight to gDB
 * by SQL, so nothing is recalculated until the test asks for it. Line turns a written line number
 * into the Currency key that these statements bind.
 */
#pragma once
// A report file with worksheets E, E-1 and F-1 from their makers, and the lines of the
// other worksheets they read as small stand-ins: B Part II line 14, B-1 line 16 and
// worksheet A line 100.

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_f1.h"

#include <QDate>
#include <ostream>

class FamilyEFFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // gDB must be open before this point is passed, since every later step creates or fills
        // tables in it.
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        MakeSourceTables();
        MakeTableE();
        MakeTableE1();
        MakeTableF1();
    }

    // The parse result is dereferenced unchecked, so the text must be a valid number such as
    // "14.50".
    static FieldValue Line(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
    static double DateValueOf(const QDate& date) {
        return ToDateValue(QDateTime(date, QTime(0, 0)));
    }
    // SetUp has already made the tables when a test body calls this, so it affects only code that
    // reads the two globals afterwards.
    static void SetPeriod(const QDate& start, const QDate& end) {
        gFYStart = DateValueOf(start);
        gFYEnd = DateValueOf(end);
    }

    // Updates an existing line only: a line number not in the table changes nothing and raises no
    // error here, so Insert a sub-line first. Table and column names go into the SQL unquoted.
    void Set(const char* table, const char* line, const char* column, const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                         .arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                     {value, Line(line)});
    }
    void Insert(const char* table, const char* line, const char* description = "") {
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                         .arg(QString::fromLatin1(table)),
                     {Line(line), QString::fromLatin1(description)});
    }
    static QStringList Lines(const char* table) { return LineNumbers(QLatin1String(table)); }

private:
    void MakeSourceTables() {
        gDB->CreateTable(TableDef(QStringLiteral("Bp2"))
                             .currency(QStringLiteral("LineNum"))
                             .dbl(QStringLiteral("Col_5")));
        gDB->Execute(QStringLiteral("INSERT INTO Bp2 (LineNum) VALUES (?)"), {Line("14")});
        gDB->CreateTable(TableDef(QStringLiteral("B1"))
                             .currency(QStringLiteral("LineNum"))
                             .dbl(QStringLiteral("Col_1"))
                             .dbl(QStringLiteral("Col_2")));
        gDB->Execute(QStringLiteral("INSERT INTO B1 (LineNum) VALUES (?)"), {Line("16")});
        gDB->CreateTable(TableDef(QStringLiteral("A"))
                             .currency(QStringLiteral("LineNum"))
                             .dbl(QStringLiteral("Col_3")));
        // Col_3 starts at an explicit 0, while the rows of Bp2 and B1 are given nothing but their
        // line number.
        gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, Col_3) VALUES (?, 0)"), {Line("100")});
    }
};
