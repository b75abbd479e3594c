#pragma once
// A report file with the S-2 and S-3 tables from their makers, over an S-1 Part I table laid
// out as its maker lays it out: line 1 with the provider, line 14 heading the consolidated
// sites, the sites on 14.01 upward with their CCN in column 2.

#include "platform/clock.h"
#include "platform/db/database.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "worksheets/s/w_s2.h"
#include "worksheets/s/w_s3.h"

#include <QDate>

class FamilySFixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        MakeFixtureS1p1();
    }
    void MakeTables() {
        MakeTableS2();
        MakeTableS3p1();
        MakeTableS3p2();
        MakeTableS3p3();
    }
    static void SetPeriodEnd(int year, int month, int day) {
        gFYEnd = ToDateValue(QDateTime(QDate(year, month, day), QTime(0, 0)));
    }
    static FieldValue Line(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

    // Site lines 14.01 upward with these CCNs (a null QString stores Null).
    static void AddSites(const QStringList& ccns) {
        for (qsizetype i = 0; i < ccns.size(); ++i)
            gDB->Execute("INSERT INTO S1p1 (LineNum, Description, Col_2) VALUES (?, ?, ?)",
                         {Currency::fromWhole(14) + Currency::fromTicks(100 * (i + 1)),
                          QStringLiteral("List of Consolidated Providers"),
                          ccns[i].isNull() ? FieldValue::null() : FieldValue(ccns[i])});
    }

    static void SetCell(const QString& table, const char* line, const QString& column,
                        const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                         .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(column)),
                     {gDB->ColumnValue(table, column, value), Line(line)});
    }

private:
    static void MakeFixtureS1p1() {
        TableDef def(QStringLiteral("S1p1"));
        def.currency(QStringLiteral("LineNum")).memo(QStringLiteral("Description"));
        for (int col = 1; col <= 5; ++col)
            def.text(QStringLiteral("Col_%1").arg(col), 255).allowZeroLength();
        gDB->CreateTable(def);
        gDB->Execute(
            "INSERT INTO S1p1 (LineNum, Description, Col_1, Col_2) VALUES (?, ?, ?, ?)",
            {Currency::fromWhole(1), QStringLiteral("Site Name"), gProviderName, gProviderNumber});
        for (int line : {2, 13, 14, 15})
            gDB->Execute("INSERT INTO S1p1 (LineNum, Description) VALUES (?, 'text')",
                         {Currency::fromWhole(line)});
        gDB->CreateIndex(QStringLiteral("S1p1"), QStringLiteral("ndxS1p1"),
                         {QStringLiteral("LineNum")}, /*unique=*/true);
    }
};
