/*
 * Spins each loop in its own `sh` process, held from constructor to destructor.
 */
#include "tests/support/busy_loops.h"

namespace wintest {

BusyLoops::BusyLoops(int count) {
    for (int i = 0; i < count; ++i) {
        auto loop = std::make_unique<QProcess>();
        loop->start(QStringLiteral("sh"),
                    {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        loops_.push_back(std::move(loop));
    }
}

BusyLoops::~BusyLoops() {
    for (const auto& loop : loops_) {
        loop->kill();
        // kill() only asks for the end; waiting lets it come first.
        loop->waitForFinished();
    }
}

} // namespace wintest
