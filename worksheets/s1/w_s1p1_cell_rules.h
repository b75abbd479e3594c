#pragma once
// The checks of a cell typed into the S-1 Part I edit window, run before the grid stores
// it: first the rule of the cell's ECR field format (text width, numbers and rounding),
// then the rule of its line and column (states, ZIP codes, CBSAs, CCNs, dates, ranges,
// sub-types) and the switch of consolidated reporting on line 13. Refusals and warnings are
// shown in their boxes here; the window applies the result to its grid.

#include "platform/currency.h"
#include "platform/field_value.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QString>

struct S1p1CellEntry {
    Currency line;
    int column = 0;        // form column, 1 to 5 (Col_1 to Col_5)
    QString cellText;      // the cell's text as typed
    FieldValue oldValue;   // what the cell held before
    FieldValue rowColumn1; // Col_1 of the same row (line 15's type of FQHC)
    FieldValue rowColumn4; // Col_4 of the same row (a site's requested date)
};

struct S1p1CellResult {
    bool cancel = false;               // refused: the cell keeps oldValue
    QString cellText;                  // what the cell holds when accepted
    bool focusColumn4 = false;         // the cursor goes to the requested date
    bool consolidatedSwitched = false; // line 13's answer changed the sites
    bool clearLine13Cells = false;     // line 13's dates become Null, its count "0"
};

// closeSiteWindows closes the S-3 Part I and S-1 Part II windows before line 13 removes
// the sites.
S1p1CellResult CheckS1p1Cell(const S1p1CellEntry& entry, const CloseWindowsHook& closeSiteWindows);

// The state a site address may carry on line 3: "" when the report's CCN (S1p1 line 1)
// belongs to the state; otherwise the message that says it does not.
QString StateMismatchMessage(const QString& state);
