// Computing the fingerprint over the covered part of an ECR or PI file, then appending the
// three fingerprint lines or checking the ones present (a check alone never appends). The receiving
// agency checks the same lines, so their layout and the covered bytes are fixed.

#include "regular_file.h"
#include "seal_call.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ecrseal {
namespace {

constexpr int kLineCount = 3;
constexpr int kCharsPerLine = 30;

// What tells the two kinds of fingerprint lines apart.
struct LineForm {
    const char* kind; // as the log names it
    // A piece that begins with this ends the covered part ...
    const char* coverEnd;
    // ... and every fingerprint line must begin with this.
    const char* linePrefix;
    std::size_t lineCharColumn; // 0-based column of the line character
    char lineChars[kLineCount];
    std::size_t fingerprintColumn;
    // Written with the line character and up to 30 fingerprint characters; both modes end the
    // line in CR LF on disk.
    const char* lineFormat;
    bool logsLineIndex; // the ecr form logs a missing line by index, the PI form by character
};

constexpr LineForm kEcrLines = {
    "ecr", "4", "4           1 ", 14, {' ', '1', '2'}, 20, "4           1 %c     %.30s\r\n", true};
constexpr LineForm kPrintImageLines = {"print image",
                                       "***FINGERPRINT Line ",
                                       "***FINGERPRINT Line ",
                                       20,
                                       {'1', '2', '3'},
                                       22,
                                       "***FINGERPRINT Line %c %.30s\r\n",
                                       false};

bool BeginsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Reads the covered part into the fingerprint. The first piece after it, if any, stays in
// gLineBuffer; returns false when the file ended first. A last line without a line end is
// covered with the line end that the appending writes behind it: the lines must begin on lines
// of their own, and a later check must find the same covered part.
bool FingerprintFile(LineChunkReader& reader, const LineForm& form, char* text) {
    FingerprintState state;
    InitFingerprint(state);
    bool linesFollow = false;
    reader.setEndsLastLine(true);
    while (reader.readPiece(gLineBuffer)) {
        if (BeginsWith(gLineBuffer, form.coverEnd)) {
            reader.setEndsLastLine(false);
            linesFollow = true;
            break;
        }
        // A NUL inside a piece has always ended what it adds.
        UpdateFingerprint(state, gLineBuffer, std::strlen(gLineBuffer));
    }
    std::uint8_t digest[kDigestSize];
    FinishDigest(state, digest);
    text[EncodeFingerprint(text, digest)] = '\0';
    return linesFollow;
}

// Appends the line end that the covered part lacks, if any, and the three lines. A failure
// leaves the file at its earlier length and is a file error: a call that did not seal the file
// must not report success.
void AppendFingerprintLines(const char* path, const char* lineEnd, const char* fingerprint,
                            const LineForm& form) {
    const char* reason = "";
    const int descriptor = OpenRegularFile(path, O_WRONLY | O_APPEND, reason);
    struct stat before;
    std::FILE* file =
        descriptor >= 0 && fstat(descriptor, &before) == 0 ? fdopen(descriptor, "ab") : nullptr;
    if (file == nullptr) {
        SetFileError(errno);
        if (descriptor >= 0) {
            reason = std::strerror(gSystemError);
            close(descriptor);
        }
        LogMessage("%s: warning: cannot open %s for appending\n", kProgramName, path);
        std::fprintf(stderr, "appending: %s\n", reason);
        return;
    }
    std::fputs(lineEnd, file);
    for (int line = 0; line < kLineCount; ++line) {
        const char* part = fingerprint + line * kCharsPerLine;
        LogMessage("%.30s\n", part);
        std::fprintf(file, form.lineFormat, form.lineChars[line], part);
    }
    const bool written = !std::ferror(file);
    if (std::fclose(file) != 0 || !written) {
        SetFileError(errno);
        std::perror("appending");
        if (truncate(path, before.st_size) != 0)
            std::perror("restoring");
        LogMessage("%s: warning: cannot append the fingerprint lines to %s\n", kProgramName, path);
    }
}

// Checks the lines that follow the covered part, starting with the piece in gLineBuffer.
void CheckFingerprintLines(LineChunkReader& reader, const LineForm& form) {
    char stored[kFingerprintLength] = {};
    int found = 0;
    for (int line = 0; line < kLineCount; ++line) {
        if (!BeginsWith(gLineBuffer, form.linePrefix)) {
            LogMessage("%s: warning: %s fingerprint not in proper format\n", kProgramName,
                       form.kind);
            FailCheck("fingerprint line %d is not in the proper form", line + 1);
            return;
        }
        if (gLineBuffer[form.lineCharColumn] != form.lineChars[line]) {
            const char named = form.logsLineIndex ? char('0' + line) : form.lineChars[line];
            LogMessage("%s: warning: %s fingerprint line %c not found\n", kProgramName, form.kind,
                       named);
            FailCheck("fingerprint line %d is missing", line + 1);
            return;
        }
        const std::size_t length = std::strlen(gLineBuffer);
        const std::size_t wanted = std::min<std::size_t>(
            kCharsPerLine, kFingerprintLength - std::size_t(line) * kCharsPerLine);
        if (length > form.fingerprintColumn)
            std::memcpy(stored + line * kCharsPerLine, gLineBuffer + form.fingerprintColumn,
                        std::min(wanted, length - form.fingerprintColumn));
        found = line + 1;
        if (line + 1 < kLineCount && !reader.readPiece(gLineBuffer))
            break;
    }
    if (found < kLineCount) {
        LogMessage("%s: warning: %s fingerprint incomplete,\nonly %d lines found\n", kProgramName,
                   form.kind, found);
        FailCheck("the fingerprint is incomplete: only %d of its 3 lines found", found);
    } else if (std::memcmp(stored, gFingerprint, kFingerprintLength) != 0) {
        LogMessage("%s: warning: %s fingerprint does not match\n", kProgramName, form.kind);
        FailCheck("the fingerprint does not match the file: it was changed after it was sealed");
    }
}

void SealWithLines(std::FILE* file, const char* path, const LineForm& form) {
    LineChunkReader reader(file, gBinary == 0);
    const bool linesFollow = FingerprintFile(reader, form, gFingerprint);
    if (reader.failed()) {
        SetFileError(errno);
        LogMessage("%s: warning: cannot read %s\n", kProgramName, path);
        std::perror("reading");
    } else if (linesFollow) {
        CheckFingerprintLines(reader, form);
    }
    std::fclose(file);
    if (linesFollow || gFileError)
        return;
    if (gCheckOnly)
        FailCheck("the file has no fingerprint lines: it is not sealed");
    else
        AppendFingerprintLines(path, reader.addedLineEnd(), gFingerprint, form);
}

} // namespace

void SealEcrFile(std::FILE* file, const char* path) {
    SealWithLines(file, path, kEcrLines);
}

void SealPrintImageFile(std::FILE* file, const char* path) {
    SealWithLines(file, path, kPrintImageLines);
}

} // namespace ecrseal
