/*
 * Recalculates table B1 line by line, each step working on the amounts the earlier steps returned
 * instead of reading them back. The costs come from worksheet A, the ratios and counts from the
 * entered lines. The period decides whether two or four columns take part. All updates belong to
 * one transaction that is committed at the very end.
 */
#include "worksheets/bef/w_b1.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/a/w_a_lines.h"
#include "worksheets/bef/calc_sources.h"
#include "worksheets/bef/w_b1_lines.h"

#include <array>
#include <functional>

namespace {

using Amounts = std::array<double, 4>; // columns 1, 2, 2.01, 2.02

constexpr Currency Line(int whole) {
    return Currency::fromWhole(whole);
}

double Nz(const FieldValue& value) {
    return NzNumber(value).toDouble();
}

Amounts Same(double amount) {
    return {amount, amount, amount, amount};
}

// The worksheet's four amounts of an entered line.
Amounts EnteredLine(const Currency& line) {
    // The field list is built from kAmountColumnsB1, so field k of the row is entry k of the
    // amounts.
    const Recordset row =
        RequiredLine(QStringLiteral("B1"), line, kAmountColumnsB1.join(QStringLiteral(", ")),
                     QStringLiteral("B1"));
    Amounts amounts{};
    for (int k = 0; k < 4; ++k)
        amounts[k] = Nz(row.Field(k));
    return amounts;
}

// Column 7 of the worksheet A lines given (0 for a line that A lacks), in the order given.
std::vector<double> ColumnSevenOfA(const std::vector<Currency>& lines) {
    std::vector<double> amounts(lines.size(), 0.0);
    // One query per line keeps the result in step with the input; a single query over all lines
    // would skip those that A lacks and shift the rest.
    for (size_t i = 0; i < lines.size(); ++i)
        amounts[i] = Nz(
            gDB->QueryValue(QStringLiteral("SELECT Col_7 FROM A WHERE LineNum = ?"), {lines[i]}));
    return amounts;
}

// Writes one line of B1 at a time. write computes only the active columns, while put stores all
// four amounts as given, so a caller of put must itself set the unused ones.
class LineWriter {
public:
    explicit LineWriter(int activeColumns) : active_(activeColumns) {}

    // Writes the line with the active columns computed and the others 0; returns the values.
    Amounts write(const Currency& line, const std::function<double(int)>& column) const {
        Amounts amounts{};
        for (int k = 0; k < active_; ++k)
            amounts[k] = column(k);
        put(line, amounts);
        return amounts;
    }
    void put(const Currency& line, const Amounts& amounts) const {
        gDB->Execute(QStringLiteral("UPDATE B1 SET Col_1 = ?, Col_2 = ?, Col_201 = ?, "
                                    "Col_202 = ? WHERE LineNum = ?"),
                     {amounts[0], amounts[1], amounts[2], amounts[3], line});
    }

private:
    int active_;
};

// Safe to add all four for either period only because write leaves inactive columns at 0.
double SumOf(const Amounts& amounts) {
    return amounts[0] + amounts[1] + amounts[2] + amounts[3];
}

// Lines 15 and 16 each hold one total, in column 1 in a later period and in column 2 before.
void WriteSingleTotal(const Currency& line, double total, bool later) {
    // A column name cannot be bound as a parameter, so it is put into the text from two fixed
    // names.
    gDB->Execute(QStringLiteral("UPDATE B1 SET %1 = ? WHERE LineNum = ?")
                     .arg(later ? QStringLiteral("Col_1") : QStringLiteral("Col_2")),
                 {total, line});
}

} // namespace

void CalcWorksheetB1() {
    RequireWorksheetTable(QStringLiteral("B1"));
    RequireWorksheetTable(QStringLiteral("A"));
    const bool later = IsLaterPeriodB1();
    const LineWriter writer(later ? 4 : 2);
    Transaction calculation(*gDB);
    // Clears the entered lines too, which nothing below rewrites. It must run before EnteredLine,
    // so that the ratios and counts of the unused columns read as 0.
    if (!later)
        gDB->Execute(QStringLiteral("UPDATE B1 SET Col_201 = 0, Col_202 = 0"));

    const double staffCost =
        Nz(gDB->QueryValue(QStringLiteral("SELECT SUM(Col_7) FROM A WHERE LineNum = ? OR "
                                          "(LineNum >= ? AND LineNum < ?)"),
                           {Line(23), Line(25), Line(37)}));
    const Amounts ratio = EnteredLine(kRatioLineB1);
    const Amounts counts = EnteredLine(kTotalCountLineB1);
    const double overhead =
        Nz(RequiredLine(QStringLiteral("A"), Line(8), QStringLiteral("Col_7"), QStringLiteral("B1"))
               .Field(0));
    const double directTotal = ColumnSevenOfA({kTotalLineA})[0] - overhead;

    writer.write(Line(1), [&](int) { return staffCost; });
    const Amounts staff =
        writer.write(Line(3), [&](int k) { return RoundToDouble(ratio[k] * staffCost, 0); });
    // Line 4 takes its supplies whatever the period.
    const std::vector<double> supplies = ColumnSevenOfA(
        {Line(48), Line(49), Currency::fromTicks(491000), Currency::fromTicks(491100)});
    const Amounts supplyCost{supplies[0], supplies[1], supplies[2], supplies[3]};
    writer.put(Line(4), supplyCost);
    const Amounts direct = writer.write(Line(5), [&](int k) { return staff[k] + supplyCost[k]; });
    // The totals of the FQHC stand in every column the period uses.
    writer.put(Line(6), later ? Same(directTotal) : Amounts{directTotal, directTotal, 0, 0});
    writer.put(Line(7), later ? Same(overhead) : Amounts{overhead, overhead, 0, 0});
    Amounts directRatio{};
    for (int k = 0; k < 4; ++k)
        directRatio[k] = directTotal == 0 ? 0.0 : RoundToDouble(direct[k] / directTotal, 6);
    writer.put(Line(8), directRatio);
    const Amounts overheadCost =
        writer.write(Line(9), [&](int k) { return RoundToDouble(directRatio[k] * overhead, 0); });
    const Amounts cost = writer.write(Line(10), [&](int k) { return overheadCost[k] + direct[k]; });
    const Amounts perUnit = writer.write(Line(12), [&](int k) {
        return counts[k] == 0 ? 0.0 : RoundToDouble(cost[k] / counts[k], 2);
    });

    Recordset medicare = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_1), SUM(Col_2), SUM(Col_201), SUM(Col_202) FROM B1 "
                       "WHERE LineNum >= ? AND LineNum < ?"),
        {kInjectionsLineB1, kMedicareCostLineB1});
    const Amounts medicareCost = writer.write(kMedicareCostLineB1, [&](int k) {
        return RoundToDouble(perUnit[k] * Nz(medicare.Field(k)), 0);
    });

    // Empties both possible cells first, so that a total stored under the other period's column
    // does not remain beside the new one.
    gDB->Execute(QStringLiteral("UPDATE B1 SET Col_1 = NULL, Col_2 = NULL WHERE LineNum >= ?"),
                 {Line(15)});
    WriteSingleTotal(Line(15), SumOf(cost), later);
    WriteSingleTotal(Line(16), SumOf(medicareCost), later);
    calculation.Commit();
}
