#pragma once
// The benchmarks' report: 20 consolidated sites with their S-1 Part II reports, 300 worksheet A
// lines and 99 A-1 lines, every worksheet table filled, and a few hundred edit-check findings.
// The postings of and A-2-1 Part I name lines that A has. Other sizes may be asked
// for, so that a benchmark can show how a cost grows.

#include "platform/clock.h"
#include "tests/editchecks/fixture_tables.h"

#include <QDate>
#include <cstdlib>

namespace bench {

constexpr int kSites = 20;

struct ReportSize {
    int sites = kSites;
    int linesA = 300; // at least the lines worksheet A is made with
    int rowsA1 = 99;  // reclassification lines 1 to 99 at most
};

inline QString SubLine(int whole, int sub) {
    return QStringLiteral("%1.%2").arg(whole).arg(sub, 2, 10, QChar(u'0'));
}

inline void InsertNumberedLines(const QString& table, const QString& textColumn,
                                const QStringList& lines) {
    for (const QString& line : lines)
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, %2) VALUES (?, ?)")
                         .arg(Database::QuoteIdentifier(table), textColumn),
                     {*Currency::parse(line), QStringLiteral("Line ") + line});
}

inline QStringList WholeLines(int first, int last) {
    QStringList lines;
    for (int line = first; line <= last; ++line)
        lines << QString::number(line);
    return lines;
}

// S-1 Part I from the fixture with the sites, each with its S-1 Part II report from the maker.
inline void MakeSiteTables(int sites = kSites) {
    QStringList siteLines;
    for (int site = 1; site <= sites; ++site)
        siteLines << SubLine(14, site);
    InsertNumberedLines(QStringLiteral("S1p1"), QStringLiteral("Description"), siteLines);
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Site', Col_2 = '14-1850', "
                                "Col_3 = '12345', Col_4 = '01/01/2020' WHERE LineNum > ? AND "
                                "LineNum < ?"),
                 {Currency::fromWhole(14), Currency::fromWhole(15)});
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes', Col_4 = '20' WHERE LineNum = ?"),
                 {Currency::fromWhole(13)});
    for (int site = 0; site < sites; ++site) {
        MakeTableS1p2(site);
        // Line 1's column 2 is the date certified, line 2's the P.O. box.
        gDB->Execute(QStringLiteral("UPDATE %1 SET Col_2 = CASE LineNum WHEN ? THEN '01/01/2020' "
                                    "ELSE '1000' END WHERE LineNum < ?")
                         .arg(QStringLiteral("S1p2r%1").arg(site, 2, 10, QChar(u'0'))),
                     {Currency::fromWhole(1), Currency::fromWhole(3)});
    }
}

// Each site's visit sub-lines 1.nn, 3.nn and 5.nn with its CCN.
inline void AddSiteVisitLines(int sites = kSites) {
    QStringList visitLines;
    for (int site = 1; site <= sites; ++site)
        visitLines << SubLine(1, site) << SubLine(3, site) << SubLine(5, site);
    InsertNumberedLines(QStringLiteral("S3p1"), QStringLiteral("Description"), visitLines);
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = '14-1850'"));
}

// Worksheet A with 300 lines (the form's lines and sub-lines of the lines below 100 that
// have none) and A-1 with every reclassification line 1 to 99.
inline void FillWorksheetA(int linesA = 300, int rowsA1 = 99) {
    int lines = gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A")).toText().toInt();
    for (int whole = 1; whole < 100 && lines < linesA; ++whole) {
        if (gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A WHERE LineNum > ? AND "
                                           "LineNum < ?"),
                            {Currency::fromWhole(whole), Currency::fromWhole(whole + 1)})
                .toText()
                .toInt() > 0)
            continue;
        QStringList subLines;
        for (int sub = 1; sub <= 9 && lines < linesA; ++sub, ++lines)
            subLines << SubLine(whole, sub);
        InsertNumberedLines(QStringLiteral("A"), QStringLiteral("CostCenter"), subLines);
    }
    InsertNumberedLines(QStringLiteral("A1"), QStringLiteral("Explanation"), WholeLines(1, rowsA1));
    gDB->Execute(QStringLiteral("UPDATE A1 SET Col_1 = 'A', Col_3 = ?, Col_6 = ?"),
                 {Currency::fromWhole(23), Currency::fromWhole(25)});
}

// Every numeric column of every listed table gets an amount.
inline void FillNumericColumns() {
    for (const QString& table : gDB->TableNames()) {
        if (table == u"Worksheets" || table == u"Master" || table == u"Log" ||
            table == u"HeaderLines")
            continue;
        for (const FieldDef& field : gDB->Fields(table)) {
            if (field.name == u"LineNum" || field.name == u"Col_0" ||
                (field.type != DaoType::Double && field.type != DaoType::Long &&
                 field.type != DaoType::Currency))
                continue;
            gDB->Execute(
                QStringLiteral("UPDATE %1 SET %2 = ?")
                    .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(field.name)),
                {gDB->ColumnValue(table, field.name, 1250.0)});
        }
    }
}

// The line references of the rows that post to A (A-1's increase and decrease lines, A-2's
// and A-2-1 Part I's line of A) name A's lines below 100 in turn, each row other lines.
inline void AimPostingsAtLinesOfA() {
    QList<FieldValue> linesOfA;
    Recordset a = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A WHERE LineNum < ? ORDER BY LineNum"),
        {Currency::fromWhole(100)});
    for (; !a.Eof(); a.MoveNext())
        linesOfA << a.Field(0);
    qsizetype next = 0;
    const auto nextLine = [&] { return linesOfA.at(next++ % linesOfA.size()); };
    const struct {
        QString table;
        QStringList columns;
        int below;
    } postings[] = {{QStringLiteral("A1"), {QStringLiteral("Col_3"), QStringLiteral("Col_6")}, 100},
                    {QStringLiteral("A2"), {QStringLiteral("Col_4")}, 50},
                    {QStringLiteral("A21p1"), {QStringLiteral("Col_1")}, 5}};
    for (const auto& posting : postings) {
        Recordset rows =
            gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 WHERE LineNum < ?")
                                  .arg(Database::QuoteIdentifier(posting.table)),
                              {Currency::fromWhole(posting.below)});
        for (; !rows.Eof(); rows.MoveNext())
            for (const QString& column : posting.columns)
                gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                                 .arg(Database::QuoteIdentifier(posting.table),
                                      Database::QuoteIdentifier(column)),
                             {nextLine(), rows.Field(0)});
    }
}

// About a hundred findings: negative visits on every site line, negative salaries, amounts
// too wide for the ECR and placeholder lines with amounts.
inline void PlantFindings() {
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_2 = -3 WHERE LineNum > ? AND LineNum < ?"),
                 {Currency::fromWhole(5), Currency::fromWhole(6)});
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = -10 WHERE LineNum < ?"),
                 {Currency::fromWhole(13)});
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_7 = 123456789012"));
    gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = 'L' WHERE LineNum = ?"),
                 {Currency::fromWhole(4)});
}

// A new report file for 2023 with Master and every worksheet table from its maker, open as gDB
// with the waits for the disk off until the caller has filled it.
inline void CreateFixtureReport(const QString& path) {
    gCRFPath = path;
    gFormNum = QStringLiteral("224");
    gFYStart = ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    gFYEnd = ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    gProviderName = QStringLiteral("Prairie Health Center");
    gProviderNumber = QStringLiteral("14-1850");
    if (!CreateReportDatabase())
        std::exit(1);
    gDB->SetDiskSync(false);
    BuildWorksheetsTable();
    BuildMasterTable();
    MakeFixtureWorksheets();
}

inline void BuildReport(const QString& path, const ReportSize& size = {}) {
    CreateFixtureReport(path);
    MakeSiteTables(size.sites);
    AddSiteVisitLines(size.sites);
    FillWorksheetA(size.linesA, size.rowsA1);
    FillNumericColumns();
    AimPostingsAtLinesOfA();
    PlantFindings();
    gDB->SetDiskSync(true);
}

// The findings of edit-check steps that could not be completed (a rule group's failure):
// a run timed must have none.
inline int FailedStepFindings() {
    return gDB
        ->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error WHERE Message LIKE "
                                    "'Edit check step % could not be completed:%'"))
        .toText()
        .toInt();
}

} // namespace bench
