#include "worksheets/bef/w_b.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/calc_sources.h"
#include "worksheets/bef/w_b_lines.h"

namespace {

constexpr Currency LineA(int whole) {
    return Currency::fromWhole(whole);
}

double Nz(const FieldValue& value) {
    return NzNumber(value).toDouble();
}

// One practitioner line as the allocation reads it.
struct PractitionerRow {
    Currency line;
    FieldValue directCost; // Col_1, Null when no worksheet A amount reached it
    double visits;         // Col_2
    double medicareMedicalVisits;
    double medicareMentalHealthVisits;
    double medicareIopVisits;
};

// Column 1 of each line takes column 7 of the worksheet A line its Col_0 names; a line that
// names no A line keeps its amount. Column 2 adds up the line's visits.
void WriteDirectCostAndVisits(bool iop) {
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_1 = (SELECT A.Col_7 FROM A WHERE A.LineNum = "
                                "Bp1.Col_0) WHERE Col_0 IN (SELECT LineNum FROM A)"));
    // IFNULL is needed because one Null operand makes an SQL sum Null: 120 medical visits and no
    // mental health visits must give 120. Col_801 is named only for the IOP layout, as the other
    // layout has no such column.
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_2 = IFNULL(Col_7, 0) + IFNULL(Col_8, 0)") +
                     (iop ? QStringLiteral(" + IFNULL(Col_801, 0)") : QString()) +
                     QStringLiteral(" WHERE LineNum < ?"),
                 {kTotalsLineB});
}

std::vector<PractitionerRow> ReadPractitionerRows(bool iop) {
    std::vector<PractitionerRow> rows;
    // The order matters: shares are matched to rows by position, and of equal shares the earlier
    // line takes the rounding difference.
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Col_1, Col_2, Col_9, Col_10") +
                              (iop ? QStringLiteral(", Col_1001") : QString()) +
                              QStringLiteral(" FROM Bp1 WHERE LineNum < ? ORDER BY LineNum"),
                          {kTotalsLineB});
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0).toCurrency(), rs.Field(1), Nz(rs.Field(2)), Nz(rs.Field(3)),
                        Nz(rs.Field(4)), iop ? Nz(rs.Field(5)) : 0.0});
    return rows;
}

// Other direct care and pharmacy costs over the visits: A lines 9, 32, 34, 35 and 36 with
// its sub-lines.
double OtherDirectCareMultiplier() {
    const double cost =
        Nz(gDB->QueryValue(QStringLiteral("SELECT SUM(Col_7) FROM A WHERE LineNum IN (?, ?, ?, ?) "
                                          "OR (LineNum >= ? AND LineNum < ?)"),
                           {LineA(9), LineA(32), LineA(34), LineA(35), LineA(36), LineA(37)}));
    // Reads the Col_2 values back from the table, so WriteDirectCostAndVisits must have run
    // before.
    const double visits = Nz(gDB->QueryValue(
        QStringLiteral("SELECT SUM(Col_2) FROM Bp1 WHERE LineNum < ?"), {kTotalsLineB}));
    return UnitMultiplier(cost, visits);
}

// The overhead (A line 13 less pharmacy) over the costs outside the overhead (line 100
// less line 13 plus pharmacy).
double GeneralServiceMultiplier() {
    double pharmacy = 0;
    double overhead = 0;
    double total = 0;
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Col_7 FROM A WHERE LineNum IN (?, ?, ?)"),
                          {LineA(9), LineA(13), LineA(100)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        double& target = line == LineA(9) ? pharmacy : line == LineA(13) ? overhead : total;
        target = Nz(rs.Field(1));
    }
    return UnitMultiplier(overhead - pharmacy, total - overhead + pharmacy);
}

FieldValue TimesVisits(const FieldValue& costPerVisit, double visits) {
    return costPerVisit.isNull() ? FieldValue::null()
                                 : FieldValue(RoundToDouble(costPerVisit.toDouble() * visits, 0));
}

// Columns 3 to 6 and the Medicare costs of every practitioner line.
void AllocateCosts(bool iop) {
    const std::vector<PractitionerRow> rows = ReadPractitionerRows(iop);
    const double multiplier3 = OtherDirectCareMultiplier();
    const double multiplier4 = GeneralServiceMultiplier();
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_3 = ?, Col_4 = ? WHERE LineNum = ?"),
                 {multiplier3, multiplier4, kMultiplierLineB});

    std::vector<double> visits;
    for (const PractitionerRow& row : rows)
        visits.push_back(row.visits);
    const AllocationB otherDirectCare = AllocateShares(visits, multiplier3);
    std::vector<double> bases;
    // Column 4 is spread over the direct cost plus the column 3 share, the latter already
    // corrected for rounding.
    for (size_t i = 0; i < rows.size(); ++i)
        bases.push_back(Nz(rows[i].directCost) + otherDirectCare.shares[i]);
    // The line with the largest column 3 share is the fallback here; it counts only if no column 4
    // share is above zero.
    const AllocationB generalService =
        AllocateShares(bases, multiplier4, otherDirectCare.candidate);

    const QString update =
        QStringLiteral("UPDATE Bp1 SET Col_3 = ?, Col_4 = ?, Col_5 = ?, Col_6 = ?, Col_11 = ?, "
                       "Col_12 = ?") +
        (iop ? QStringLiteral(", Col_1201 = ?") : QString()) + QStringLiteral(" WHERE LineNum = ?");
    for (size_t i = 0; i < rows.size(); ++i) {
        const PractitionerRow& row = rows[i];
        const double share3 = otherDirectCare.shares[i];
        const double share4 = generalService.shares[i];
        FieldValue total = FieldValue::null();
        FieldValue perVisit = FieldValue::null();
        // Without a direct cost the total and the cost per visit stay Null, though both shares are
        // still stored. Otherwise 10,000 direct cost with shares of 2,000 and 3,000 over 500
        // visits gives a total of 15,000 and 30.00 per visit; zero visits give 0.
        if (!row.directCost.isNull()) {
            total = row.directCost.toDouble() + share3 + share4;
            perVisit = row.visits != 0 ? RoundToDouble(total.toDouble() / row.visits, 2) : 0.0;
        }
        SqlParams values{share3,
                         share4,
                         total,
                         perVisit,
                         TimesVisits(perVisit, row.medicareMedicalVisits),
                         TimesVisits(perVisit, row.medicareMentalHealthVisits)};
        if (iop)
            values.push_back(TimesVisits(perVisit, row.medicareIopVisits));
        values.push_back(row.line);
        gDB->Execute(update, values);
    }
}

// Line 11: the sum of each column over the practitioner lines, matched by name (column 6,
// an average, is not summed).
void WriteTotals(bool iop) {
    QStringList columns;
    for (int column : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12})
        columns << QStringLiteral("Col_%1").arg(column);
    if (iop)
        columns << kIopColumnsB;
    QStringList sums;
    QStringList assignments;
    for (const QString& column : columns) {
        sums << QStringLiteral("SUM(%1)").arg(column);
        assignments << column + QStringLiteral(" = ?");
    }
    // An aggregate query returns one row even when no line matches, hence no Eof test. A column
    // holding nothing but Nulls sums to Null and is stored that way.
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT %1 FROM Bp1 WHERE LineNum < ?").arg(sums.join(QStringLiteral(", "))),
        {kTotalsLineB});
    SqlParams values;
    for (int i = 0; i < columns.size(); ++i)
        values.push_back(rs.Field(i));
    values.push_back(kTotalsLineB);
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET %1 WHERE LineNum = ?")
                     .arg(assignments.join(QStringLiteral(", "))),
                 values);
}

double CostPerVisit(const FieldValue& cost, const FieldValue& visits) {
    const double count = Nz(visits);
    return count != 0 ? RoundToDouble(Nz(cost) / count, 2) : 0.0;
}

// Line 13 from the totals of line 11; the IOP cost per visit from amounts rounded to cents.
void WriteCostsPerVisit(bool iop) {
    Recordset totals =
        gDB->OpenSnapshot(QStringLiteral("SELECT Col_2, Col_5, Col_9, Col_10, Col_11, Col_12") +
                              (iop ? QStringLiteral(", Col_1001, Col_1201") : QString()) +
                              QStringLiteral(" FROM Bp1 WHERE LineNum = ?"),
                          {kTotalsLineB});
    if (totals.Eof())
        return;
    const auto field = [&](const char* name) { return totals.Field(QString::fromLatin1(name)); };
    if (iop) {
        const double iopVisits = RoundToDouble(Nz(field("Col_1001")), 2);
        const double iopCost = RoundToDouble(Nz(field("Col_1201")), 2);
        gDB->Execute(
            QStringLiteral("UPDATE Bp1 SET Col_1201 = ? WHERE LineNum = ?"),
            {iopVisits != 0 ? RoundToDouble(iopCost / iopVisits, 2) : 0.0, kCostPerVisitLineB});
    }
    gDB->Execute(
        QStringLiteral("UPDATE Bp1 SET Col_6 = ?, Col_11 = ?, Col_12 = ? WHERE LineNum = ?"),
        {CostPerVisit(field("Col_5"), field("Col_2")),
         CostPerVisit(field("Col_11"), field("Col_9")),
         CostPerVisit(field("Col_12"), field("Col_10")), kCostPerVisitLineB});
}

// Part II: the GME cost of A line 47 times the share of Title XVIII visits of S-3 Part I.
void CalculatePartII() {
    const QString calculated = QStringLiteral("Bp2");
    RequiredLine(calculated, kGmeLineB, QStringLiteral("LineNum"), calculated);
    const double gmeCost = Nz(
        RequiredLine(QStringLiteral("A"), LineA(47), QStringLiteral("Col_7"), calculated).Field(0));
    double totalVisits = 0;
    double titleXviiiVisits = 0;
    if (PeriodEndsOnOrAfter(2017, 12, 31)) {
        Recordset sums = gDB->OpenSnapshot(
            QStringLiteral("SELECT SUM(Col_5), SUM(Col_2) FROM S3p1 WHERE LineNum IN (?, ?, ?)"),
            {LineA(20), LineA(21), LineA(25)});
        totalVisits = Nz(sums.Field(0));
        titleXviiiVisits = Nz(sums.Field(1));
    } else {
        Recordset line6 = RequiredLine(QStringLiteral("S3p1"), LineA(6),
                                       QStringLiteral("Col_5, Col_2"), calculated);
        totalVisits = Nz(line6.Field(0));
        titleXviiiVisits = Nz(line6.Field(1));
    }
    // The ratio is rounded to six decimals before it is used: 1 visit in 3 gives 0.333333, and a
    // cost of 3,000,000 then yields 999,999.
    const double ratio = UnitMultiplier(titleXviiiVisits, totalVisits);
    gDB->Execute(QStringLiteral("UPDATE Bp2 SET Col_1 = ?, Col_2 = ?, Col_3 = ?, Col_4 = ?, "
                                "Col_5 = ? WHERE LineNum = ?"),
                 {gmeCost, totalVisits, titleXviiiVisits, ratio, RoundToDouble(gmeCost * ratio, 0),
                  kGmeLineB});
}

} // namespace

// A zero base gives a multiplier of 0, so nothing is allocated and no division by zero takes
// place.
double UnitMultiplier(double amount, double base) {
    return base != 0 ? RoundToDouble(amount / base, 6) : 0.0;
}

// Rounds each share to a whole number and puts the rounding difference on the line with the
// largest share, so that the column adds up to the rounded product of the whole base. Bases of 10,
// 10 and 10 with multiplier 0.33 give shares of 3, 3 and 3 and a target of 9.9, rounded to 10; the
// first line becomes 4.
AllocationB AllocateShares(const std::vector<double>& bases, double multiplier,
                           std::optional<size_t> startCandidate) {
    AllocationB result{{}, startCandidate};
    double largest = 0;
    double baseSum = 0;
    double shareSum = 0;
    for (size_t i = 0; i < bases.size(); ++i) {
        const double share = RoundToDouble(bases[i] * multiplier, 0);
        result.shares.push_back(share);
        baseSum += bases[i];
        shareSum += share;
        // Strictly greater, so the first of equal shares stays the candidate, and a zero or
        // negative share never becomes one.
        if (share > largest) {
            largest = share;
            result.candidate = i;
        }
    }
    const double target = RoundToDouble(multiplier * baseSum, 0);
    // The difference may be negative. With no candidate it is not placed, and the shares keep
    // their plain sum.
    if (target != shareSum && result.candidate)
        result.shares[*result.candidate] += target - shareSum;
    return result;
}

void CalcWorksheetB() {
    for (const char* item : {"A", "Bp1", "Bp2", "S3p1"})
        RequireWorksheetTable(QString::fromLatin1(item));
    const bool iop = HasIopLayoutB();
    Transaction calculation(*gDB);
    WriteDirectCostAndVisits(iop);
    AllocateCosts(iop);
    WriteTotals(iop);
    WriteCostsPerVisit(iop);
    CalculatePartII();
    calculation.Commit();
}
