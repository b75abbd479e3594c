/*
 * Builds the B1 table: its column layout, the default lines with their descriptions, a unique
 * index on LineNum and an entry in the action record. The amount columns get no value here, since
 * the inserts name just the line number and the text. The COVID line joins the defaults only when
 * the period test passes.
 */
#include "worksheets/bef/w_b1.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "store/core_tables.h"
#include "worksheets/bef/w_b1_lines.h"

#include <QDate>

const QStringList kAmountColumnsB1{QStringLiteral("Col_1"), QStringLiteral("Col_2"),
                                   QStringLiteral("Col_201"), QStringLiteral("Col_202")};

bool IsLaterPeriodB1() {
    return PeriodEndsAfter(kCovidLines);
}

TableDef TableDefB1() {
    TableDef def(QStringLiteral("B1"));
    def.currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength();
    for (const QString& column : kAmountColumnsB1)
        def.dbl(column);
    return def;
}

void MakeTableB1() {
    gDB->CreateTable(TableDefB1());
    Transaction lines(*gDB);
    std::vector<DefaultLineB1> rows = DefaultLinesB1();
    if (IsLaterPeriodB1())
        rows.push_back(CovidMaLineB1());
    for (const DefaultLineB1& row : rows)
        gDB->Execute(QStringLiteral("INSERT INTO B1 (LineNum, Description) VALUES (?, ?)"),
                     {row.line, QString::fromLatin1(row.description)});
    lines.Commit();
    // Built after the inserts are committed, so a line number that occurs twice in the defaults
    // would surface here.
    gDB->CreateIndex(QStringLiteral("B1"), QStringLiteral("ndxB1p1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("B1"), QStringLiteral("Make"), 15);
}
