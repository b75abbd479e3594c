#include "worksheets/s/w_s3.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "worksheets/s/w_s3_lines.h"

#include <QDate>

namespace {

// Fills only the line number and description; the amount columns are left unset.
void InsertLines(const QString& table, const QList<S3Line>& lines) {
    for (const S3Line& line : lines)
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                         .arg(Database::QuoteIdentifier(table)),
                     {line.line, line.description});
}

// Runs after the lines are committed; the unique index cannot be built if a line number occurs
// twice.
void IndexAndRegister(const QString& table) {
    gDB->CreateIndex(table, QStringLiteral("ndx") + table, {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(table, QStringLiteral("Make"), 0);
}

// Each sub-line carries its site's CCN in Col_0. Without sites nothing is inserted.
void InsertSiteLines() {
    for (const S3p1Site& site : ConsolidatedSitesOfS1p1())
        for (const S3p1SiteLine& line : S3p1LinesOfSite(site.line))
            gDB->Execute(
                QStringLiteral("INSERT INTO S3p1 (LineNum, Description, Col_0) VALUES (?, ?, ?)"),
                {line.line, line.description, site.ccn});
}

} // namespace

bool S3HasLinesOf2024() {
    return PeriodEndsOnOrAfter(kIopLines);
}

QList<S3p1SiteLine> S3p1LinesOfSite(const Currency& siteLine) {
    QList<S3p1SiteLine> lines{
        {siteLine - Currency::fromWhole(13), QStringLiteral("Medical Visits")},
        {siteLine - Currency::fromWhole(11), QStringLiteral("Mental Health Visits")},
        {siteLine - Currency::fromWhole(9),
         QStringLiteral("Number of Visits Performed by Interns and Residents")}};
    if (S3HasLinesOf2024())
        lines.append({siteLine + Currency::fromWhole(9), QStringLiteral("IOP Visits")});
    return lines;
}

// Col_0 must take an empty text, because a site without a CCN is inserted with "".
TableDef S3p1Columns() {
    return TableDef(QStringLiteral("S3p1"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength()
        .text(QStringLiteral("Col_0"), 255)
        .allowZeroLength()
        .longInt(QStringLiteral("Col_1"))
        .longInt(QStringLiteral("Col_2"))
        .longInt(QStringLiteral("Col_3"))
        .longInt(QStringLiteral("Col_4"))
        .longInt(QStringLiteral("Col_5"));
}

void MakeTableS3p1() {
    gDB->CreateTable(S3p1Columns());
    Transaction lines(*gDB);
    InsertLines(QStringLiteral("S3p1"), DefaultLinesS3p1());
    InsertSiteLines();
    lines.Commit();
    gDB->CreateIndex(QStringLiteral("S3p1"), QStringLiteral("ndxS3p1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = ? WHERE LineNum IN (?, ?, ?, ?)"),
                 {gProviderNumber, Currency::fromWhole(1), Currency::fromWhole(3),
                  Currency::fromWhole(5), Currency::fromWhole(23)});
    RecordWorksheetAction(QStringLiteral("S3p1"), QStringLiteral("Make"), 0);
}

TableDef TableDefS3p2() {
    return TableDef(QStringLiteral("S3p2"))
        .currency(QStringLiteral("LineNum"))
        .memo(QStringLiteral("Description"))
        .longInt(QStringLiteral("Col_1"))
        .longInt(QStringLiteral("Col_2"));
}

void MakeTableS3p2() {
    gDB->CreateTable(TableDefS3p2());
    Transaction lines(*gDB);
    InsertLines(QStringLiteral("S3p2"), DefaultLinesS3p2());
    lines.Commit();
    IndexAndRegister(QStringLiteral("S3p2"));
}

TableDef TableDefS3p3() {
    return TableDef(QStringLiteral("S3p3"))
        .currency(QStringLiteral("LineNum"))
        .memo(QStringLiteral("Description"))
        .currency(QStringLiteral("Col_1"))
        .currency(QStringLiteral("Col_2"))
        .currency(QStringLiteral("Col_3"));
}

void MakeTableS3p3() {
    gDB->CreateTable(TableDefS3p3());
    Transaction lines(*gDB);
    InsertLines(QStringLiteral("S3p3"), DefaultLinesS3p3());
    lines.Commit();
    IndexAndRegister(QStringLiteral("S3p3"));
}
