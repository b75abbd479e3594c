#include "platform/db/file_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

FileLock::FileLock(QString lockFile) : path_(std::move(lockFile)) {
    const QByteArray name = QFile::encodeName(path_);
    // The lock holds only while the lock file is still the one under its name: a file its
    // holder removed meanwhile does not count, and the name is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            state_ = busy ? State::HeldElsewhere : State::Unavailable;
            return;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            fd_ = fd;
            state_ = State::Held;
            return;
        }
        ::close(fd);
    }
    state_ = State::HeldElsewhere;
}

FileLock::~FileLock() {
    if (fd_ < 0)
        return;
    QFile::remove(path_);
    ::close(fd_);
}
