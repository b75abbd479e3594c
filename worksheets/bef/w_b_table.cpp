#include "worksheets/bef/w_b.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "store/core_tables.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/w_b_lines.h"

bool HasIopLayoutB() {
    return PeriodEndsOnOrAfter(kIopLines);
}

TableDef TableDefBp1() {
    TableDef def(QStringLiteral("Bp1"));
    def.currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Positions"), 255)
        .allowZeroLength()
        .currency(QStringLiteral("Col_0"));
    // The IOP columns come before Col_1 in the table. The calculation and the print address
    // columns by name, so this position does not matter to them.
    if (HasIopLayoutB())
        for (const QString& column : kIopColumnsB)
            def.dbl(column);
    for (int column = 1; column <= 12; ++column)
        def.dbl(QStringLiteral("Col_%1").arg(column));
    return def;
}

void MakeTableBp1() {
    const bool iop = HasIopLayoutB();
    gDB->CreateTable(TableDefBp1());

    Transaction lines(*gDB);
    for (const PractitionerLineB& line : PractitionerLinesB(iop))
        gDB->Execute(QStringLiteral("INSERT INTO Bp1 (LineNum, Positions, Col_0) VALUES (?, ?, ?)"),
                     {line.line, QString::fromLatin1(line.positions), line.lineOfA});
    // These lines get no Col_0, which keeps the direct cost update of the calculation away from
    // them.
    for (const auto& [line, positions] :
         {std::pair{11, "Totals"}, std::pair{12, "Unit Cost Multiplier"},
          std::pair{13, "Total Cost Per Visit"}})
        gDB->Execute(QStringLiteral("INSERT INTO Bp1 (LineNum, Positions) VALUES (?, ?)"),
                     {Currency::fromWhole(line), QString::fromLatin1(positions)});
    lines.Commit();
    gDB->CreateIndex(QStringLiteral("Bp1"), QStringLiteral("ndxBp1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("Bp1"), QStringLiteral("Make"), 14);
}

TableDef TableDefBp2() {
    TableDef def(QStringLiteral("Bp2"));
    def.currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength();
    for (int column = 1; column <= 5; ++column)
        def.dbl(QStringLiteral("Col_%1").arg(column));
    return def;
}

void MakeTableBp2() {
    gDB->CreateTable(TableDefBp2());
    // CalculatePartII updates this row and does not create it, so its results need the row to be
    // here.
    gDB->Execute(QStringLiteral("INSERT INTO Bp2 (LineNum, Description) VALUES (?, ?)"),
                 {kGmeLineB, QStringLiteral("Allowable GME Costs")});
    gDB->CreateIndex(QStringLiteral("Bp2"), QStringLiteral("ndxBp2"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("Bp2"), QStringLiteral("Make"), 14);
}
