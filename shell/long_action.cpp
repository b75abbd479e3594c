/*
 * Counts nested guards so that only the outermost one calls the handler, and hides the progress
 * line before reporting the end.
 */
#include "shell/long_action.h"

#include "shell/progress_line.h"

#include <utility>

namespace {
LongActionHandler gHandler;
int gDepth = 0;
} // namespace

bool IsLongActionRunning() {
    return gDepth > 0;
}

LongActionHandler SetLongActionHandler(LongActionHandler handler) {
    // The previous handler is returned so the caller can restore it.
    return std::exchange(gHandler, std::move(handler));
}

LongActionGuard::LongActionGuard() {
    if (gDepth++ == 0 && gHandler)
        gHandler(true);
}

LongActionGuard::~LongActionGuard() {
    if (--gDepth > 0)
        return;
    HideProgress();
    if (gHandler)
        gHandler(false);
}
