#include "worksheets/bef/w_e1.h"

#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/calc_sources.h"
#include "worksheets/bef/w_ef_common.h"

namespace {

const QString kTable = QStringLiteral("E1");
constexpr char kLumpSumToProvider[] = "Retroactive lump sums adjustment based on subsequent "
                                      "revision of the interim rate - Program to Provider";
constexpr char kLumpSumToProgram[] = "Retroactive lump sums adjustment based on subsequent "
                                     "revision of the interim rate - Provider to Program";
constexpr char kSettlementToProvider[] =
    "Tentative settlement payment after desk review - Program to Provider";
constexpr char kSettlementToProgram[] =
    "Tentative settlement payment after desk review - Provider to Program";

// Both ends are included. Blank amounts do not count, and a range without any amount gives Null,
// which becomes 0.
double SumBetween(const char* first, const char* last) {
    return NzNumber(gDB->QueryValue(
                        QStringLiteral("SELECT SUM(Amount) FROM E1 WHERE LineNum BETWEEN ? AND ?"),
                        {LineNumber(first), LineNumber(last)}))
        .toDouble();
}

// The statement has four placeholders, so the caller must pass exactly four values. A Null among
// them matches no line and serves to fill an unused place.
double SumOf(const SqlParams& lines) {
    return NzNumber(gDB->QueryValue(QStringLiteral("SELECT SUM(Amount) FROM E1 WHERE LineNum "
                                                   "IN (?, ?, ?, ?)"),
                                    lines))
        .toDouble();
}

// Changes an existing row only; when the table lacks the line, no row matches and no total is
// stored.
void SetAmount(const char* line, double amount) {
    gDB->Execute(QStringLiteral("UPDATE E1 SET Amount = ? WHERE LineNum = ?"),
                 {amount, LineNumber(line)});
}

} // namespace

TableDef TableDefE1() {
    return TableDef(kTable)
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength()
        .text(QStringLiteral("Date"), 10)
        .allowZeroLength()
        .dbl(QStringLiteral("Amount"));
}

void MakeTableE1() {
    gDB->CreateTable(TableDefE1());
    Transaction lines(*gDB);
    InsertDefaultLines(
        kTable,
        {{"1", "Total interim payments paid to FQHC"},
         {"2", "Interim payments payable on individual bills, either submitted or to be "
               "submitted to the contractor for services rendered in the cost reporting period"},
         {"3.01", kLumpSumToProvider},
         {"3.02", kLumpSumToProvider},
         {"3.03", kLumpSumToProvider},
         {"3.04", kLumpSumToProvider},
         {"3.05", kLumpSumToProvider},
         {"3.50", kLumpSumToProgram},
         {"3.51", kLumpSumToProgram},
         {"3.52", kLumpSumToProgram},
         {"3.53", kLumpSumToProgram},
         {"3.54", kLumpSumToProgram},
         {"3.99", "Subtotal"},
         {"4", "Total Interim Payments"},
         {"5.01", kSettlementToProvider},
         {"5.02", kSettlementToProvider},
         {"5.03", kSettlementToProvider},
         {"5.5", kSettlementToProgram},
         {"5.51", kSettlementToProgram},
         {"5.52", kSettlementToProgram},
         {"5.99", "Subtotal"},
         {"6.01", "Determine net settlement amount - Program to Provider"},
         {"6.02", "Determine net settlement amount - Provider to Program"},
         {"7", "Total Medicare program liability"}});
    InsertDefaultLines(
        kTable, {{"8", PeriodEndsOnOrAfter(kDemonstrationLines) ? kContractorLineText
                                                                : kOlderContractorLineText}});
    gDB->Execute(QStringLiteral("UPDATE E1 SET Amount = 0 WHERE LineNum <> ?"), {LineNumber("8")});
    lines.Commit();
    // One row per line number: SetAmount updates by LineNum, and a duplicate would be counted
    // twice in the sums.
    gDB->CreateIndex(kTable, QStringLiteral("ndxE1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(kTable, QStringLiteral("Make"), 17);
}

QString E1BlockLineText(const Currency& line) {
    if (line.wholePart() == 3)
        return QString::fromLatin1(line < LineNumber("3.5") ? kLumpSumToProvider
                                                            : kLumpSumToProgram);
    return QString::fromLatin1(line < LineNumber("5.5") ? kSettlementToProvider
                                                        : kSettlementToProgram);
}

void CalcWorksheetE1() {
    RequireWorksheetTable(kTable);
    Transaction calculation(*gDB);
    // The ranges run to 3.49 and 3.98 to take in lines added beyond the default ones, and stop
    // short of 3.99 so that the old subtotal is not summed into the new one. With 5,000 on 3.01
    // and 1,200 on 3.5 the subtotal is 3,800.
    SetAmount("3.99", SumBetween("3.01", "3.49") - SumBetween("3.5", "3.98"));
    SetAmount("4",
              SumOf({LineNumber("1"), LineNumber("2"), LineNumber("3.99"), FieldValue::null()}));
    SetAmount("5.99", SumBetween("5.01", "5.49") - SumBetween("5.5", "5.98"));
    // The provider-to-program settlement 6.02 is added like 6.01: it is entered with its
    // sign.
    SetAmount("7",
              SumOf({LineNumber("4"), LineNumber("5.99"), LineNumber("6.01"), LineNumber("6.02")}));
    calculation.Commit();
}
