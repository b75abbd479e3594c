#pragma once
// A report file with worksheet S-1 Part I from its maker and an S-3 Part I table laid out
// as its maker lays it out (the lines the consolidated sites touch).

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/state_codes.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QDateTime>
#include <QTemporaryDir>

class S1Fixture : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        QTemporaryDir noStateFile; // the built-in state codes
        LoadStateCodes(noStateFile.path());
    }

    static FieldValue L(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
    static void SetPeriodEnd(int year, int month, int day) {
        gFYEnd = ToDateValue(QDateTime(QDate(year, month, day), QTime(0, 0)));
    }

    QString S1(const char* line, int col) {
        return Cell(QStringLiteral("S1p1"), line, QStringLiteral("Col_%1").arg(col)).toText();
    }
    void SetS1(const char* line, int col, const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_%1 = ? WHERE LineNum = ?").arg(col),
                     {value, L(line)});
    }
    static QStringList Lines(const QString& table) { return LineNumbers(table); }
    QStringList SiteItems() {
        QStringList items;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT Item FROM Worksheets WHERE Item LIKE 'S1p2r%' ORDER BY Item"));
        for (; !rs.Eof(); rs.MoveNext())
            items << rs.Field(0).toText();
        return items;
    }
    QStringList SiteTables() {
        QStringList tables;
        for (const QString& name : gDB->TableNames())
            if (name.startsWith(QLatin1String("S1p2r")))
                tables << name;
        tables.sort();
        return tables;
    }

    // The tables the site operations change, for a period ending 2024-12-31 (IOP lines).
    void MakeSiteTables() {
        SetPeriodEnd(2024, 12, 31);
        MakeTableS1p1();
        MakeFixtureS3p1();
    }

    // Line 13 Yes with n sites (through the site operations), each named "site <ss>".
    void MakeSites(int n) {
        ASSERT_TRUE(SwitchConsolidatedReporting(true, {}));
        SetS1("13", 1, "Yes");
        for (int ss = 2; ss <= n; ++ss)
            ASSERT_TRUE(AddConsolidatedSite(S1Line(14, ss - 1), {}));
        for (int ss = 1; ss <= n; ++ss) {
            const QString name = QStringLiteral("site %1").arg(ss);
            gDB->Execute(
                QStringLiteral("UPDATE S1p1 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                {name, QStringLiteral("45-10%1").arg(ss, 2, 10, QChar(u'0')), S1Line(14, ss)});
            CopySiteName(S1Line(14, ss), name);
            CopySiteCCN(S1Line(14, ss), name);
        }
    }

    // S-3 Part I with its main lines (from 2024 the IOP lines too).
    void MakeFixtureS3p1() {
        gDB->CreateTable(S3p1Columns());
        QList<int> lines{1, 2, 3, 4, 5, 6, 20, 21, 22};
        if (PeriodHasIopLines())
            lines << 23 << 25 << 26;
        for (int line : lines)
            gDB->Execute(QStringLiteral("INSERT INTO S3p1 (LineNum, Description) VALUES (?, 'x')"),
                         {Currency::fromWhole(line)});
        gDB->CreateIndex(QStringLiteral("S3p1"), QStringLiteral("ndxS3p1"),
                         {QStringLiteral("LineNum")}, /*unique=*/true);
    }
};
