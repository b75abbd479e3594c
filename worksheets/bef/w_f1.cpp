/*
 * Builds the F-1 table with its default lines and calculates its statement of revenues and
 * expenses. The calculation walks the rows once in line order and hands each to Step, which adds
 * the entered amounts to the running values in Statement and names the column, if any, that the
 * row gets. A total is written from what the earlier rows have left there, so the order of the
 * rows is essential. One transaction spans the whole pass, so a failure midway leaves the former
 * results in place.
 */
#include "worksheets/bef/w_f1.h"

#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "worksheets/a/w_a_lines.h"
#include "worksheets/bef/calc_sources.h"
#include "worksheets/bef/w_ef_common.h"

namespace {

const QString kTable = QStringLiteral("F1");

// The running values of the pass.
struct Statement {
    // This value changes its meaning during the pass: gross revenue after the first line, net
    // revenue after the allowances, and income from patients once the expenses are taken off.
    double netRevenue = 0;
    double operatingExpenses = 0;
    double additions = 0;
    double subtractions = 0;
    double otherIncome = 0;
};

double Amount(const Recordset& row, const char* column) {
    return NzNumber(row.Field(QString::fromLatin1(column))).toDouble();
}

// Whether the line's column 1 adds into the block's total.
bool SummedBy(const BlockF1& block, const Currency& line) {
    // The sum starts at `sumFrom`, which is kept apart from the block's first line, and runs
    // through the last sub-line, so added lines count without further changes.
    return line >= block.sumFrom && line <= block.lastLine();
}

// Takes the row into the running values; returns the column and amount the row gets, if any.
std::optional<std::pair<const char*, double>> Step(Statement& s, const Currency& line,
                                                   const Recordset& row) {
    if (line == kGrossRevenueLineF1) {
        // With 100, 50 and 30 in the three columns, column 4 gets 180. Allowances of 20 on the
        // next line then leave 160 as net revenue.
        s.netRevenue = Amount(row, "Col_1") + Amount(row, "Col_2") + Amount(row, "Col_3");
        return std::pair{"Col_4", s.netRevenue};
    }
    if (line == kAllowancesLineF1) {
        s.netRevenue -= Amount(row, "Col_2");
        // The allowances line only lowers the running value; nothing is written to its row.
        return std::nullopt;
    }
    if (line == kNetRevenueLineF1)
        return std::pair{"Col_2", s.netRevenue};
    if (line == kOperatingExpensesLineF1) {
        // The expenses are read from the total line of worksheet A and not from this table, so the
        // result is only as current as A is at this moment.
        const Recordset a =
            RequiredLine(QStringLiteral("A"), kTotalLineA, QStringLiteral("Col_3"), kTable);
        s.operatingExpenses = Amount(a, "Col_3");
        return std::pair{"Col_2", s.operatingExpenses};
    }
    if (line == kAdditionsF1.totalLine())
        return std::pair{"Col_2", s.additions};
    if (line == kSubtractionsF1.totalLine())
        return std::pair{"Col_2", s.subtractions};
    // Expenses of 100, additions of 20 and subtractions of 5 give 115. The net patient income line
    // repeats this sum from the running values, so it does not depend on the amount written here.
    if (line == kTotalExpensesLineF1)
        return std::pair{"Col_2", s.operatingExpenses + s.additions - s.subtractions};
    if (line == kNetPatientIncomeLineF1) {
        // Continuing the example, 160 less 115 leaves 45. The net income line needs this reduced
        // value, because it only adds the other income to it.
        s.netRevenue -= s.operatingExpenses + s.additions - s.subtractions;
        return std::pair{"Col_2", s.netRevenue};
    }
    if (line == kOtherRevenuesF1.totalLine())
        return std::pair{"Col_2", s.otherIncome};
    if (line == kNetIncomeLineF1)
        return std::pair{"Col_2", s.netRevenue + s.otherIncome};
    // The detail lines; an amount on a total line (handled above) stays out of the sums.
    if (SummedBy(kAdditionsF1, line))
        s.additions += Amount(row, "Col_1");
    else if (SummedBy(kSubtractionsF1, line))
        s.subtractions += Amount(row, "Col_1");
    else if (SummedBy(kOtherRevenuesF1, line))
        s.otherIncome += Amount(row, "Col_1");
    // A detail line, or one outside every sum, gets no result.
    return std::nullopt;
}

} // namespace

std::vector<Currency> ComputedLinesF1() {
    // EditLinesF1 hides exactly these lines. The totals of additions and subtractions are also
    // filled by Step but are not listed, so they stay visible in the window.
    return {kNetRevenueLineF1,       kOperatingExpensesLineF1,     kTotalExpensesLineF1,
            kNetPatientIncomeLineF1, kOtherRevenuesF1.totalLine(), kNetIncomeLineF1};
}

TableDef TableDefF1() {
    return TableDef(kTable)
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_1"))
        .dbl(QStringLiteral("Col_2"))
        .dbl(QStringLiteral("Col_3"))
        .dbl(QStringLiteral("Col_4"));
}

void MakeTableF1() {
    gDB->CreateTable(TableDefF1());
    // The default lines go in together, so a failed insert does not leave a partly filled
    // statement.
    Transaction lines(*gDB);
    InsertDefaultLines(kTable,
                       {{"1", "Gross patient revenues"},
                        {"2", "Less: Allowances and discounts on patients' accounts"},
                        {"3", "Net patient revenues"},
                        {"4", "Operating expenses"},
                        {"5", kAdditionsF1.heading},
                        {"6", ""},
                        {"7", ""},
                        {"8", ""},
                        {"9", ""},
                        {"10", kF1TotalAdditionsText},
                        {"11", kSubtractionsF1.heading},
                        {"12", ""},
                        {"13", ""},
                        {"14", ""},
                        {"15", ""},
                        {"16", kF1TotalSubtractionsText},
                        {"17", kF1TotalExpensesText},
                        {"18", "Net income from service to patients"},
                        {"19", "Contributions, donations, bequests, etc."},
                        {"20", "Income from investments"},
                        {"21", "Purchase discounts"},
                        {"22", "Rebates and refunds of expenses"},
                        {"23", "Sale of Medical and Nursing Supplies to other than patients"},
                        {"24", "Sale of durable medical equipment to other than patients"},
                        {"25", "Sale of drugs to other than patients"},
                        {"26", "Sale of medical records and abstracts"},
                        {"27", "Government Appropriations"},
                        {"28", kOtherRevenuesF1.heading},
                        {"28.5", kF1CovidFundingText},
                        {"29", ""},
                        {"30", ""},
                        {"31", ""},
                        {"32", "Total Other Income"},
                        {"33", "Net Income or Less for the period"}});
    lines.Commit();
    // With this unique index no two rows may share a line number, not even between two steps of a
    // move, so code that renumbers lines has to free a number before using it.
    gDB->CreateIndex(kTable, QStringLiteral("ndxF1p1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(kTable, QStringLiteral("Make"), 19);
}

void CalcWorksheetF1() {
    RequireWorksheetTable(kTable);
    Transaction calculation(*gDB);
    Statement statement;
    // This is a dynaset and not a snapshot because the loop edits the rows it walks.
    Recordset rs = gDB->OpenDynaset(QStringLiteral("SELECT * FROM F1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        const auto write = Step(statement, line, rs);
        // Rows without a result are passed over before Edit, so the user's entries on them are not
        // rewritten.
        if (!write)
            continue;
        rs.Edit();
        rs.SetField(QString::fromLatin1(write->first), write->second);
        rs.Update();
    }
    calculation.Commit();
}
