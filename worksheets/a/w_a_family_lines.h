#pragma once
// The lines of worksheets and A-2-1, stated once: the table makers, the upgrade, the
// windows with their Add and Delete, the calculations, the prints, the edit checks, the ECR
// writers and the forms' lines and fields (w_a_form_lines.cpp, w_a_form_fields.cpp) read them
// from here.

#include "platform/currency.h"
#include "shell/line_bands.h"

#include <QList>

// the entry lines 1 to 99, then its total line 100.
inline constexpr Currency kFirstLineA1 = Currency::fromWhole(1);
inline constexpr Currency kTotalLineA1 = Currency::fromWhole(100);
// the default lines 1 to 13, the free lines 14 to 49.99, then its total line 50.
inline constexpr Currency kFirstFreeLineA2 = Currency::fromWhole(14);
inline constexpr Currency kTotalLineA2 = Currency::fromWhole(50);
// A-2's line 7, the related organization transactions: Calculate takes A-2-1 Part I's net
// total into it, so it is neither keyed nor filed.
inline constexpr Currency kRelatedOrganizationLineA2 = Currency::fromWhole(7);
// A-2-1 Part I: rows 1 to 4, then 4.01 to 4.99, then its totals line 5.
inline constexpr Currency kFirstRowA21p1 = Currency::fromWhole(1);
inline constexpr Currency kTotalLineA21p1 = Currency::fromWhole(5);
// A-2-1 Part II, which starts empty: rows 6 to 10, then 10.01 to 10.99, up to below line 11.
inline constexpr Currency kFirstRowA21p2 = Currency::fromWhole(6);
inline constexpr Currency kEndOfRowsA21p2 = Currency::fromWhole(11);

// The last lines of A-2 and of A-2-1's two parts (49.99, 4.99 and 10.99).
inline constexpr Currency kLastLineA2 = LastSubLineBefore(kTotalLineA2);
inline constexpr Currency kLastRowA21p1 = LastSubLineBefore(kTotalLineA21p1);
inline constexpr Currency kLastRowA21p2 = LastSubLineBefore(kEndOfRowsA21p2);

// The most free lines A-2 holds: its whole free lines and the 99 sub-lines of the last.
constexpr int kMostFreeLinesA2 =
    static_cast<int>((kTotalLineA2 - kFirstFreeLineA2).wholePart()) + 99;

// Where the windows of and A-2-1 add lines: A-1's entries; A-2's free lines (a
// deletion moves line 49's sub-lines down to 48 and below, so any hundredth of them); A-2-1's
// whole rows and the sub-lines of its last whole row.
QList<LineRange> WindowLinesA1();
QList<LineRange> WindowLinesA2();
QList<LineRange> WindowLinesA21p1();
QList<LineRange> WindowLinesA21p2();

// The runs of lines Add moves one step up after the line it adds at, and Delete one step down:
// A-1's entry lines (the last one, 99, moves nowhere: the total follows); A-2's whole lines
// up to 48 and the sub-lines from 49, whole lines only when deleting; A-2-1's whole rows up
// to the last but one and the sub-lines from the last whole row.
QList<LineRange> AddRangesA1();
QList<LineRange> DeleteRangesA1();
QList<LineRange> AddRangesA2();
QList<LineRange> DeleteRangesA2();
QList<LineRange> AddRangesA21p1();
QList<LineRange> DeleteRangesA21p1();
QList<LineRange> AddRangesA21p2();
QList<LineRange> DeleteRangesA21p2();
