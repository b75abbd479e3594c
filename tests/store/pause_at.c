// Preloaded into a program (LD_PRELOAD) to hold it at chosen calls until the test lets it go,
// so that another copy acts at that very point. CORVALE_PAUSE_AT lists the calls (of link,
// rename, ftruncate, pwrite: "link,rename"), CORVALE_PAUSE_DIR names a folder. At each of the
// first CORVALE_PAUSES (default 1) calls of a listed function, the program makes the file
// "paused-N" in that folder and waits, before the call, until the test makes "go-N" there. No
// clock lets it go: only the test does, or the test's end (its folder removed, or the test
// gone, when the copy runs on under another parent).

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#define EXPORTED __attribute__((visibility("default")))

static atomic_int pauses;

static int Listed(const char* call) {
    const char* list = getenv("CORVALE_PAUSE_AT");
    if (list == NULL)
        return 0;
    const size_t length = strlen(call);
    for (const char* at = strstr(list, call); at != NULL; at = strstr(at + 1, call))
        if ((at == list || at[-1] == ',') && (at[length] == '\0' || at[length] == ','))
            return 1;
    return 0;
}

static void PauseAt(const char* call) {
    if (!Listed(call))
        return;
    const char* most = getenv("CORVALE_PAUSES");
    const int pause = atomic_fetch_add(&pauses, 1) + 1;
    if (pause > (most != NULL ? atoi(most) : 1))
        return;
    const char* given = getenv("CORVALE_PAUSE_DIR");
    const char* folder = given != NULL ? given : ".";
    char paused[4096], go[4096];
    snprintf(paused, sizeof paused, "%s/paused-%d", folder, pause);
    snprintf(go, sizeof go, "%s/go-%d", folder, pause);
    const int marker = open(paused, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (marker >= 0)
        close(marker);
    const pid_t test = getppid();
    struct stat seen;
    const struct timespec step = {0, 10 * 1000 * 1000};
    while (stat(go, &seen) != 0 && stat(folder, &seen) == 0 && getppid() == test)
        nanosleep(&step, NULL);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

EXPORTED int link(const char* from, const char* to) {
    PauseAt("link");
    return NEXT(link)(from, to);
}

EXPORTED int rename(const char* from, const char* to) {
    PauseAt("rename");
    return NEXT(rename)(from, to);
}

EXPORTED int ftruncate(int fd, off_t length) {
    PauseAt("ftruncate");
    return NEXT(ftruncate)(fd, length);
}

EXPORTED int ftruncate64(int fd, off64_t length) {
    PauseAt("ftruncate");
    return NEXT(ftruncate64)(fd, length);
}

EXPORTED ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    PauseAt("pwrite");
    return NEXT(pwrite)(fd, bytes, count, offset);
}

EXPORTED ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
    PauseAt("pwrite");
    return NEXT(pwrite64)(fd, bytes, count, offset);
}
