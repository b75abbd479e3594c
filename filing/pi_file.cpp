#include "filing/pi_file.h"

#include "filing/pi_line_check.h"
#include "platform/ui_services.h"
#include "store/print_file.h"
#include "store/whole_report_print.h"

#include <QFile>

namespace {
constexpr int kAttempts = 3;

// Closes the print file when the print fails before the file was closed.
class OpenPiFile {
public:
    explicit OpenPiFile(const QString& path) : fileNo_(OpenPrintFile(path)) {}
    ~OpenPiFile() {
        if (IsPrintFileOpen(fileNo_)) {
            try {
                ClosePrintFile(fileNo_);
            } catch (const FileError&) {
                // The failure that got us here is the one reported.
            }
        }
    }
    OpenPiFile(const OpenPiFile&) = delete;
    OpenPiFile& operator=(const OpenPiFile&) = delete;
    int fileNo() const { return fileNo_; }

private:
    int fileNo_;
};
} // namespace

SealOutcome RunSealOnPrintImage(const QString& path, int fileNo) {
    PrintAllWorksheets(fileNo);
    PrintFile& file = PrintFileOf(fileNo);
    file.printLine();
    const std::optional<PrintedControl> control = file.firstControl();
    ClosePrintFile(fileNo);
    // The gate before the seal: a print holding a control character is never sealed.
    if (control)
        throw PiLineMisfit(PiControlSentence(*control));
    DoEvents();
    return CallEcrSeal(path, true);
}

bool HasFingerprintLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().contains("***FINGERPRINT");
}

PiSealing WriteSealedPiFile(const QString& path) {
    PiSealing sealing;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        OpenPiFile file(path);
        const SealOutcome outcome = RunSealOnPrintImage(path, file.fileNo());
        if (HasFingerprintLines(path)) {
            sealing.fingerprint = outcome.fingerprint;
            return sealing;
        }
        sealing.lastFailure = outcome;
    }
    return sealing;
}
