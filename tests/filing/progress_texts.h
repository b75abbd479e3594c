#pragma once
// Collects the texts shown on the progress line while it lives.

#include "shell/progress_line.h"

#include <QStringList>

class ProgressTexts {
public:
    ProgressTexts()
        : previous_(
              SetProgressLineHooks({[this](const QString& text) { texts.append(text); }, [] {}})) {}
    ~ProgressTexts() { SetProgressLineHooks(previous_); }
    ProgressTexts(const ProgressTexts&) = delete;
    ProgressTexts& operator=(const ProgressTexts&) = delete;
    QStringList texts;

private:
    ProgressLineHooks previous_;
};
