#include "regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ecrseal {
namespace {

const char* NotRegularReason(const struct stat& status) {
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
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = NotRegularReason(status);
        close(descriptor);
        return -1;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

} // namespace ecrseal
