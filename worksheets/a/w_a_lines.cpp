/*
 * Builds the line numbers and names that a new table A starts with for a given period end, and
 * lists which lines each subtotal adds up. DefaultLinesA joins fixed blocks with the two dated
 * groups; DefaultCostCenterA looks names up in that same list, so the two agree for a period.
 * SubtotalLinesA takes its lines from SubtotalRangesA in the same way.
 */
#include "worksheets/a/w_a_lines.h"

#include "shell/form_lines.h"

#include <limits>

namespace {

// One hundredth is 100 ticks: Line(31, 10) is 31.10, while 31.01 would be Line(31, 1).
Currency Line(int whole, int hundredths = 0) {
    return Currency::fromTicks(whole * Currency::kScale + hundredths * 100);
}

} // namespace

QList<DefaultLineA> DefaultLinesA(double periodEnd) {
    const bool mentalHealthLines = periodEnd >= kIopLines.date();
    const bool covidLines = periodEnd > kCovidLines.date();
    QList<DefaultLineA> lines{
        {Line(1), "Cap Rel Costs-Bldg & Fix"},
        {Line(2), "Cap Rel Costs-Mvble Equip"},
        {Line(3), "Employee Benefits"},
        {Line(4), "Administrative & General Services"},
        {Line(5), "Plant Operation & Maintenance"},
        {Line(6), "Janitorial"},
        {Line(7), "Medical Records"},
        {Line(8), "Subtotal - Administrative Overhead"},
        {Line(9), "Pharmacy"},
        {Line(10), "Medical Supplies"},
        {Line(11), "Transportation"},
        {Line(12), "Other General Service (specify)"},
        {Line(13), "Subtotal - Total Overhead"},
        {Line(23), "Physician"},
        {Line(24), "Physician Services Under Agreement"},
        {Line(25), "Physician Assistant"},
        {Line(26), "Nurse Practitioner"},
        {Line(27), "Visiting Registered Nurse"},
        {Line(28), "Visiting Licensed Practical Nurse"},
        {Line(29), "Certified Nurse Midwife"},
        {Line(30), "Clinical Psychologist"},
        {Line(31), "Clinical Social Worker"},
    };
    // Added between 31 and 32 so that the list stays in ascending line order.
    if (mentalHealthLines)
        lines.append(IopPractitionerLinesA());
    lines.append({
        {Line(32), "Laboratory Technician"},
        {Line(33), "Reg Dietician/Cert DSMT/MNT Educator"},
        {Line(34), "Physical Therapist"},
        {Line(35), "Occupational Therapist"},
        {Line(36), "Other Allied Health Personnel"},
        {Line(37), "Subtotal - Direct Patient Care Services"},
        {Line(47), "Allowable GME Costs"},
        {Line(48), "Pneumococcal Vaccines & Med Supplies"},
        {Line(49), "Influenza Vaccines & Med Supplies"},
    });
    if (covidLines)
        lines.append(CovidLinesA());
    lines.append({
        {Line(50), "Subtotal - Reimbursable Pass through Costs"},
        {Line(60), "Medicare Excluded Services"},
        {Line(61), "Diagnostic & Screening Lab Tests"},
        {Line(62), "Radiology - Diagnostic"},
        {Line(63), "Prosthetic Devices"},
        {Line(64), "Durable Medical Equipment"},
        {Line(65), "Ambulance Services"},
        {Line(66), "Telehealth"},
        {Line(67), "Drugs Charged to Patients"},
        {Line(68), "Chronic Care Management"},
        {Line(69), "Other (Specify)"},
        {Line(70), "Subtotal - Other FQHC Services"},
        {Line(77), "Retail Pharmacy"},
        {Line(78), "Nonallowable GME Costs"},
        {Line(79), "Other Nonreimbursable (Specify)"},
        {Line(80), "Subtotal - Nonreimbursable (Specify)"},
        {kTotalLineA, "TOTAL (sum of lines 13,37,50,70 and 80)"},
    });
    return lines;
}

// Only an exact line number matches, so 31.10 has a name only for a period that has the IOP lines.
QString DefaultCostCenterA(const Currency& line, double periodEnd) {
    for (const DefaultLineA& made : DefaultLinesA(periodEnd))
        if (made.line == line)
            return made.costCenter;
    return QString();
}

QList<DefaultLineA> IopPractitionerLinesA() {
    return {{Line(31, 10), "Marriage and Family Therapist"},
            {Line(31, 11), "Mental Health Counselor"}};
}

QList<DefaultLineA> CovidLinesA() {
    return {{Line(49, 10), "COVID-19 Vaccines & Med Supplies"},
            {Line(49, 11), "Monoclonal Antibody Products"}};
}

const QList<SubtotalRangeA>& SubtotalRangesA() {
    static const QList<SubtotalRangeA> ranges{
        {Line(8), Currency::fromTicks(std::numeric_limits<int64_t>::min()), true, Line(8)},
        {Line(13), Line(8), true, Line(13)},
        {Line(37), Line(13), false, Line(37)},
        {Line(50), Line(37), false, Line(50)},
        {Line(70), Line(50), false, Line(70)},
        {Line(80), Line(70), false, Line(80)},
    };
    return ranges;
}

QList<Currency> SubtotalLinesA() {
    QList<Currency> lines;
    for (const SubtotalRangeA& range : SubtotalRangesA())
        lines.append(range.line);
    return lines;
}
