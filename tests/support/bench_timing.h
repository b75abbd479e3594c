#pragma once
// Timing of the benchmarks: each step is timed in every run and printed once at the end,
// median, fastest and slowest of the runs, beside the step's name. Every timed step is
// checked for what it must have done (Require): a step refused or doing nothing ends the
// benchmark with a failure instead of a figure.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Ends the benchmark (exit status 1) unless the step timed did what it must: no figure is
// printed for work that was not done.
inline void Require(bool done, const QString& what) {
    if (done)
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "benchmark step failed: %s\n", qPrintable(what));
    std::exit(1);
}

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

// What a calculation must have done: every run leaves its table as the first run left it
// (on the benchmarks' reports some have nothing to change), and a check that only reads
// (changes = false) leaves it as it found it. The table's rows are read as text.
class CalculationCheck {
public:
    CalculationCheck(QString name, std::function<QString()> tableText, bool changes = true)
        : name_(std::move(name)), tableText_(std::move(tableText)), before_(tableText_()),
          changes_(changes) {}
    // Called after each run of the calculation.
    void Check() {
        const QString now = tableText_();
        if (!changes_) {
            Require(now == before_, name_ + QStringLiteral(": the table changed"));
        } else if (first_.isNull()) {
            first_ = now;
        } else {
            Require(now == first_, name_ + QStringLiteral(": a later run changed the table"));
        }
    }

private:
    QString name_;
    std::function<QString()> tableText_;
    QString before_;
    bool changes_;
    QString first_;
};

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
