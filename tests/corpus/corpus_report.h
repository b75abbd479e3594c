#pragma once
// The results corpus: a report made from a seed the way users fill reports and the way they
// go wrong, and everything the program makes of it, as lines of text.
//
// MakeCorpusReport builds the report through New and the program's own site and sub-line
// operations, then fills it by SQL: 0 to 30 consolidated sites, sub-lines of worksheet A,
// rows of and A-2-1 whose line references name lines of A, sub-lines, totals and
// lines A lacks, and cells of every worksheet with Null, 0, negatives, whole and half
// cents, amounts of 1e9 to 1e13, pairs that cancel, and texts with accented letters,
// quotes, line breaks or at their column's full length.
//
// CorpusResults reopens the report, calculates it and runs the edit checks twice as the
// menu's Calculate does, writes the ECR records and prints every worksheet into one print
// file. Its lines, in order: every message box shown ("box"), the opening ("open"), the
// calculation and both edit-check levels ("calc"), every table of the report after the
// checks with each cell's storage type and exact value ("table" then one "row" a row), the
// ECR records ("ecr") and the print lines ("print"). Tabs, line ends and backslashes in a
// value are written as \t, \r, \n and \\.

#include <QString>
#include <QStringList>

// The report of the seed, made in folder; returns its path. The report is left open.
QString MakeCorpusReport(quint64 seed, const QString& folder);

// Reopens the report at path and returns what the program makes of it (see above).
QStringList CorpusResults(const QString& path);

// The stored form of a corpus file: the lines, compressed.
QByteArray PackCorpusLines(const QStringList& lines);
QStringList UnpackCorpusLines(const QByteArray& packed);
