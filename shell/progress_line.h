#pragma once
// The main window's progress line txtCalcMsg, where long actions say what they are doing.
// The engine links no widgets: the main window installs the hooks at start-up. Without
// them nothing is shown.

#include <QString>
#include <functional>

struct ProgressLineHooks {
    std::function<void(const QString& text)> show; // make the line visible with this text
    std::function<void()> hide;
};
// Installs the hooks; returns the previous ones.
ProgressLineHooks SetProgressLineHooks(ProgressLineHooks hooks);

void ShowProgress(const QString& text);
void HideProgress();
