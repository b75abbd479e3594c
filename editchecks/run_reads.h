#pragma once
// What several steps of one edit-check run read alike, read once a run: the directory's
// worksheet tables, its site reports, whether a table exists, and the column a table's rows
// are read in order of. The run changes no table of the report but Error (it may add an
// index), so what was read holds to its end. A read that fails is not kept: the next step
// that asks reads again and meets the failure itself.

#include "editchecks/edit_check_reading.h"
#include "editchecks/s1_edit_support.h"

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/field_value.h"

#include <QList>
#include <QString>
#include <functional>
#include <map>

class EditCheckRun;

// ListedWorksheetTables(levelLimit), once a run.
const QList<ListedWorksheet>& RunWorksheetTables(EditCheckRun& run, int levelLimit);
// ListedSiteReportTables(), once a run.
const QList<SiteReport>& RunSiteReportTables(EditCheckRun& run);
// Whether the report has the table (any case), once a run for each table.
bool RunTableExists(EditCheckRun& run, const QString& table);
// The order column of a table, found by `find` the first time it is asked for.
QString RunOrderColumn(EditCheckRun& run, const QString& item,
                       const std::function<QString()>& find);
// A column of a worksheet's line (ReadWorksheetLine), once a run for each; the S-1 cross-checks
// read the same lines for every site.
FieldValue RunLineField(EditCheckRun& run, const QString& table, const QString& worksheet,
                        Currency line, const QString& column);
// A column's amounts (Null as 0) by line, for the lines from `from` up to, not including,
// `to`; once a run for each.
std::map<Currency, double> RunColumnByLine(EditCheckRun& run, const QString& table,
                                           const QString& column, int from, int to);
// The rows of a worksheet table as the numeric-width step read them (every column, in the
// order of the table's order column), kept for the negative-amounts step; null when they
// were not read.
void KeepTableRows(EditCheckRun& run, const QString& item, Recordset rows);
Recordset* KeptTableRows(EditCheckRun& run, const QString& item);
