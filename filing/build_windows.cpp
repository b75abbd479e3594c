/*
 * Keeps one program-wide handler and calls it with true when a lock is made and with false at its
 * first release, so the two calls pair up.
 */
#include "filing/build_windows.h"

#include <utility>

namespace {
EcrBuildWindowsHandler& Handler() {
    static EcrBuildWindowsHandler handler;
    return handler;
}
} // namespace

EcrBuildWindowsHandler SetEcrBuildWindowsHandler(EcrBuildWindowsHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

EcrBuildWindowsLock::EcrBuildWindowsLock() {
    if (Handler())
        Handler()(true);
}

void EcrBuildWindowsLock::Release() {
    if (!locked_)
        return;
    locked_ = false;
    if (Handler())
        Handler()(false);
}
