/*
 * Keeps one program-wide runner; installing another swaps it and hands the old one back, so a
 * caller can restore it.
 */
#include "shell/edit_check_hooks.h"

#include <utility>

namespace {

EditCheckRunner& CalculateEditChecks() {
    static EditCheckRunner runner;
    return runner;
}

} // namespace

EditCheckRunner SetCalculateEditCheckRunner(EditCheckRunner runner) {
    return std::exchange(CalculateEditChecks(), std::move(runner));
}

const EditCheckRunner& CalculateEditCheckRunner() {
    return CalculateEditChecks();
}
