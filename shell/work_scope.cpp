#include "shell/work_scope.h"

#include "platform/ui_services.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct RunningWork {
    int spin;                  // the event spin depth it began in
    const QObject* boxAtStart; // the box or dialog on top when it began
    int starts;                // how many starts it runs inside, itself included
};

std::vector<RunningWork> gRunning;
int gHighWater = 0;

WorkWindowProbe& Probe() {
    static WorkWindowProbe probe;
    return probe;
}

const QObject* BoxOnTop() {
    return Probe().boxOnTop ? Probe().boxOnTop() : nullptr;
}

// Started by an event from a box or dialog that the surrounding work opened and waits on.
bool FromBoxOfWork(const RunningWork& around, const QObject* box, const QObject* owner) {
    return box && box != around.boxAtStart && Probe().inBoxOnTop && Probe().inBoxOnTop(owner);
}

} // namespace

bool IsWorkRunning() {
    return !gRunning.empty();
}

WorkScope::WorkScope(const QObject* owner) {
    const int spin = EventSpinDepth();
    const QObject* box = BoxOnTop();
    int starts = 1;
    if (!gRunning.empty()) {
        const RunningWork& around = gRunning.back();
        starts = around.starts;
        if (spin > around.spin && !FromBoxOfWork(around, box, owner))
            ++starts;
    }
    gRunning.push_back({spin, box, starts});
    gHighWater = std::max(gHighWater, starts);
}

WorkScope::~WorkScope() {
    gRunning.pop_back();
    if (gRunning.empty() && Probe().allWorkEnded)
        Probe().allWorkEnded();
}

int CommandNestingHighWater() {
    return gHighWater;
}

void ResetCommandNestingHighWater() {
    gHighWater = 0;
}

WorkWindowProbe SetWorkWindowProbe(WorkWindowProbe probe) {
    return std::exchange(Probe(), std::move(probe));
}
