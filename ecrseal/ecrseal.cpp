#include "ecrseal.h"

#include "regular_file.h"
#include "seal_call.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ecrseal {

std::int32_t gBinary = 0;
int gEcrFormat = 1;
int gQuiet = 1;
std::FILE* gLogFile = nullptr;
int gFileError = 0;
int gSystemError = 0;
int gCheckPassed = 1;
int gCheckOnly = 0;
char gFinding[kFindingSize] = "";
char gFingerprint[kFingerprintLength + 1] = "";
char gLineBuffer[kLineBufferSize] = "";

namespace {

// The caller's path buffer is 250 characters, but the short form of the path has always been
// taken into 200; a longer path is refused rather than cut to the name of some other file.
constexpr std::size_t kShortPathBufferSize = 200;

// The library has no window: its two message boxes go to standard error, and the program
// reports every other result itself.
void ShowErrorBox(const std::string& text) {
    std::fprintf(stderr, "Corvale Internal Error: %s\n", text.c_str());
}

std::string LogPathBeside(const char* path) {
    const char* lastSlash = std::strrchr(path, '/');
    const std::string folder = lastSlash ? std::string(path, lastSlash + 1) : std::string();
    return folder + "EcrSeal.log";
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The log replaces its earlier content, so it is never opened over the file being sealed (one
// named "EcrSeal.log", or a link to it). It is opened without waiting, so a FIFO in its place
// that no one reads cannot hold the call.
bool OpenLog(const char* path, const struct stat& sealed) {
    const std::string logPath = LogPathBeside(path);
    errno = 0;
    const int descriptor = open(logPath.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat status;
    bool usable = descriptor >= 0 && fstat(descriptor, &status) == 0 && !SameFile(status, sealed);
    if (usable && S_ISREG(status.st_mode))
        usable = ftruncate(descriptor, 0) == 0;
    gLogFile = usable ? fdopen(descriptor, "w") : nullptr;
    if (gLogFile == nullptr) {
        gSystemError = errno;
        if (descriptor >= 0)
            close(descriptor);
        ShowErrorBox(std::string(kProgramName) + ": Failed to open Log file " + logPath);
        return false;
    }
    LogMessage("Calculate fingerprint for %s\n", path);
    LogMessage("Options: Binary=%d  PrintFormat=%d\n", int(gBinary), gEcrFormat);
    return true;
}

void CloseLog() {
    if (gLogFile != nullptr)
        std::fclose(gLogFile);
    gLogFile = nullptr;
}

std::FILE* OpenForReading(const char* path, const char*& reason) {
    const int descriptor = OpenRegularFile(path, O_RDONLY, reason);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        close(descriptor);
    }
    return file;
}

// The messages, the log and the clean-up after a failure make calls of their own that may
// change errno; the caller reads the failed call's reason there.
std::int32_t FileErrorResult() {
    errno = gSystemError;
    return kEcrSealFileError;
}

} // namespace

void LogMessage(const char* format, ...) {
    if (gQuiet || gLogFile == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(gLogFile, format, arguments);
    va_end(arguments);
}

void SetFileError(int systemError) {
    gFileError = 1;
    gSystemError = systemError;
    gFingerprint[0] = '\0';
}

void FailCheck(const char* format, ...) {
    gCheckPassed = 0;
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(gFinding, sizeof gFinding, format, arguments);
    va_end(arguments);
}

void SealFile(const char* path) {
    if (std::strlen(path) >= kShortPathBufferSize) {
        LogMessage("%s: error: path %s is longer than %zu characters\n", kProgramName, path,
                   kShortPathBufferSize - 1);
        SetFileError(ENAMETOOLONG);
        return;
    }
    const char* reason = "";
    std::FILE* file = OpenForReading(path, reason);
    if (file == nullptr) {
        SetFileError(errno);
        LogMessage("%s: warning: cannot open %s for ", kProgramName, path);
        std::fprintf(stderr, "reading: %s\n", reason);
        return;
    }
    if (gEcrFormat == 1)
        SealEcrFile(file, path);
    else
        SealPrintImageFile(file, path);
}

std::int32_t RunSealCall(const char* path, char* out, std::int32_t binary, std::int32_t printImage,
                         std::int32_t log, bool checkOnly) {
    gBinary = binary;
    gEcrFormat = printImage == 0 ? 1 : 0;
    gQuiet = log == 0 || checkOnly ? 1 : 0;
    gCheckOnly = checkOnly ? 1 : 0;

    gSystemError = 0;
    struct stat status;
    if (stat(path, &status) != 0) {
        gSystemError = errno;
        ShowErrorBox(std::string(kProgramName) + ": Failed to locate fingerprint file " + path);
        return FileErrorResult();
    }
    if (!gQuiet && !OpenLog(path, status))
        return FileErrorResult();

    gCheckPassed = 1;
    gFinding[0] = '\0';
    gFileError = 0;
    gFingerprint[0] = '\0';
    SealFile(path);
    std::memcpy(out, gFingerprint, std::strlen(gFingerprint) + 1);
    CloseLog();

    if (gFileError)
        return FileErrorResult();
    return gCheckPassed ? kEcrSealOk : kEcrSealCheckFailed;
}

} // namespace ecrseal
