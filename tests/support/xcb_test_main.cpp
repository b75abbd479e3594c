// Test main for window tests on a real display: the xcb platform on an X server of the
// test's own. Unless CORVALE_TEST_DISPLAY names a display to use, it starts Xvfb on a free
// display number (Xvfb -displayfd picks it, so tests can run in parallel, each with its
// own server) and stops it at the end. Listing the tests needs no display.
//
// --screen=WxH (or CORVALE_TEST_SCREEN) gives the server's screen size ("1366x768";
// 1280x1024 when unset). --window-manager=openbox (or CORVALE_TEST_WM=openbox) runs the test
// under that window manager, started on the test's server once it is up, as a user's desktop
// would (decorating, placing and closing windows); the test starts only when the manager has
// taken the screen. An argument wins over the variable, and the main sets the variable from
// it, so that a test can ask which it runs under. The main says on its error output which
// screen and manager it runs, so that a test's log shows it.

#include "tests/support/hang_bound.h"
#include "tests/support/window_manager_ready.h"

#include <QApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

bool ListingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}

std::string EnvText(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Takes the main's own arguments (--window-manager=NAME, --screen=WxH) out of argv into the
// variables the rest of the main and the tests read.
void TakeOwnArguments(int& argc, char** argv) {
    static const std::pair<const char*, const char*> kOwn[] = {
        {"--window-manager=", "CORVALE_TEST_WM"}, {"--screen=", "CORVALE_TEST_SCREEN"}};
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        bool own = false;
        for (const auto& [prefix, variable] : kOwn) {
            const size_t length = std::strlen(prefix);
            if (std::strncmp(argv[i], prefix, length) == 0) {
                setenv(variable, argv[i] + length, 1);
                own = true;
            }
        }
        if (!own)
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

// Runs a program with its output silenced; it ends when the test does, even on a crash.
pid_t Spawn(const std::function<void()>& exec) {
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
    }
    exec();
    _exit(127);
}

void Stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// Starts the window manager on the display and waits (bounded) until it holds the screen and
// maps windows (tests/support/window_manager_ready.h); its pid, or -1.
pid_t StartWindowManager(const std::string& name, const std::string& display) {
    if (name != "openbox")
        return -1;
    const pid_t pid = Spawn([&] {
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    });
    if (pid < 0)
        return -1;
    for (int waited = 0; waited < testsupport::kHangBoundMs; waited += 25) {
        if (testsupport::WindowManagerRunning(display)) {
            if (testsupport::WindowManagerMapsAWindow(display))
                return pid;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return -1;
        usleep(25000);
    }
    Stop(pid);
    return -1;
}

// Starts Xvfb and returns its pid with the display number, or -1.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const std::string screen = EnvText("CORVALE_TEST_SCREEN", "1280x1024") + "x24";
    const pid_t pid = Spawn([&] {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    });
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    std::string number;
    struct pollfd p {
        fds[0], POLLIN, 0
    };
    // Xvfb writes the display number and a line end once it accepts connections.
    while (number.find('\n') == std::string::npos && poll(&p, 1, testsupport::kHangBoundMs) > 0) {
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        Stop(pid);
        return -1;
    }
    number.erase(number.find('\n'));
    display = ":" + number;
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    TakeOwnArguments(argc, argv);
    if (ListingOnly(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    pid_t server = -1;
    std::string display;
    if (const char* given = std::getenv("CORVALE_TEST_DISPLAY"); given && *given) {
        display = given;
    } else {
        server = StartXvfb(display);
        if (server < 0) {
            std::fprintf(stderr,
                         "xcb window tests: Xvfb did not start or did not accept connections "
                         "within %d s (package xvfb)\n",
                         testsupport::kHangBoundSeconds);
            return 1;
        }
    }
    pid_t windowManager = -1;
    // A display of one's own (CORVALE_TEST_DISPLAY) keeps the window manager it has.
    if (const std::string wm = EnvText("CORVALE_TEST_WM", ""); !wm.empty() && server > 0) {
        windowManager = StartWindowManager(wm, display);
        if (windowManager < 0) {
            std::fprintf(stderr, "xcb window tests: could not start the window manager %s\n",
                         wm.c_str());
            Stop(server);
            return 1;
        }
    }
    std::fprintf(stderr, "xcb window tests: display %s, screen %s, %s\n", display.c_str(),
                 server > 0 ? EnvText("CORVALE_TEST_SCREEN", "1280x1024").c_str() : "its own",
                 windowManager > 0 ? ("window manager " + EnvText("CORVALE_TEST_WM", "")).c_str()
                                   : "no window manager started");
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    int result = 1;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    Stop(windowManager);
    Stop(server);
    return result;
}
