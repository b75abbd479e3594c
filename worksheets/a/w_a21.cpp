#include "worksheets/a/w_a21.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "worksheets/a/w_a_family_lines.h"

namespace {

const FieldValue kTotalsLine = kTotalLineA21p1;
// The texts created without a size take the engine's default size.
constexpr int kDefaultTextSize = 255;

} // namespace

TableDef TableDefA21p1() {
    return TableDef(QStringLiteral("A21p1"))
        .currency(QStringLiteral("LineNum"))
        .currency(QStringLiteral("Col_1"))
        .text(QStringLiteral("Col_2"), kDefaultTextSize)
        .allowZeroLength()
        .text(QStringLiteral("Col_3"), kDefaultTextSize)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_4"))
        .dbl(QStringLiteral("Col_5"))
        .dbl(QStringLiteral("Col_6"));
}

void MakeTableA21p1() {
    gDB->CreateTable(TableDefA21p1());
    // Only the totals line is stored, with its label in the cost-center column; the table starts
    // without entry rows.
    gDB->Execute(QStringLiteral("INSERT INTO A21p1 (LineNum, Col_2) VALUES (?, ?)"),
                 {kTotalsLine, QStringLiteral("TOTALS")});
    gDB->CreateIndex(QStringLiteral("A21p1"), QStringLiteral("ndxA21p1"),
                     {QStringLiteral("LineNum")}, /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("A21p1"), QStringLiteral("Make"), 0);
}

TableDef TableDefA21p2() {
    return TableDef(QStringLiteral("A21p2"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Col_0"), kDescriptionSizeA21p2)
        .allowZeroLength()
        .text(QStringLiteral("Col_1"), kDefaultTextSize)
        .allowZeroLength()
        .text(QStringLiteral("Col_2"), kDefaultTextSize)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_3"))
        .text(QStringLiteral("Col_4"), kDefaultTextSize)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_5"))
        .text(QStringLiteral("Col_6"), kDefaultTextSize)
        .allowZeroLength();
}

void MakeTableA21p2() {
    gDB->CreateTable(TableDefA21p2());
    gDB->CreateIndex(QStringLiteral("A21p2"), QStringLiteral("ndxA21p2"),
                     {QStringLiteral("LineNum")}, /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("A21p2"), QStringLiteral("Make"), 11);
}

void CalcWorksheetA21p1() {
    Transaction calculation(*gDB);
    // Each row's net comes first, because the sums below read it. A row with 1000 in Col_4 and
    // 1200 in Col_5 gets -200, and one with Col_5 Null gets its whole Col_4.
    gDB->Execute(QStringLiteral("UPDATE A21p1 SET Col_6 = IFNULL(Col_4, 0) - IFNULL(Col_5, 0) "
                                "WHERE LineNum < ?"),
                 {kTotalsLine});
    // Everything below the totals line counts, sub-rows such as 4.01 included. With no entry rows
    // the sums are Null, and NzNumber stores them as 0.
    Recordset sums = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_4), SUM(Col_5), SUM(Col_6) FROM A21p1 WHERE LineNum < ?"),
        {kTotalsLine});
    gDB->Execute(
        QStringLiteral("UPDATE A21p1 SET Col_4 = ?, Col_5 = ?, Col_6 = ? WHERE LineNum = ?"),
        {NzNumber(sums.Field(0)).toDouble(), NzNumber(sums.Field(1)).toDouble(),
         NzNumber(sums.Field(2)).toDouble(), kTotalsLine});
    calculation.Commit();
}

void CalcWorksheetA21p2() {
    // In SQL a Null symbol compared with "G" gives neither true nor false, so a row without a
    // symbol is not updated and keeps its description.
    gDB->Execute(QStringLiteral("UPDATE A21p2 SET Col_0 = NULL WHERE Col_1 <> ?"),
                 {QStringLiteral("G")});
}
