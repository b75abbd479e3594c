/*
 * Loads the fingerprint library, calls its one export on a closed file and turns a failure into a
 * sentence for the user. CallEcrSeal uses the test replacement if one is set, else the export that
 * LoadedExport finds and keeps. The loaded library, the replacement and the path override are
 * function-local statics, shared by all calls in the process. The result code and errno travel
 * together in SealOutcome, from which SealFailureText picks its wording.
 */
#include "filing/ecr_seal.h"

#include "platform/ui_services.h"
#include "shell/app_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <utility>

namespace {

// Both buffers are declared one byte larger than these sizes and start zeroed, so a path cut at
// 250 bytes still ends in a NUL and the result buffer has 101 bytes, more than the 77 the export
// needs.
constexpr int kPathBufferSize = 250;
constexpr int kResultBufferSize = 100;
constexpr int kFingerprintLength = 76;
constexpr std::int32_t kFileErrorResult = 2;

struct LoadedLibrary {
    QString path; // the file loaded; empty before the first call
    void* handle = nullptr;
    EcrSealFunction seal = nullptr;
};

LoadedLibrary& Library() {
    static LoadedLibrary library;
    return library;
}

EcrSealReplacement& Replacement() {
    static EcrSealReplacement replacement;
    return replacement;
}

QString& LibraryPathOverride() {
    static QString path;
    return path;
}

QString LibraryPath() {
    if (!LibraryPathOverride().isEmpty())
        return LibraryPathOverride();
    return ProgramFolder() + QStringLiteral("/libecrseal.so");
}

// dlerror() clears its message when read, so this gives a reason only once for each failure.
QString LoaderReason() {
    const char* reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QStringLiteral("unknown reason");
}

// Loads the library by its full path, never by a bare name that the loader would search.
EcrSealFunction LoadedExport() {
    LoadedLibrary& library = Library();
    const QString path = LibraryPath();
    // The path is compared too, so that a changed override loads the other file instead of reusing
    // the old export.
    if (library.seal && library.path == path)
        return library.seal;
    // RTLD_NOW resolves the library's undefined functions here, so a missing one is a load error
    // and not a crash in the middle of sealing.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW);
    if (!handle)
        throw EcrSealLoadError(QStringLiteral("The fingerprint library %1 could not be "
                                              "loaded: %2")
                                   .arg(QDir::toNativeSeparators(path), LoaderReason()));
    void* symbol = dlsym(handle, "EcrSeal");
    if (!symbol) {
        // Read before dlclose(), which could replace the loader's message.
        const QString reason = LoaderReason();
        dlclose(handle);
        throw EcrSealLoadError(QStringLiteral("The fingerprint library %1 has no EcrSeal: %2")
                                   .arg(QDir::toNativeSeparators(path), reason));
    }
    // Stored only once both steps have succeeded: after a failure the earlier entry stays and the
    // next call tries again. An earlier library's handle is not closed.
    library = {path, handle, reinterpret_cast<EcrSealFunction>(symbol)};
    return library.seal;
}

} // namespace

bool SealLogRequested() {
    QString folder = gCRFFolder;
    if (folder.isEmpty() && !gCRFPath.isEmpty())
        folder = QFileInfo(gCRFPath).path();
    // QDir takes an empty path as the current directory, which must not be searched for the log
    // file.
    if (folder.isEmpty())
        return false;
    // Windows matched the name without regard to case.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files)
        if (name.compare(QLatin1String("ecrseal.log"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SealOutcome CallEcrSeal(const QString& path, bool printImage) {
    // The path as the file system's bytes, cut to the buffer, always followed by a NUL.
    std::array<char, kPathBufferSize + 1> pathBuffer{};
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(pathBuffer.data(), bytes.constData(),
                static_cast<size_t>(std::min<qsizetype>(bytes.size(), kPathBufferSize)));
    std::array<char, kResultBufferSize + 1> resultBuffer{};
    const std::int32_t binary = 0;
    const std::int32_t printImageFlag = printImage ? 1 : 0;
    const std::int32_t log = SealLogRequested() ? 1 : 0;

    DoEvents();
    SealOutcome outcome;
    // Fetched before errno is cleared, because loading may itself set errno. If loading throws,
    // the file has not been touched.
    const EcrSealReplacement seal = Replacement() ? Replacement() : LoadedExport();
    // The library runs on this thread: a file it could not read or append to leaves the
    // reason of the call that failed in errno.
    errno = 0;
    outcome.result = seal(pathBuffer.data(), resultBuffer.data(), &binary, &printImageFlag, &log);
    // errno means something only after a file error; with any other result it could be a leftover,
    // so 0 is stored.
    outcome.systemError = outcome.result == kFileErrorResult ? errno : 0;
    // The first 76 characters, whatever the library left there (NULs after a failure).
    outcome.fingerprint = QString::fromLatin1(resultBuffer.data(), kFingerprintLength);
    return outcome;
}

SealOutcome RunSealOnECR(const QString& path) {
    return CallEcrSeal(path, false);
}

QString SealFailureText(const SealOutcome& outcome, const QString& fileKind,
                        const QString& folder) {
    // A file error without a system reason also gets the format message, as there is no cause to
    // name.
    if (outcome.result != kFileErrorResult || outcome.systemError == 0)
        return QStringLiteral("Invalid file format, please call Kestrelon Systems, Inc.");
    const QString advice =
        outcome.systemError == ENOSPC
            ? QStringLiteral("Free space on the disk of the folder %1, then build the ECR file "
                             "again.")
                  .arg(QDir::toNativeSeparators(folder))
            : QStringLiteral("Mend the cause, then build the ECR file again.");
    // One arg() call takes all three texts, so a "%1" in a folder name stays as it is.
    return QStringLiteral("The fingerprint lines could not be added to the new %1: %2. %3")
        .arg(fileKind, QString::fromLocal8Bit(std::strerror(outcome.systemError)), advice);
}

// An empty function tests false in CallEcrSeal, which then goes back to the library. The returned
// one lets a test restore what was there.
EcrSealReplacement SetEcrSealForTest(EcrSealReplacement replacement) {
    return std::exchange(Replacement(), std::move(replacement));
}

QString SetEcrSealLibraryForTest(const QString& path) {
    return std::exchange(LibraryPathOverride(), path);
}
