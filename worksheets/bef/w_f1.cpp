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
    double netRevenue = 0;
    double operatingExpenses = 0;
    double additions = 0;
    double subtractions = 0;
    double otherIncome = 0;
};

bool Within(const Currency& line, const char* first, const char* last) {
    return line >= LineNumber(first) && line <= LineNumber(last);
}

double Amount(const Recordset& row, const char* column) {
    return NzNumber(row.Field(QString::fromLatin1(column))).toDouble();
}

// Takes the row into the running values; returns the column and amount the row gets, if any.
std::optional<std::pair<const char*, double>> Step(Statement& s, const Currency& line,
                                                   const Recordset& row) {
    const QString text = line.toString();
    if (text == u"1") {
        s.netRevenue = Amount(row, "Col_1") + Amount(row, "Col_2") + Amount(row, "Col_3");
        return std::pair{"Col_4", s.netRevenue};
    }
    if (text == u"2") {
        s.netRevenue -= Amount(row, "Col_2");
        return std::nullopt;
    }
    if (text == u"3")
        return std::pair{"Col_2", s.netRevenue};
    if (text == u"4") {
        const Recordset a =
            RequiredLine(QStringLiteral("A"), kTotalLineA, QStringLiteral("Col_3"), kTable);
        s.operatingExpenses = Amount(a, "Col_3");
        return std::pair{"Col_2", s.operatingExpenses};
    }
    if (text == u"10")
        return std::pair{"Col_2", s.additions};
    if (text == u"16")
        return std::pair{"Col_2", s.subtractions};
    if (text == u"17")
        return std::pair{"Col_2", s.operatingExpenses + s.additions - s.subtractions};
    if (text == u"18") {
        s.netRevenue -= s.operatingExpenses + s.additions - s.subtractions;
        return std::pair{"Col_2", s.netRevenue};
    }
    if (text == u"32")
        return std::pair{"Col_2", s.otherIncome};
    if (text == u"33")
        return std::pair{"Col_2", s.netRevenue + s.otherIncome};
    // The detail lines; an amount on lines 10 and 16 (handled above) stays out of the sums.
    if (Within(line, "5", "9.99"))
        s.additions += Amount(row, "Col_1");
    else if (Within(line, "11", "15.99"))
        s.subtractions += Amount(row, "Col_1");
    else if (Within(line, "19", "31.99"))
        s.otherIncome += Amount(row, "Col_1");
    return std::nullopt;
}

} // namespace

std::vector<Currency> ComputedLinesF1() {
    std::vector<Currency> lines;
    for (const int line : {3, 4, 17, 18, 32})
        lines.push_back(Currency::fromWhole(line));
    lines.push_back(kNetIncomeLineF1);
    return lines;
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
    Transaction lines(*gDB);
    InsertDefaultLines(kTable,
                       {{"1", "Gross patient revenues"},
                        {"2", "Less: Allowances and discounts on patients' accounts"},
                        {"3", "Net patient revenues"},
                        {"4", "Operating expenses"},
                        {"5", "Additions to operating expenses (Specify)"},
                        {"6", ""},
                        {"7", ""},
                        {"8", ""},
                        {"9", ""},
                        {"10", kF1TotalAdditionsText},
                        {"11", "Subtractions from operating expenses (Specify)"},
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
                        {"28", "Other revenues (Specify)"},
                        {"28.5", kF1CovidFundingText},
                        {"29", ""},
                        {"30", ""},
                        {"31", ""},
                        {"32", "Total Other Income"},
                        {"33", "Net Income or Less for the period"}});
    lines.Commit();
    gDB->CreateIndex(kTable, QStringLiteral("ndxF1p1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(kTable, QStringLiteral("Make"), 19);
}

void CalcWorksheetF1() {
    RequireWorksheetTable(kTable);
    Transaction calculation(*gDB);
    Statement statement;
    Recordset rs = gDB->OpenDynaset(QStringLiteral("SELECT * FROM F1 ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        const auto write = Step(statement, line, rs);
        if (!write)
            continue;
        rs.Edit();
        rs.SetField(QString::fromLatin1(write->first), write->second);
        rs.Update();
    }
    calculation.Commit();
}
