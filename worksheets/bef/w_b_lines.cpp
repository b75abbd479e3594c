/*
 * Supplies the practitioner lines of worksheet B, each with its label and matching worksheet A
 * line, and the names of the IOP columns; the two IOP lines have a function of their own, which
 * lets the upgrade add or remove just those.
 */
#include "worksheets/bef/w_b_lines.h"

namespace {
// The second argument counts hundredths, so 9.10 is written Line(9, 10), not Line(9, 1).
constexpr Currency Line(int whole, int hundredths = 0) {
    return Currency::fromTicks(whole * Currency::kScale + hundredths * 100);
}
} // namespace

const QStringList kIopColumnsB{QStringLiteral("Col_801"), QStringLiteral("Col_1001"),
                               QStringLiteral("Col_1201")};

std::vector<PractitionerLineB> IopPractitionerLinesB() {
    return {{Line(9, 10), "Marriage and Family Therapist", Line(31, 10)},
            {Line(9, 11), "Mental Health Counselor", Line(31, 11)}};
}

std::vector<PractitionerLineB> PractitionerLinesB(bool iopLayout) {
    std::vector<PractitionerLineB> lines{
        {Line(1), "Physicians", Line(23)},
        {Line(2), "Physician Services Under Agreement", Line(24)},
        {Line(3), "Physician Assistant", Line(25)},
        {Line(4), "Nurse Practitioners", Line(26)},
        {Line(5), "Visiting Registered Nurse", Line(27)},
        {Line(6), "Visiting Licensed Practical Nurse", Line(28)},
        {Line(7), "Certified Nurse Midwife", Line(29)},
        {Line(8), "Clinical Psychologist", Line(30)},
        {Line(9), "Clinical Social Worker", Line(31)},
        {Line(10), "Reg Dietician/Cert DSMT/MNT Educator", Line(33)},
    };
    if (iopLayout)
        for (const PractitionerLineB& line : IopPractitionerLinesB())
            lines.push_back(line);
    return lines;
}
