#pragma once
// What the S-1 Part I windows show for the current cell: the headings of the line, the
// cells that may be typed into, the cell with a pick-list button and the Add and Delete
// buttons. The windows apply the result to their grid; nothing here touches a widget.
//
// Grid columns: 0 LineNum, 1 Description, 2 to 6 Col_1 to Col_5.

#include "platform/currency.h"

#include <QList>
#include <QString>
#include <optional>

struct S1p1Heading {
    int gridColumn;
    QString number;
    QString caption;
};

struct S1p1CellContext {
    Currency line;
    int gridColumn = 2; // the current column
    QString rowAnswer;  // grid column 2 of the current row, saved or not
    bool currentCellEmpty = true;
};

struct S1p1Layout {
    QList<S1p1Heading> headings; // grid columns 1 to 6 that carry a heading
    QList<int> unlockedColumns;  // edit window only
    bool buttonOnCurrentCell = false;
    bool addEnabled = false;
    bool deleteEnabled = false;
};

// Headings Part I and Part II share: the street and the city lines of an address, and the
// grant lines.
QList<S1p1Heading> S1StreetHeadings();
QList<S1p1Heading> S1CityHeadings();
QList<S1p1Heading> S1GrantHeadings();

// The edit window: reads the stored answers of the governing lines (5, 9, 13, 16, 19).
S1p1Layout EditLayoutS1p1(const S1p1CellContext& context);
// The view window: nothing unlocked, line 14 with the site headings.
S1p1Layout ViewLayoutS1p1(const Currency& line, int gridColumn);

// Line 3's state cell, when it does not hold two characters, takes the state of the
// report's CCN (S1p1 line 1), or "" when no state has its code. Nothing when it stays.
std::optional<QString> StateFillForLine3(const QString& stateCell);

// Lines 1 and 4, columns 1 and 2: the report's identity, changed only through the identity
// window.
bool IsIdentityCell(const Currency& line, int gridColumn);
// A period starting before 2014-10-01 (line 4) asks the "Caution" question first; true
// when the user cancelled it, so the identity window is not opened.
bool IdentityChangeCancelled();
