#pragma once
// Worksheet B: Part I, the cost per visit by practitioner type (table Bp1), and Part II, the
// allowable direct GME cost (table Bp2).
//
// Bp1's IOP columns Col_801, Col_1001 and Col_1201 and its lines 9.10 and 9.11 exist only
// for a period ending on or after 2024-01-01. A table made new for such a period holds the
// IOP columns right after Col_0; one upgraded from an older file holds them last. Every
// reader and writer therefore names its columns.

#include "platform/db/table_def.h"
#include <optional>
#include <vector>

// True when the period end gFYEnd falls on or after 2024-01-01: the IOP columns and lines.
bool HasIopLayoutB();

// Creates table Bp1 with its practitioner and summary lines and registers it at level 14.
void MakeTableBp1();
TableDef TableDefBp1(); // the columns MakeTableBp1 gives the table
// Creates table Bp2 with its one line 14 and registers it at level 14.
void MakeTableBp2();
TableDef TableDefBp2(); // the columns MakeTableBp2 gives the table

// Fills every calculated column of Bp1 and Bp2 from worksheet A column 7, the visits entered
// in Bp1 and the visits of worksheet S-3 Part I. A missing table or source line stops it
// with a message naming the worksheet; nothing is changed then.
void CalcWorksheetB();

// Prints Parts I and II on one landscape page (file number as the other print routines:
// below 1 its own "B.prt", printed; 1 or more the caller's open file).
void PrintWorksheetB(int fileNumber);

// ---- Arithmetic of the allocation, on plain numbers ---------------------------------------

// The shares of an allocation: each base times the multiplier in whole dollars. The rounding
// difference against the rounded total goes to the line with the largest share (strictly
// larger than every share before it, from 0), or to the start candidate when no line has a
// positive share; with no candidate at all it is dropped.
struct AllocationB {
    std::vector<double> shares;
    std::optional<size_t> candidate;
};
AllocationB AllocateShares(const std::vector<double>& bases, double multiplier,
                           std::optional<size_t> startCandidate = std::nullopt);
// A multiplier: the amount over the base to six places, 0 when the base is 0.
double UnitMultiplier(double amount, double base);
