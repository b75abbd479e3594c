#pragma once
// Timing of the window benchmarks: each step is timed in every run and printed once at the
// end, median, fastest and slowest of the runs, beside the step's name.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

inline double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The step, then the events it left, the windows' repainting among them.
inline std::function<void()> Painted(const std::function<void()>& step) {
    return [step] {
        step();
        QCoreApplication::processEvents();
    };
}

class StepTimes {
public:
    // Times the step and keeps the time under its name; returns the time.
    double Time(const QString& name, const std::function<void()>& step) {
        const double ms = Milliseconds(step);
        Add(name, ms);
        return ms;
    }
    void Add(const QString& name, double ms) {
        for (auto& [known, times] : steps_)
            if (known == name) {
                times.push_back(ms);
                return;
            }
        steps_.push_back({name, {ms}});
    }
    // One line a step, in the order first timed.
    void Print() const {
        std::printf("%-40s %5s %9s %9s %9s\n", "step", "runs", "median", "fastest", "slowest");
        for (auto [name, times] : steps_) {
            std::sort(times.begin(), times.end());
            std::printf("%-40s %5zu %6.1f ms %6.1f ms %6.1f ms\n", qPrintable(name), times.size(),
                        times[times.size() / 2], times.front(), times.back());
        }
    }

private:
    std::vector<std::pair<QString, std::vector<double>>> steps_;
};

} // namespace bench
