// wait_for_window_manager [DISPLAY]: waits, within the tests' hang bound, until a window
// manager holds the display ($DISPLAY when none is given) and maps windows; exit status 0
// once it does, 1 when it does not. For the tests written as scripts.

#include "tests/support/hang_bound.h"
#include "tests/support/window_manager_ready.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* given = argc > 1 ? argv[1] : std::getenv("DISPLAY");
    const std::string display = given ? given : "";
    for (int waited = 0; waited < testsupport::kHangBoundMs; waited += 25) {
        if (testsupport::WindowManagerRunning(display)) {
            if (testsupport::WindowManagerMapsAWindow(display))
                return 0;
            break;
        }
        usleep(25000);
    }
    std::fprintf(stderr, "no window manager maps windows on %s within %d s\n", display.c_str(),
                 testsupport::kHangBoundSeconds);
    return 1;
}
