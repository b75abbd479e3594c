#pragma once
// Busy loops beside a test while it lives, so that the program meets the input as on a
// loaded machine: late, with several keys queued at once. Each is a shell of its own that
// spins until it is killed (by its own process, at the end).

#include <QProcess>
#include <memory>
#include <vector>

namespace wintest {

class BusyLoops {
public:
    explicit BusyLoops(int count = 2);
    ~BusyLoops();
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

} // namespace wintest
