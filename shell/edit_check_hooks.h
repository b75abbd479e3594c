#pragma once
// The edit checks Calculate runs after the calculation, installed by the window that shows
// their results; the main window's Calculate command asks for them here.

#include <functional>

// Runs the edit checks and returns their level (0 nothing found, 2 potential errors only,
// 3 at least one non-fatal error).
using EditCheckRunner = std::function<int()>;
// Until one is installed Calculate leaves the build menu off. Returns the previous one.
EditCheckRunner SetCalculateEditCheckRunner(EditCheckRunner runner);
// The one installed; empty while none is.
const EditCheckRunner& CalculateEditCheckRunner();
