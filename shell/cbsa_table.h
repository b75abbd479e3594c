#pragma once
// The CBSA table: every county the program knows, with its core-based statistical area
// code and rural or urban status, read once at start-up from "CBSAs 2019RU.csv" in the
// program's folder. The S-1 windows and the edit checks verify a site's CBSA against it.

#include "platform/field_value.h"
#include "shell/app_state.h"

#include <QList>
#include <QString>
#include <cstdint>

inline const QString kCBSAFileName = QStringLiteral("CBSAs 2019RU.csv");

struct CBSARecord {
    QString StateAbbr;      // 2 characters, upper case
    QString CountyName;     // upper case, cut or blank-padded to exactly 36 characters
    int32_t CBSACode = 0;   // the five-digit code
    QString RuralUrbanFlag; // "U" or "R": the first character of the field as read
};

constexpr int kCountyNameWidth = 36;

// The records read, in file order; empty when the data file was missing.
extern QList<CBSARecord> gCBSA;

// Fills gCBSA from the data file in the folder, unless it already holds records. A missing
// file is reported in a message box and leaves the table empty; lines whose code field is
// not a number (the heading) are left out.
void LoadCBSATable(const QString& programFolder = ProgramFolder());

// Checks a site's CBSA code, state, county and rural/urban flag. All four are normalised and
// written back (code trimmed, state and county upper-cased and trimmed, flag cut to its
// upper-cased first character). A rural code must end in a code of the site's state; an
// urban one must be the code the table gives the county, and is replaced by that number
// whenever the county is found. Returns "" when accepted, else the message for the user.
QString CheckCBSA(FieldValue& cbsa, FieldValue& state, FieldValue& county, FieldValue& ruralUrban);
