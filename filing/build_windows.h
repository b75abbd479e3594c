#pragma once
// What the windows do while an ECR build runs: the main window's four top menus "&Report
// File", "&Edit", "&View" and "&Help" go off with their items' shortcuts, and every other
// loaded window is disabled, so that no command or edit reaches the open report file
// between the two filing files. The engine links no widgets: the main window installs the
// handler.

#include <functional>

using EcrBuildWindowsHandler = std::function<void(bool building)>;
// Installs the handler; returns the previous one. With none installed nothing happens.
EcrBuildWindowsHandler SetEcrBuildWindowsHandler(EcrBuildWindowsHandler handler);

// Locks the windows while it lives.
class EcrBuildWindowsLock {
public:
    EcrBuildWindowsLock();
    ~EcrBuildWindowsLock() { Release(); }
    EcrBuildWindowsLock(const EcrBuildWindowsLock&) = delete;
    EcrBuildWindowsLock& operator=(const EcrBuildWindowsLock&) = delete;
    // Early release; later calls do nothing.
    void Release();

private:
    bool locked_ = true;
};
