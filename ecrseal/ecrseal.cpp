#include "ecrseal.h"

#include "seal_call.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace ecrseal {

std::int32_t gBinary = 0;
int gEcrFormat = 1;
int gQuiet = 1;
std::FILE* gLogFile = nullptr;
int gFileError = 0;
int gCheckPassed = 1;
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

bool OpenLog(const char* path) {
    const std::string logPath = LogPathBeside(path);
    gLogFile = std::fopen(logPath.c_str(), "w");
    if (gLogFile == nullptr) {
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

// Opens the file for reading; a folder counts as a file that cannot be opened. Text mode's
// line-end translation is the piece reader's business.
std::FILE* OpenForReading(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return nullptr;
    }
    return file;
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

void SetFileError() {
    gFileError = 1;
    gFingerprint[0] = '\0';
}

void SealFile(const char* path) {
    if (std::strlen(path) >= kShortPathBufferSize) {
        LogMessage("%s: error: path %s is longer than %zu characters\n", kProgramName, path,
                   kShortPathBufferSize - 1);
        SetFileError();
        return;
    }
    std::FILE* file = OpenForReading(path);
    if (file == nullptr) {
        LogMessage("%s: warning: cannot open %s for ", kProgramName, path);
        std::perror("reading");
        SetFileError();
        return;
    }
    if (gEcrFormat == 1)
        SealEcrFile(file, path);
    else
        SealPrintImageFile(file, path);
}

} // namespace ecrseal

using namespace ecrseal;

extern "C" std::int32_t EcrSeal(const char* path, char* out, const std::int32_t* binary,
                                const std::int32_t* printImage, const std::int32_t* log) {
    if (path == nullptr || out == nullptr || binary == nullptr || printImage == nullptr ||
        log == nullptr)
        return kEcrSealFileError;
    gBinary = *binary;
    gEcrFormat = *printImage == 0 ? 1 : 0;
    gQuiet = *log == 0 ? 1 : 0;

    struct stat status;
    if (stat(path, &status) != 0) {
        ShowErrorBox(std::string(kProgramName) + ": Failed to locate fingerprint file " + path);
        return kEcrSealFileError;
    }
    if (!gQuiet && !OpenLog(path))
        return kEcrSealFileError;

    gCheckPassed = 1;
    gFileError = 0;
    gFingerprint[0] = '\0';
    SealFile(path);
    std::memcpy(out, gFingerprint, std::strlen(gFingerprint) + 1);
    CloseLog();

    if (gFileError)
        return kEcrSealFileError;
    return gCheckPassed ? kEcrSealOk : kEcrSealCheckFailed;
}
