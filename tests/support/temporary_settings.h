#pragma once
// Keeps the program's settings in a fresh temporary folder for the life of a test, so a
// test neither reads nor changes the user's settings.

#include "platform/settings.h"

#include <QTemporaryDir>

class TemporarySettings {
public:
    TemporarySettings() : previous_(SetSettingsFolder(folder_.path())) {}
    ~TemporarySettings() { SetSettingsFolder(previous_); }
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QString previous_;
};
