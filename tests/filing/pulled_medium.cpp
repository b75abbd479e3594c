// The calls are the C library's, taken over in the test program, which the program's library
// calls through: each goes to the library's own unless the medium is pulled.
#include "tests/filing/pulled_medium.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

struct Counting {
    int nth = 0; // 0: no medium is pulled
    int calls = 0;
};

Counting& State() {
    static Counting state;
    return state;
}

// Whether this call fails; errno is set then.
bool Fails() {
    Counting& state = State();
    if (state.nth == 0 || ++state.calls < state.nth)
        return false;
    errno = EIO;
    return true;
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    return Fails() ? -1 : next(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto next = Next<int (*)(const char*)>("unlink");
    return Fails() ? -1 : next(path);
}

extern "C" int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    return Fails() ? -1 : next(fd);
}

PulledMedium::PulledMedium(int nth) {
    State() = {nth, 0};
}

PulledMedium::~PulledMedium() {
    State() = {};
}

bool PulledMedium::pulled() const {
    return State().calls >= State().nth;
}
