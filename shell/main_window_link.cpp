/*
 * Holds a plain pointer to the registered main window without owning it.
 */
#include "shell/main_window_link.h"

namespace {

MainWindowLink* gMainWindow = nullptr;

} // namespace

MainWindowLink* MainWindow() {
    return gMainWindow;
}

void SetMainWindow(MainWindowLink* main) {
    gMainWindow = main;
}
