#pragma once
// The state-code table: for each state, the two-character state codes that begin the CMS
// certification numbers issued there. Read from the optional "StateCodes.txt" in the
// program's folder each time the main window is activated, else filled from the built-in list.

#include "shell/app_state.h"

#include <QString>
#include <array>
#include <cstdint>

inline const QString kStateCodesFileName = QStringLiteral("StateCodes.txt");

struct StateCodeRow {
    QString state; // two-letter abbreviation; "" ends the table
    QString codes; // its codes separated by commas: "05,55,75,92,A0,A1,B2,B4"
};

constexpr int kStateCodeRows = 60;
constexpr int kMaxStateCodeFileRows = kStateCodeRows - 1;

extern std::array<StateCodeRow, kStateCodeRows> gStateCodes;

// Fills gStateCodes from "StateCodes.txt" in the folder, or from the built-in list when
// there is no such file. Records whose state is not two characters long are skipped; a
// record with an empty state ends the file; past 59 records the user is told and the rest
// is ignored. Rows not filled are cleared, so the table always reflects one source.
void LoadStateCodes(const QString& programFolder = ProgramFolder());

// 2 when the two-character code is one of the state's codes; 0 when it belongs to another
// state, whose abbreviation is then written into state; 1 when the code is not two
// characters long or no state has it.
int16_t LookupStateCode(QString& state, const QString& code);
