/*
 * Chains the framework's opening to ShowAndActivate, with a null check between them that turns a
 * missing window into a test failure and nullptr.
 */
#include "tests/support/worksheet_window_open.h"

#include "tests/support/window_test_helper.h"

#include <gtest/gtest.h>

namespace wintest {

WorksheetWindow* OpenActiveWorksheetWindow(const char* mode, const char* code) {
    WorksheetWindow* window = OpenWorksheetWindow(mode, code);
    if (!window) {
        ADD_FAILURE() << "no " << mode << " window of worksheet " << code;
        return nullptr;
    }
    return ShowAndActivate(window) ? window : nullptr;
}

} // namespace wintest
