// What the user types into any grid is work (shell/work_scope.h): an entry, with the boxes
// and event spins of its checks and handlers, and a row's write. Nothing else starts inside
// it, and what it writes stays in its transaction.

#include "platform/grid/grid_model.h"
#include "shell/work_scope.h"

#include <QCoreApplication>

namespace {

void InstallGridEntryWork() {
    SetGridEntryRunner([](const QObject* grid, const std::function<void()>& entry) {
        const WorkScope work(grid);
        entry();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallGridEntryWork)
