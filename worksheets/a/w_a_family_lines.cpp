#include "worksheets/a/w_a_family_lines.h"

namespace {

const Currency kZero;

// Whole rows from `first`, then the sub-lines of the last whole row, up to below `end`.
QList<LineRange> RowsThenSubLines(const Currency& first, const Currency& end) {
    const Currency lastWhole = end - kWholeLineStep;
    return {{first, end, kWholeLineStep}, {lastWhole, end, kSubLineStep, false}};
}

// An insertion moves the whole lines below the last whole line by one and the last whole line
// and its sub-lines by 0.01: the last whole line becomes the first sub-line.
QList<LineRange> AddRangesBefore(const Currency& end) {
    const Currency lastWhole = end - kWholeLineStep;
    return {{lastWhole, end, kSubLineStep}, {kZero, lastWhole, kWholeLineStep}};
}

// A deletion closes up the sub-lines by 0.01 and the whole lines by one.
QList<LineRange> DeleteRangesBefore(const Currency& end) {
    const Currency lastWhole = end - kWholeLineStep;
    return {{lastWhole, end, kSubLineStep, false}, {kZero, end, kWholeLineStep}};
}

} // namespace

QList<LineRange> WindowLinesA1() {
    return {{kFirstLineA1, kTotalLineA1, kWholeLineStep}};
}

QList<LineRange> WindowLinesA2() {
    return {{kFirstFreeLineA2, kTotalLineA2, kSubLineStep}};
}

QList<LineRange> WindowLinesA21p1() {
    return RowsThenSubLines(kFirstRowA21p1, kTotalLineA21p1);
}

QList<LineRange> WindowLinesA21p2() {
    return RowsThenSubLines(kFirstRowA21p2, kEndOfRowsA21p2);
}

// The total line 100 never moves; an added line pushes the later ones up to 99.
QList<LineRange> AddRangesA1() {
    return {{kZero, kTotalLineA1 - kWholeLineStep, kWholeLineStep}};
}

QList<LineRange> DeleteRangesA1() {
    return {{kZero, kTotalLineA1, kWholeLineStep}};
}

QList<LineRange> AddRangesA2() {
    return AddRangesBefore(kTotalLineA2);
}

// Sub-lines move down with the whole lines, line 49's to 48 and below.
QList<LineRange> DeleteRangesA2() {
    return {{kZero, kTotalLineA2, kWholeLineStep}};
}

QList<LineRange> AddRangesA21p1() {
    return AddRangesBefore(kTotalLineA21p1);
}

QList<LineRange> DeleteRangesA21p1() {
    return DeleteRangesBefore(kTotalLineA21p1);
}

QList<LineRange> AddRangesA21p2() {
    return AddRangesBefore(kEndOfRowsA21p2);
}

QList<LineRange> DeleteRangesA21p2() {
    return DeleteRangesBefore(kEndOfRowsA21p2);
}
