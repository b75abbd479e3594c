#pragma once
// What the rules of worksheet S-1 (both Parts) and its cross-checks share: how an answer,
// a whole number, a CCN and a date are read from a cell, the period gates, and the site
// report tables named by the Worksheets directory.

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/field_value.h"
#include "store/upgrade_driver.h"

#include <QList>
#include <QString>
#include <optional>

class EditCheckRun;

// A row's column n (Col_n): its value, its trimmed text, blank or not, its number.
FieldValue ColumnValue(const Recordset& row, int column);
QString ColumnText(const Recordset& row, int column);
bool IsBlankColumn(const Recordset& row, int column);
double ColumnNumber(const Recordset& row, int column);
// The row's line as messages write it.
QString RowLineText(const Recordset& row);
// A finding after the section heading.
void AddHeadedFinding(EditCheckRun& run, const QString& code, const QString& text);

// The first character of the trimmed text, upper-cased; "" for a blank cell.
QString AnswerOf(const FieldValue& value);
// NzNumber rounded to the nearest whole number, a half to the even one. Any size: a value
// beyond a small integer is simply another number the rules do not accept.
double WholeNumberOf(const FieldValue& value);
// The trimmed text reads as a number.
bool ReadsAsNumber(const FieldValue& value);
// The date a valid report date stands for; nothing when the cell is no valid report date.
std::optional<double> ValidReportDateOf(const FieldValue& value);
// The date the trimmed text reads as, whatever its year; nothing when it reads as none.
std::optional<double> DateTextOf(const FieldValue& value);
// A date as messages write it: 06/30/2024.
QString MessageDateText(double date);

// A CCN as the rules read it: "-" removed, trimmed, upper-cased and, when not blank,
// rewritten as its first two characters, "-" and the rest (even when not six long).
QString RuleCCN(const FieldValue& value);

// CheckCBSA, except that an urban CBSA cannot be looked up while the CBSA list is not
// loaded: the message then says so rather than calling the county not approved.
QString CheckCBSAForEdits(const QString& cbsa, const QString& state, const QString& county,
                          const QString& designation);

// A site report listed in the Worksheets directory.
struct SiteReport {
    QString item;  // S1p2rNN
    QString title; // its ItemName
    int number;    // NN
};
// The directory rows "S1p2r" followed by two digits, by item code. Any other "S1p2r" row
// is passed over: it names no table the rules may read.
QList<SiteReport> ListedSiteReportTables();
// The report number of a site line 14.01 to 14.99: 0 to 98.
int SiteReportOfLine(const Currency& line);

// The rows of a worksheet table (a known item code) that meet the condition, whose "?"
// stand for the whole line numbers given, in order. Line numbers are bound as the
// Currency values the LineNum column holds.
Recordset ReadLinesWhere(const QString& table, const QString& condition,
                         const QList<int>& wholeLines,
                         const QString& order = QStringLiteral("ORDER BY LineNum"));
// "LineNum IN (?, ?, ...)" for n lines.
QString LineNumIn(qsizetype n);

// The type of organization (S-1 Part I line 15, a report's line 4): column 1 "1", "2" or
// "3", and column 2 the sub-type letters A to D exactly when column 1 is 1 or 3. lettersText
// names what column 2 must have ("an A, B, C or D").
void CheckOrganizationType(EditCheckRun& run, const Recordset& row, const QString& code, int line,
                           const QString& lettersText);
// Owned (1, no rent), leased (2, a rent above zero) or, from a period end of 2017-12-31,
// space at no cost (3, no rent): S-1 Part I line 27, a report's line 15.
bool IsAcceptedOwnership(const Recordset& row);
// The choices the ownership messages list for the period.
QString OwnershipChoices();
// A grant dated after the period end: the "KSI" text after the heading.
QString GrantAfterPeriodText(const Recordset& row);
