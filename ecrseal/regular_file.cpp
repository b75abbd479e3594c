#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ecrseal {
namespace {

// errno is left as the system would give it for a folder, 0 for anything else: there is no
// system error for it.
const char* NotRegularReason(const struct stat& status) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : 0;
    return S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
}

} // namespace

int OpenRegularFile(const char* path, int flags, const char*& reason) {
    struct stat status;
    // Looked at before the open, since opening a device may already act on it ...
    if (stat(path, &status) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = NotRegularReason(status);
        return -1;
    }
    const int descriptor = open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    // ... and again after it, in case the name was given to something else meanwhile.
    const bool statFailed = fstat(descriptor, &status) != 0;
    if (statFailed || !S_ISREG(status.st_mode)) {
        reason = statFailed ? std::strerror(errno) : NotRegularReason(status);
        const int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    // Flags that could not be read must not be written back: every settable flag would be
    // set, O_DIRECT among them, which refuses the appending's writes.
    const int openFlags = fcntl(descriptor, F_GETFL);
    if (openFlags < 0 || fcntl(descriptor, F_SETFL, openFlags & ~O_NONBLOCK) != 0) {
        reason = std::strerror(errno);
        const int error = errno;
        close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

} // namespace ecrseal
