/*
 * Holds the one open report connection and tells the registered listeners when it closes or is
 * replaced. Replacing runs through TakeOpenReport, so the old connection is announced and
 * destroyed before the new one is installed and announced. gDB follows the owner, except while a
 * ScratchReport points it elsewhere.
 */
#include "platform/db/open_report.h"

#include "platform/db/database.h"

#include <algorithm>
#include <vector>

namespace {

struct Owner {
    std::unique_ptr<Database> db;
    std::vector<OpenReportListener*> listeners;
};

Owner& TheOwner() {
    // Built at first use, so even a static listener can register.
    static Owner owner;
    return owner;
}

// A listener may go (its window closed) while the others are told.
template <typename Tell> void TellListeners(Tell tell) {
    // The copy keeps the loop valid when a listener registers or leaves during a call; newcomers
    // are not told this round.
    const std::vector<OpenReportListener*> listeners = TheOwner().listeners;
    for (OpenReportListener* listener : listeners) {
        const auto& now = TheOwner().listeners;
        if (std::find(now.begin(), now.end(), listener) != now.end())
            tell(*listener);
    }
}

} // namespace

Database* gDB = nullptr;

OpenReportListener::OpenReportListener() {
    TheOwner().listeners.push_back(this);
}

OpenReportListener::~OpenReportListener() {
    auto& listeners = TheOwner().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

Database* OpenReportDatabase() {
    return TheOwner().db.get();
}

void SetOpenReport(std::unique_ptr<Database> db) {
    TakeOpenReport().reset();
    TheOwner().db = std::move(db);
    gDB = TheOwner().db.get();
    if (Database* opened = TheOwner().db.get())
        TellListeners(
            [opened](OpenReportListener& listener) { listener.OpenReportOpened(*opened); });
}

std::unique_ptr<Database> TakeOpenReport() {
    // Listeners are told while the connection is still open and owned here.
    if (Database* closing = TheOwner().db.get())
        TellListeners(
            [closing](OpenReportListener& listener) { listener.OpenReportClosing(*closing); });
    gDB = nullptr;
    return std::move(TheOwner().db);
}

ScratchReport::ScratchReport(Database& scratch) {
    gDB = &scratch;
}

ScratchReport::~ScratchReport() {
    // Read from the owner, not from a saved pointer, so a report replaced meanwhile is named
    // correctly.
    gDB = TheOwner().db.get();
}
