// Preloaded into a program (LD_PRELOAD) to give it a file system that refuses locks, as a
// network share without a lock service does: every flock fails with ENOLCK.

#include <cerrno>
#include <sys/file.h>

extern "C" __attribute__((visibility("default"))) int flock(int, int) noexcept {
    errno = ENOLCK;
    return -1;
}
