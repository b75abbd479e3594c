#pragma once
// The worksheet window steps of the family benchmarks.

#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "tests/support/bench_tables.h"
#include "tests/support/bench_timing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLatin1String>
#include <QWidget>
#include <functional>
#include <span>

namespace bench {

// Opens the window of code in mode, timed with its painting under `name`; the window must be
// open and shown afterwards.
inline void TimeOpen(StepTimes& times, const QString& name, const QString& mode,
                     const QString& code) {
    times.Time(name, Painted([&] { OpenWorksheetForm(mode, code); }));
    const QWidget* window = FindWorksheetForm(mode, code);
    Require(window && window->isVisible(), name + QStringLiteral(": no window shown"));
}

// Opens the view and then the edit window of each item code, each timed with its painting.
inline void TimeOpening(StepTimes& times, std::span<const char* const> codes) {
    for (const char* code : codes)
        for (const char* mode : {"view", "edit"})
            TimeOpen(times,
                     QStringLiteral("open %1 %2").arg(QLatin1String(mode), QLatin1String(code)),
                     QLatin1String(mode), QLatin1String(code));
}

// Times the step under `name`; the table must have `change` rows more (or fewer) afterwards.
inline void TimeRowChange(StepTimes& times, const QString& name, const QString& table, int change,
                          const std::function<void()>& step) {
    const int before = RowCount(table);
    times.Time(name, Painted(step));
    const int after = RowCount(table);
    Require(after == before + change,
            QStringLiteral("%1: %2 rows before, %3 after").arg(name).arg(before).arg(after));
}

// The number of loaded windows must be `count` after a step that keeps them all open.
inline void RequireLoaded(qsizetype count, const QString& step) {
    Require(LoadedWindows().size() == count, QStringLiteral("%1: %2 windows loaded, %3 expected")
                                                 .arg(step)
                                                 .arg(LoadedWindows().size())
                                                 .arg(count));
}

// Unloads every window but the main window.
inline void DeleteWindowsBut(const QWidget& main) {
    for (QWidget* window : LoadedWindows())
        if (window != &main)
            delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace bench
