// Preloaded into a program (LD_PRELOAD) to give it a folder that refuses files a second name.
// CORVALE_LINKS_REFUSED=all: every link fails with EPERM, as on a file system without links.
// CORVALE_LINKS_REFUSED=<inode>: only a link to the file of that inode fails, as protected hard
// links refuse one to another user's file (which root, whom the rule does not bind, may not
// otherwise meet).

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#define EXPORTED __attribute__((visibility("default")))

static int Refused(int folder, const char* from, int flags) {
    const char* refused = getenv("CORVALE_LINKS_REFUSED");
    if (refused == NULL)
        return 0;
    if (strcmp(refused, "all") == 0)
        return 1;
    struct stat file;
    return fstatat(folder, from, &file, flags & AT_SYMLINK_FOLLOW ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
           (unsigned long long)file.st_ino == strtoull(refused, NULL, 10);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

EXPORTED int link(const char* from, const char* to) {
    if (Refused(AT_FDCWD, from, 0)) {
        errno = EPERM;
        return -1;
    }
    return NEXT(link)(from, to);
}

EXPORTED int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    if (Refused(fromFolder, from, flags)) {
        errno = EPERM;
        return -1;
    }
    return NEXT(linkat)(fromFolder, from, toFolder, to, flags);
}
