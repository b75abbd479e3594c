#pragma once
// The worksheet item registry: every worksheet the system knows, its level, print file,
// windows and the orders in which report creation, whole-report printing and the rebuild
// utility walk the worksheets. The worksheet modules fill in their routines at start-up
// (InstallWorksheetModules); an item whose routines are not filled in has none.

#include "platform/db/table_def.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Routines of one item. The S-1 Part II routines receive the table name ("S1p2r07"), the
// others their own item code, which they may ignore.
struct WorksheetRoutines {
    std::function<void(const QString& item)> makeTable;
    std::function<void(const QString& item)> calculate;
    // fileNumber below 1: the routine writes its own print file and prints it;
    // 1 or more: it writes into the caller's open print file.
    std::function<void(int fileNumber, const QString& item)> print;
    // The columns makeTable gives the table for the open report's period (gFYEnd); the
    // upgrade on opening brings an older table to them.
    std::function<TableDef(const QString& item)> columns = nullptr;
};

struct WorksheetItem {
    QString code;       // "S1p2r" stands for the pattern S1p2r00 .. S1p2r99
    int level;          // calculation level; -1 for Sp2, which has no table
    QString printFile;  // own print file name in the report's folder; "" when derived
    QString viewWindow; // window names; "" when there is none
    QString editWindow;
    bool offeredForRebuild;
};

struct WorksheetLookup {
    const WorksheetItem* item = nullptr;
    int siteNumber = -1; // NN of an S-1 Part II table, else -1
    QString code;        // the code looked up ("S1p2r07")
    WorksheetRoutines routines;
    QString title() const;         // GetWorksheetTitle(code)
    QString printFileName() const; // "A.prt", "S1p2r07.prt", ...
};

constexpr int kSystemTableLevel = 999;
constexpr int kWorksheetLevelLimit = 900;

// The whole static table, in the registry's order.
const QList<WorksheetItem>& WorksheetItemTable();

// Exact code, or "S1p2r" and two digits. Nothing else matches.
std::optional<WorksheetLookup> LookupWorksheetItem(const QString& code);

// True for a worksheet item code of a table (every entry but Sp2, the pattern as
// "S1p2r" + two digits) or one of the system tables Worksheets, Log and HeaderLines.
// Table names read from a report file are used as identifiers only when this holds.
bool IsKnownTableName(const QString& name);
bool IsSiteReportCode(const QString& code); // "S1p2r" followed by two digits

// Fills in the routines of one item (the pattern entry under "S1p2r").
void SetWorksheetRoutines(const QString& code, WorksheetRoutines routines);

// The fixed lists. The S-1 Part II tables of a report come from its Worksheets directory
// and are added by the callers where the lists say so.
const QStringList& CreationList();
const QStringList& WholeReportPrintList(); // "S1p2r" marks where the site reports go
const QStringList& RebuildList();          // "S1p2r" marks where the site reports go
