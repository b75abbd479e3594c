// The soak's filing step, from the main window's "Build an ECR file ..." menu as a user files:
// Calculate first while the menu is off (its checks turn it on, or leave it off once the
// typing has upset them). "Sign Manually" builds at once; "Sign Electronically" opens the
// certification window, answered through the X server: Accept with the names typed, Sign
// Manually, Cancel, the title bar's close, or Alt+C with Space on Accept right behind it
// (Cancel's Alt key clicks it at once, and the Space comes after). A build is
// saved under a name of the step's own in the soak's folder; the copy window it hands the
// files to is closed with its Cancel. What Master then holds and whether the ECR file carries
// the signature must agree with what ran: never a filing built unsigned after Accept.

#include "app/frm_main.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "tests/app/soak_walk.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace wintest;

namespace soak {

namespace {

enum class Certification {
    Accept,
    SignManually,
    Cancel,
    TitleBarClose,
    AltCThenSpaceOnAccept,
    MenuSignManually
};

constexpr const char* kCertificationNames[] = {
    "Accept",        "SignManually",          "Cancel",
    "TitleBarClose", "AltCThenSpaceOnAccept", "MenuSignManually"};

const QString kReportFile = QStringLiteral("Report File");
const QString kBuildMenu = QStringLiteral("Build an ECR file ...");

bool BuildMenuOn(frmMain& main) {
    return main.Menu(QStringLiteral("mnuReportSubmit"))->isEnabled();
}

bool HasSignatureRecords(const QString& ecr) {
    QFile file(ecr);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("\n3S000002    1    1  ");
}

FieldValue SignedOn() {
    return gDB ? gDB->QueryValue(QStringLiteral("SELECT ESDate FROM Master")) : FieldValue();
}

} // namespace

void Soak::Certify() {
    const auto choice = static_cast<Certification>(Pick(std::size(kCertificationNames)));
    Describe(QStringLiteral("Certify %1")
                 .arg(QLatin1String(kCertificationNames[static_cast<int>(choice)])));
    // The step's own file name is no agency name; the copy window finds no drive. Calculate
    // may fix S-2, and Sign Electronically closes the worksheet windows.
    Expect({{QStringLiteral("not a goverment file name"), QStringLiteral("No")},
            {QStringLiteral("do not have any removable drives"), QStringLiteral("OK")},
            S2FixedBox(),
            CloseFormsBox()});
    if (!BuildMenuOn(main_) && !Menu({kReportFile, QStringLiteral("Calculate Entire CRF")}))
        return;
    if (!BuildMenuOn(main_)) {
        Describe(QStringLiteral("(the checks leave Build an ECR file off)"));
        return;
    }
    const FieldValue before = SignedOn();
    const QString ecr = QDir(folder_).filePath(QStringLiteral("FQSOAK%1.TXT").arg(step_));
    frmESCert* cert = nullptr;
    if (choice == Certification::MenuSignManually) {
        fileAnswer_ = ecr;
        if (!Menu({kReportFile, kBuildMenu, QStringLiteral("Sign Manually")}))
            return;
    } else {
        if (!Menu({kReportFile, kBuildMenu, QStringLiteral("Sign Electronically")}))
            return;
        cert = qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
        if (!cert || !ShowAndActivate(cert))
            return Fail(QStringLiteral("the certification window did not open"));
    }
    const bool signs =
        choice == Certification::Accept || choice == Certification::AltCThenSpaceOnAccept;
    if (cert && signs) {
        TypeOver(cert->txtESFirst, QStringLiteral("Ann"));
        TypeOver(cert->txtESLast, QStringLiteral("Lee"));
        TypeOver(cert->txtESTitle, QStringLiteral("Chief Financial Officer"));
    }
    const bool builds = choice != Certification::Cancel && choice != Certification::TitleBarClose;
    if (cert && builds)
        fileAnswer_ = ecr;
    // Keys, not clicks: the window may still grow to fit its statement just after it shows.
    const QStringList toCert{QStringLiteral("windowfocus"), cert ? XWindowId(cert) : QString(),
                             QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")};
    switch (choice) {
    case Certification::Accept:
        cert->cmdAccept->setFocus();
        SendXInput(toCert + QStringList{QStringLiteral("space")});
        break;
    case Certification::SignManually: // the default button: Enter in a box
        cert->txtESFirst->setFocus();
        SendXInput(toCert + QStringList{QStringLiteral("Return")});
        break;
    case Certification::Cancel:
        SendXInput(toCert + QStringList{QStringLiteral("alt+c")});
        break;
    case Certification::TitleBarClose:
        CloseAsWindowManager(cert);
        break;
    case Certification::AltCThenSpaceOnAccept:
        cert->cmdAccept->setFocus();
        SendXInput(toCert + QStringList{QStringLiteral("alt+c"), QStringLiteral("space")});
        break;
    case Certification::MenuSignManually: // built by the menu's command
        break;
    }
    WaitQuiet();
    fileAnswer_.clear();
    if (auto* copy =
            qobject_cast<frmCopy2Floppy*>(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
        copy && ShowAndActivate(copy)) {
        SendXInput({QStringLiteral("windowfocus"), XWindowId(copy), QStringLiteral("key"),
                    QStringLiteral("alt+c")});
        WaitQuiet();
    }
    GiveFocusBack(&main_);
    for (const char* name : {"frmESCert", "frmCopy2Floppy"})
        if (QWidget* window = FindLoadedWindow(QLatin1String(name)); window && window->isVisible())
            return Fail(QStringLiteral("%1 stayed open").arg(QLatin1String(name)));

    const bool built = QFileInfo::exists(ecr);
    const bool signedNow = !SignedOn().isNull();
    const bool records = built && HasSignatureRecords(ecr);
    bool agrees = false;
    switch (choice) {
    case Certification::Accept:
        agrees = built && signedNow && records;
        break;
    case Certification::SignManually:
    case Certification::MenuSignManually:
        agrees = built && !signedNow && !records;
        break;
    case Certification::Cancel:
        agrees = !built && !signedNow;
        break;
    case Certification::TitleBarClose:
        agrees = !built && signedNow == !before.isNull();
        break;
    case Certification::AltCThenSpaceOnAccept:
        // Signed as accepted, or not built with the signature erased by Cancel.
        agrees = (built && signedNow && records) || (!built && !signedNow);
        break;
    }
    if (!agrees)
        Fail(QStringLiteral("after the certification: ECR built %1, signed %2, signature records "
                            "%3")
                 .arg(built)
                 .arg(signedNow)
                 .arg(records));
}

} // namespace soak
