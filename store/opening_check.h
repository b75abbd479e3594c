#pragma once
// The consistency check on opening. A report file is an SQLite file that any stock tool can
// change, and the upgrade on opening (VerifyCRF) relies on what the program itself writes:
// one directory row per table, one row per line number, numeric line numbers. Before the
// upgrade writes anything the report is checked. A damage that can be mended without losing
// an entry is mended in the opening transaction and noted for the user; any other refuses
// the file (OpeningRefusal) with a sentence naming what is wrong and what to do, and the
// transaction leaves every byte as it was.
//
// The worksheet families add the checks of their own tables at start-up, as they add their
// upgrade steps.

#include "platform/currency.h"
#include "store/opening_refusal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A family's check: refuses by throwing OpeningRefusal, or mends and adds one note per mend.
using OpeningCheck = std::function<void(QStringList& mended)>;
// Fills in a family's check: "ConsolidatedSites", "S3p1VisitLines" or "A1", run in that
// order after the directory and line-number checks (std::invalid_argument for another name).
void SetOpeningCheck(const QString& name, OpeningCheck check);

// Checks the open report (gDB) inside the caller's transaction: the Worksheets directory
// (a worksheet listed twice is listed once; a worksheet table the directory lacks is
// listed; a worksheet's level that the program does not write is set to its own), the line
// numbers of every worksheet table (present, whole ten-thousandths, not negative, each
// once), then the families' checks. Returns the notes of what was mended; adds to wider the
// numbers wider than their filed fields (opening_field_check.h), which open as they are.
QStringList CheckReportOnOpening(QStringList& wider);

// Checks the definitions of the program's tables in the open report (gDB), inside the
// caller's transaction and before any statement changes a table: a table without row numbers,
// a generated column, a CHECK rule or a UNIQUE or PRIMARY KEY constraint the program does not make
// refuses the file; an index the program does not make is dropped. Returns the notes of what was
// mended.
QStringList CheckTableDefinitions();
// Whether the program reads or writes a table of this name (in any letter case).
bool IsProgramsTable(const QString& name);

// The one message telling what opening mended; "" when nothing was.
QString MendedMessage(const QStringList& mended);

// ---- The file against the program's own tables ---------------------------------------------
// Every table the program reads (each worksheet table, the site reports, Worksheets, Master
// and HeaderLines) has every column its maker gives it, of the same kind (text or number);
// no number cell holds text or an infinity, no text is longer than its column, no cell holds
// what its filed field cannot carry (shell/form_fields.h); and each worksheet has its standard
// lines. The columns come
// from the makers' own definitions (WorksheetRoutines::columns), the lines from the forms.

// Columns the upgrade on opening adds to an older table: SetColumnsAddedByUpgrade,
// opening_value_check.h.
// The check of each worksheet's lines against its form after the upgrade:
// CheckLinesAfterUpgrade, opening_line_check.h.

class Database;
// The refusal of a file where a view stands in the place of a table the program keeps (a
// view would keep the table from being read or made again); "" when there is none. Reads
// only.
QString ViewInPlaceOfTable(Database& db);
