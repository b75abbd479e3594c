#pragma once
// A report file with worksheet A and the tables of worksheets B and B-1 made by their makers
// for the period end the test chooses, and an S-3 Part I table holding the visit lines the B
// calculation reads.

#include "platform/db/database.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "worksheets/a/w_a.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b1.h"

class FamilyBFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
    }

    // Replaces the report file by a fresh one with only the Worksheets directory.
    void StartAgain() {
        TakeOpenReportDatabase().reset();
        QFile::remove(gCRFPath);
        OpenEmptyDatabase();
        BuildWorksheetsTable();
    }
    static void SetPeriodEnd(int year, int month, int day) {
        gFYEnd = ToDateValue(QDateTime(QDate(year, month, day), QTime(0, 0)));
    }
    // Worksheet A, the B and B-1 tables and S-3 Part I for a period ending on the date.
    void MakeTables(int year, int month, int day) {
        SetPeriodEnd(year, month, day);
        MakeTableA();
        MakeTableBp1();
        MakeTableBp2();
        MakeTableB1();
        MakeFixtureS3p1();
    }
    // S-3 Part I as its maker lays out the columns the B calculation reads, with lines 6, 20
    // and 21.
    static void MakeFixtureS3p1() {
        gDB->CreateTable(TableDef(QStringLiteral("S3p1"))
                             .currency(QStringLiteral("LineNum"))
                             .longInt(QStringLiteral("Col_2"))
                             .longInt(QStringLiteral("Col_5")));
        for (int line : {6, 20, 21})
            gDB->Execute(QStringLiteral("INSERT INTO S3p1 (LineNum) VALUES (?)"),
                         {Currency::fromWhole(line)});
    }

    static Currency Line(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    static void SetCell(const QString& table, const char* line, const QString& column,
                        const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                         .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(column)),
                     {value, Line(line)});
    }
    static void SetA(const char* line, double column7) {
        SetCell(QStringLiteral("A"), line, QStringLiteral("Col_7"), column7);
    }
    static FieldValue Bp1(const char* line, const char* column) {
        return Cell(QStringLiteral("Bp1"), line, QString::fromLatin1(column));
    }
    static void SetBp1(const char* line, const char* column, double value) {
        SetCell(QStringLiteral("Bp1"), line, QString::fromLatin1(column), value);
    }
    static FieldValue B1(const char* line, const char* column) {
        return Cell(QStringLiteral("B1"), line, QString::fromLatin1(column));
    }
    static void SetB1(const char* line, const char* column, double value) {
        SetCell(QStringLiteral("B1"), line, QString::fromLatin1(column), value);
    }
    static QStringList FieldNames(const QString& table) {
        QStringList names;
        for (const FieldDef& field : gDB->Fields(table))
            names << field.name;
        return names;
    }
};
