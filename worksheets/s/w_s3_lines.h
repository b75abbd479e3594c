#pragma once
// The default lines of the S-3 tables for the period end gFYEnd, and the consolidated sites
// S-1 Part I lists, which S-3 Part I has its visit sub-lines for.

#include "platform/currency.h"

#include <QList>
#include <QString>

struct S3Line {
    Currency line;
    QString description;
};

// Line number from its whole part and hundredths: S3LineNumber(9, 10) is 9.10.
Currency S3LineNumber(int whole, int hundredths = 0);

// In insertion order; the lines of 2024 only when the period ends on or after 2024-01-01.
QList<S3Line> DefaultLinesS3p1(); // without the site sub-lines
QList<S3Line> DefaultLinesS3p2();
QList<S3Line> DefaultLinesS3p3();

// A site line of S-1 Part I (14.01 to 14.99) and its CCN, trimmed ("" for Null).
struct S3p1Site {
    Currency line;
    QString ccn;
};
// The site lines of S1p1 in line order; none when the report has no table S1p1.
QList<S3p1Site> ConsolidatedSitesOfS1p1();
