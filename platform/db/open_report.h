#pragma once
// The open report: the one connection to the report file the user works on. It owns the
// Database. Whatever keeps state read through that connection (a grid's data control)
// listens here instead of keeping the connection as its own: it hears when the connection
// is about to close and when one is opened in its place (Save As, ReBuild, the identity
// change), so nothing is left on a connection that is gone.

#include <memory>

class Database;

class OpenReportListener {
public:
    OpenReportListener();
    virtual ~OpenReportListener();
    OpenReportListener(const OpenReportListener&) = delete;
    OpenReportListener& operator=(const OpenReportListener&) = delete;

    // The open connection db is about to close: drop everything read through it.
    virtual void OpenReportClosing(Database& db) = 0;
    // db was opened as the open report (a copy or the same file again, or another report).
    virtual void OpenReportOpened(Database& db) = 0;
};

// The open report's connection; null while none is open. gDB reads the same (it is kept
// by the owner, never set by others), for the code that names it.
Database* OpenReportDatabase();
extern Database* gDB;
// Makes db the open report, closing the one open before (its listeners hear it close
// first), then tells the listeners of db.
void SetOpenReport(std::unique_ptr<Database> db);
// Hands the open connection over, after its listeners heard it close; none is open then.
std::unique_ptr<Database> TakeOpenReport();

// While one lives, gDB names a scratch database (in memory) in place of the open report,
// which stays open and whose listeners hear nothing: code written for gDB, as the table
// makers are, fills the scratch database. gDB names the open report again afterwards.
class ScratchReport {
public:
    explicit ScratchReport(Database& scratch);
    ~ScratchReport();
    ScratchReport(const ScratchReport&) = delete;
    ScratchReport& operator=(const ScratchReport&) = delete;
};
