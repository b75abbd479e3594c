// The splash and About windows, the loaded-window list, the single-instance lock and the
// small readers behind the main window.

#include "app/frm_about.h"
#include "app/frm_splash.h"
#include "app/print_title.h"
#include "app/single_instance.h"
#include "shell/app_state.h"
#include "shell/loaded_windows.h"
#include "shell/site_report_entries.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
ProgramVersionInfo Version704() {
    ProgramVersionInfo info = ProgramVersion();
    info.major = 7;
    info.minor = 0;
    info.revision = 4;
    return info;
}

// A failed ASSERT leaves only this helper, not the calling test. The file is flushed and closed
// when the QFile goes out of scope, so the caller can read it at once.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

TEST(SplashWindow, ShowsTheVersionInformationAndClosesItselfAfterFourAndAHalfSeconds) {
    // A global shared with the other tests, so it is cleared again at the end.
    gVersion = "7.0.4";
    frmSplash splash(Version704());
    EXPECT_EQ(splash.lblVersion->text(), "Version (7.0.4)");
    EXPECT_EQ(splash.lblProductName->text(), "Corvale 224");
    EXPECT_EQ(splash.lblPlatform->text(), "Corvale 224-14");
    EXPECT_EQ(splash.lblCopyright->text(), ProgramVersion().copyright);
    EXPECT_EQ(splash.lblCompany->text(), ProgramVersion().trademark);
    EXPECT_EQ(splash.lblWarning->text(), "Warning");
    EXPECT_EQ(splash.lblCompanyProduct->text(), "Kestrelon Systems LLC");
    // Equal margins above and below the frame.
    EXPECT_EQ(splash.Frame1->y() * 2 + splash.Frame1->height(), splash.height());

    // The interval has to be checked before the timer is restarted below, because start(20)
    // replaces the 4500 ms.
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_TRUE(splash.Timer1->isSingleShot());
    EXPECT_EQ(splash.Timer1->interval(), 4500);
    // Its timer ends the modal show with no user action: exec returns with the timer spent.
    splash.Timer1->start(20);
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
    EXPECT_FALSE(splash.Timer1->isActive());
    EXPECT_FALSE(splash.isVisible());
    gVersion.clear();
}

TEST(AboutWindow, ShowsTheVersionOnTwoLinesAndUnloadsOnOk) {
    EXPECT_EQ(AboutVersionText(Version704()), "Version 7.0.4\nCMS Form 224-14");

    // The window deletes itself when closed, so it must be on the heap; the QPointer turns null
    // once that has happened.
    QPointer<frmHelpAbout> about = new frmHelpAbout(Version704());
    EXPECT_EQ(about->windowTitle(), "About Kestrelon System's Corvale 224-14");
    EXPECT_EQ(about->lblHelpAboutTitle->text(), "Corvale 224-14");
    EXPECT_EQ(about->lblHelpAboutDescription->text(), ProgramVersion().copyright);
    EXPECT_FALSE(about->picHelpAboutIcon->pixmap().isNull());
    about->show();
    about->cmdHelpAboutOK->click();
    // The deletion is only posted by the click, and no event loop runs here, so it is delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

TEST(LoadedWindows, RoleComesFromTheFirstSevenLettersOfTheName) {
    struct Case {
        const char* name;
        WindowRole role;
    };
    // "FRMVIEWA" and "frmeditS1p2" show that letter case is ignored. "frmVie" is one letter short
    // of "frmView" and so falls to Dialog, the role of a name that matches nothing else.
    for (const Case& c :
         {Case{"frmMain", WindowRole::Main}, Case{"frmViewError", WindowRole::View},
          Case{"FRMVIEWA", WindowRole::View}, Case{"frmeditS1p2", WindowRole::Edit},
          Case{"frmBatchMsgs", WindowRole::Passive}, Case{"frmSplash", WindowRole::Passive},
          Case{"frmHelpAbout", WindowRole::Dialog}, Case{"frmVie", WindowRole::Dialog}})
        EXPECT_EQ(WindowRoleOfName(c.name), c.role) << c.name;
}

TEST(LoadedWindows, ListsProgramWindowsInLoadOrderUntilTheyAreClosed) {
    QWidget first;
    first.setObjectName("frmViewA");
    first.setWindowTitle("View Worksheet A");
    // Being named is enough to be listed; the window has not been shown yet. The exact comparison
    // also needs earlier tests to have left no program window loaded.
    ASSERT_EQ(LoadedWindows(), QList<QWidget*>({&first}));
    auto* second = new QWidget;
    second->setObjectName("frmEditA");
    second->setWindowTitle("Edit Worksheet A");
    second->setAttribute(Qt::WA_DeleteOnClose);
    QWidget third;
    third.setObjectName("frmViewB");
    QWidget unnamed; // not a program window
    QWidget child(&first);
    child.setObjectName("frmInside"); // not a window
    EXPECT_EQ(LoadedWindows(), QList<QWidget*>({&first, second, &third}));

    // A lookup by name ignores letter case, while a lookup by caption, tested next, does not.
    EXPECT_EQ(FindLoadedWindow("FRMEDITA"), second);
    EXPECT_EQ(FindLoadedWindowByCaption("View Worksheet A"), &first);
    EXPECT_EQ(FindLoadedWindowByCaption("view worksheet a"), nullptr);

    // A closed window is gone at once, before its deletion or for good; a hidden one stays.
    second->show();
    // With WA_DeleteOnClose the object is only scheduled for deletion here, so it still exists
    // when the list is compared. The list must therefore drop it on the close, not on its
    // destruction.
    second->close();
    third.show();
    third.close();
    first.show();
    first.hide();
    EXPECT_EQ(LoadedWindows(), QList<QWidget*>({&first}));
    third.show();
    EXPECT_EQ(LoadedWindows(), QList<QWidget*>({&first, &third}));
    // Shown again, a closed window is loaded anew: it is the last loaded.
    first.close();
    // Closing gave up its place ahead of third, so the order is now third, first. The earlier hide
    // and show kept that place.
    first.show();
    EXPECT_EQ(LoadedWindows(), QList<QWidget*>({&third, &first}));
    // From here on second dangles, so the check that follows searches by name and does not touch
    // the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindLoadedWindow("frmEditA"), nullptr);

    // So is a dialog ended by its OK button, which asks no close.
    auto* dialog = new QDialog;
    dialog->setObjectName("frmHeaderLines");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    EXPECT_EQ(FindLoadedWindow("frmHeaderLines"), dialog);
    // The lookup after this runs before the posted deletion is delivered, so the dialog has to
    // leave the list while its object still exists.
    dialog->accept();
    EXPECT_EQ(FindLoadedWindow("frmHeaderLines"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(SingleInstance, OneCopyHoldsTheLockWhileItRuns) {
    QTemporaryDir folder;
    const QString path = folder.filePath("corvale224.lock");
    {
        // The inner block limits the life of this lock: its destructor must release the file
        // before the last check can find no other copy.
        SingleInstanceLock first(path);
        EXPECT_FALSE(first.AnotherCopyIsRunning());
        EXPECT_FALSE(first.AnotherCopyIsRunning()); // asking again does not see itself
        // A second lock object counts as another copy even within the same process, so the test
        // needs no child process.
        EXPECT_TRUE(SingleInstanceLock(path).AnotherCopyIsRunning());
    }
    EXPECT_FALSE(SingleInstanceLock(path).AnotherCopyIsRunning());
}

// A lock file whose owner holds no lock on it is left over, whatever it holds: the program
// starts.
TEST(SingleInstance, ALockFileNoProcessHoldsIsTakenOver) {
    // The real program and host names make the leftovers look like this program's own on this
    // machine, so neither name gives a reason to dismiss them. Only the missing lock does.
    const QByteArray program = QCoreApplication::applicationName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The lock file's layout: process id, program name, host name.
    const QByteArray leftovers[] = {
        "2147483600\n" + program + "\n" + host + "\n", // a copy that crashed
        QByteArray(),                                  // killed before it wrote its id
        "1\n" + program + "\n" + host + "\n",          // its id now taken by a live process
        "\x01\x02 not a lock",
    };
    for (const QByteArray& leftover : leftovers) {
        SCOPED_TRACE(leftover.toStdString());
        QTemporaryDir folder;
        const QString path = folder.filePath("corvale224.lock");
        WriteFile(path, leftover);
        SingleInstanceLock starting(path);
        EXPECT_FALSE(starting.AnotherCopyIsRunning());
        // Shows that the first object really took the lock over and did not just ignore the
        // leftover. It must still be alive at this point.
        EXPECT_TRUE(SingleInstanceLock(path).AnotherCopyIsRunning());
    }
}

TEST(SingleInstance, AFolderWithoutRoomForTheLockDoesNotStopTheProgram) {
    // No folder can be made under /proc, so the lock file cannot be created; the answer is then
    // that no other copy runs.
    EXPECT_FALSE(SingleInstanceLock("/proc/no-such-folder/corvale224.lock").AnotherCopyIsRunning());
}

TEST(SiteReportCaption, ItemCodeIsReadBackFromTheLastParentheses) {
    struct Case {
        QString caption;
        QString item;
    };
    // Parentheses within the title are skipped, and an empty title is accepted. The code must
    // close the caption: "Report (S1p2r03) old" gives an empty code because text follows it.
    for (const Case& c :
         {Case{"S-1 Part II Report 03 (S1p2r03)", "S1p2r03"},
          Case{"Clinic (North) (S1p2r03)", "S1p2r03"}, Case{" (S1p2r00)", "S1p2r00"},
          Case{"S-1 Part II Report xx", ""}, Case{"Report (S1p2r03) old", ""}})
        EXPECT_EQ(ItemCodeFromSiteReportCaption(c.caption), c.item) << c.caption.toStdString();
    EXPECT_EQ(SiteReportCaption({"S1p2r01", "Westside"}), "Westside (S1p2r01)");
}

TEST(PrintTitle, FirstLineOfTheTitleFileUnlessItIsMissingOrEmpty) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        QString title;
    };
    // A missing or empty file gives the default title, but a file whose first line is blank gives
    // a blank one. The byte E9 must come back as "é", so the file is read in a single-byte
    // encoding and not as UTF-8, and the "\r" is dropped with the line end.
    for (const Case& c :
         {Case{"missing", std::nullopt, "The Kestrelon Systems, Inc."},
          Case{"empty", QByteArray(), "The Kestrelon Systems, Inc."},
          Case{"empty first line", QByteArray("\r\nSecond\r\n"), ""},
          Case{"two lines", QByteArray("Caf\xe9 Clinics\r\nSecond"), "Café Clinics"},
          Case{"no line end", QByteArray("Only"), "Only"}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // An empty optional writes no file at all, which keeps the missing file apart from the
        // empty one.
        if (c.file)
            WriteFile(folder.filePath("PrtTitle.txt"), *c.file);
        EXPECT_EQ(ReadPrintTitle(folder.path()), c.title);
    }
}
