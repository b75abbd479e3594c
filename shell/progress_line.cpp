#include "shell/progress_line.h"

#include <utility>

namespace {
ProgressLineHooks gHooks;
}

ProgressLineHooks SetProgressLineHooks(ProgressLineHooks hooks) {
    return std::exchange(gHooks, std::move(hooks));
}

void ShowProgress(const QString& text) {
    if (gHooks.show)
        gHooks.show(text);
}

void HideProgress() {
    if (gHooks.hide)
        gHooks.hide();
}
