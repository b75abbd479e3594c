#pragma once
// The worksheet window steps of the family benchmarks.

#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "tests/support/bench_timing.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLatin1String>
#include <QWidget>
#include <span>

namespace bench {

// Opens the view and then the edit window of each item code, each timed with its painting.
inline void TimeOpening(StepTimes& times, std::span<const char* const> codes) {
    for (const char* code : codes)
        for (const char* mode : {"view", "edit"})
            times.Time(
                QStringLiteral("open %1 %2").arg(QLatin1String(mode), QLatin1String(code)),
                Painted([&] { OpenWorksheetForm(QLatin1String(mode), QLatin1String(code)); }));
}

// Unloads every window but the main window.
inline void DeleteWindowsBut(const QWidget& main) {
    for (QWidget* window : LoadedWindows())
        if (window != &main)
            delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace bench
