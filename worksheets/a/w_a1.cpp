/*
 * Creates and calculates table A1, where entry lines and the total line share one table and are
 * told apart by LineNum alone: entries lie below kTotalLine. CalcWorksheetA1 drops the uncoded
 * entries, sums the rest and then renumbers them, all in one transaction on gDB. The delete has to
 * come first, so that neither the totals nor the new numbers take in a dropped line.
 */
#include "worksheets/a/w_a1.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "worksheets/a/w_a_family_entries.h"

namespace {

const FieldValue kTotalLine = kTotalLineA1;
// Lines that must move are parked above this while the entries are renumbered; no entry
// line reaches it (A-1 holds at most 99 entries).
constexpr int kParkingOffset = 1000;

void WriteTotals() {
    // SUM skips Nulls and gives Null when there are no entries; NzNumber turns that into 0 for the
    // total line.
    Recordset sums = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_4), SUM(Col_7) FROM A1 WHERE LineNum < ?"), {kTotalLine});
    gDB->Execute(
        QStringLiteral("UPDATE A1 SET Col_4 = ?, Col_7 = ? WHERE LineNum = ?"),
        {NzNumber(sums.Field(0)).toDouble(), NzNumber(sums.Field(1)).toDouble(), kTotalLine});
}

void Resequence() {
    // By code, and within a code the lines with an explanation first. Rows of equal code
    // and explanation keep their line order.
    Recordset rows = gDB->OpenDynaset(
        QStringLiteral("SELECT LineNum, Col_1, Explanation FROM A1 WHERE LineNum < ? "
                       "ORDER BY Col_1 COLLATE JETTEXT, Explanation COLLATE JETTEXT DESC, LineNum"),
        {kTotalLine});
    QString previousCode;
    int n = 0;
    for (; !rows.Eof(); rows.MoveNext()) {
        // The sort puts a code's explained lines first, so its first line keeps its text and the
        // later ones lose theirs: A "Rent", A "Lease" and B "Tax" come out as Rent, Null and Tax.
        const QString code = NzText(rows.Field(1));
        if (code != previousCode) {
            previousCode = code;
        } else if (!NzText(rows.Field(2)).isEmpty()) {
            rows.Edit();
            rows.SetField(QStringLiteral("Explanation"), FieldValue::null());
            rows.Update();
        }
        ++n;
        if (rows.Field(0).toCurrency() != Currency::fromWhole(n)) {
            rows.Edit();
            rows.SetField(QStringLiteral("LineNum"), Currency::fromWhole(n + kParkingOffset));
            rows.Update();
        }
    }
    // Brings 1001 and 1002 back to 1 and 2. The total line lies below the offset and keeps its
    // number.
    gDB->Execute(QStringLiteral("UPDATE A1 SET LineNum = LineNum - ? WHERE LineNum > ?"),
                 {Currency::fromWhole(kParkingOffset), Currency::fromWhole(kParkingOffset)});
}

} // namespace

TableDef TableDefA1() {
    return TableDef(QStringLiteral("A1"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Explanation"), 40)
        .allowZeroLength()
        .text(QStringLiteral("Col_1"), 2)
        .allowZeroLength()
        .text(QStringLiteral("Col_2"), 40)
        .allowZeroLength()
        .currency(QStringLiteral("Col_3"))
        .dbl(QStringLiteral("Col_4"))
        .text(QStringLiteral("Col_5"), 40)
        .allowZeroLength()
        .currency(QStringLiteral("Col_6"))
        .dbl(QStringLiteral("Col_7"));
}

void MakeTableA1() {
    gDB->CreateTable(TableDefA1());
    // The values carry no column names, so they have to follow the column order of TableDefA1.
    gDB->Execute(QStringLiteral("INSERT INTO A1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {kTotalLine, QStringLiteral("TOTAL RECLASSIFICATIONS"), QString(), QString(),
                  FieldValue::null(), 0.0, QString(), FieldValue::null(), 0.0});
    gDB->CreateIndex(QStringLiteral("A1"), QStringLiteral("ndxA1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("A1"), QStringLiteral("Make"), 9);
}

void CalcWorksheetA1() {
    Transaction calculation(*gDB);
    gDB->Execute(QStringLiteral("DELETE FROM A1 WHERE Col_1 IS NULL"));
    WriteTotals();
    Resequence();
    calculation.Commit();
}
