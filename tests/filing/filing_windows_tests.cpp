// The certification and copy windows on a real display, reached as a user reaches them: the
// main window's Sign Manually and Sign Electronically, the Edit Check Results window's Build
// ECR, and the copy window at the end of a build (a stub stands for the build, temporary
// folders for the removable media).

#include "editchecks/frm_view_error.h"
#include "filing/ecr_build.h"
#include "filing/filing_commands.h"
#include "filing/frm_copy2floppy.h"
#include "filing/frm_es_cert.h"
#include "platform/grid/grid_geometry.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/filing_window_layout.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/screen_fit.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "store/core_tables.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/editchecks/results_window_main.h"
#include "tests/filing/copy_test_files.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/window_on_screen.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the certification window and the copy window with clicks and keys and compares what they
// leave in Master, on the medium and on the screen. FilingWindows puts a stub in place of the
// build; it notes the signature stored at that moment and whether the certification window was
// still loaded, so tests can check the order of storing, closing and building. CopyWindowTest goes
// on from there: it writes two small files and calls the handoff that a finished build would call.
// Windows are deleted late, so a test that opens one again first calls ProcessDeletes.
const QStringList kNoSignature{QStringLiteral("<Null>"), QStringLiteral("<Null>"),
                               QStringLiteral("<Null>"), QStringLiteral("<Null>")};
// The date is spelled the way toText writes it. SetSignature can therefore parse this list and
// StoredSignature gives the same list back.
const QStringList kEarlierSignature{QStringLiteral("Ann"), QStringLiteral("Lee"),
                                    QStringLiteral("CFO"), QStringLiteral("3/1/2024 9:00:00 AM")};

// What a build found when it began.
struct BuildStart {
    // Must be false in each build the tests look at: the certification window has to be gone
    // before the build begins.
    bool certificationLoaded;
    // Read inside the stub, so it shows what was stored when the build began and not what was
    // stored later.
    QStringList signature;
};

// An open report with a Master table, a main window with the results window available, and a
// recorder in place of the build. What it installs globally in SetUp is put back in TearDown.
class FilingWindows : public EditCheckReport {
protected:
    void SetUp() override {
        EditCheckReport::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lines below would run on a half-made report.
        if (HasFatalFailure())
            return;
        BuildMasterTable();
        main_ = MakeMainWindowWithResultsWindow();
        // The stub writes no files. It captures this fixture, so TearDown must put the earlier
        // runner back.
        previousRunner_ = SetEcrBuildRunnerForTest([this] {
            builds_.push_back(
                {FindLoadedWindow(QStringLiteral("frmESCert")) != nullptr, StoredSignature()});
        });
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        main_->Form_Activate();
    }
    void TearDown() override {
        // The global hooks are put back before the window closes and before the base class takes
        // the report down.
        SetMessageBoxHandler(previousBoxes_);
        SetEcrBuildRunnerForTest(previousRunner_);
        SetRemovableDrivesForTest({});
        CloseMainWindowWithResultsWindow(main_);
        EditCheckReport::TearDown();
    }

    // Expects four values in the order first name, last name, title, date. The text "<Null>"
    // stands for Null, and the last value must otherwise be a readable date, because the parsed
    // result is used without a test.
    static void SetSignature(const QStringList& values) {
        SqlParams params;
        for (const QString& value : values)
            params.push_back(value == u"<Null>" ? FieldValue::null() : FieldValue(value));
        // At this point the date is still text like the names; it is replaced by a real date value
        // before it is stored.
        params[3] = params[3].isNull() ? params[3] : FieldValue::date(*ParseDateText(values[3]));
        gDB->Execute(QStringLiteral("UPDATE Master SET ESFirstName = ?, ESLastName = ?, "
                                    "ESTitle = ?, ESDate = ?"),
                     params);
    }
    // The four signature columns as text, "<Null>" for Null.
    static QStringList StoredSignature() {
        QStringList values;
        for (const char* column : {"ESFirstName", "ESLastName", "ESTitle", "ESDate"}) {
            const FieldValue value =
                gDB->QueryValue(QStringLiteral("SELECT %1 FROM Master")
                                    .arg(Database::QuoteIdentifier(QString::fromLatin1(column))));
            values << (value.isNull() ? QStringLiteral("<Null>") : value.toText());
        }
        return values;
    }

    void Trigger(const char* command) { main_->Menu(QString::fromLatin1(command))->trigger(); }
    static frmESCert* Cert() {
        return qobject_cast<frmESCert*>(FindLoadedWindow(QStringLiteral("frmESCert")));
    }
    static frmCopy2Floppy* CopyWindow() {
        return qobject_cast<frmCopy2Floppy*>(FindLoadedWindow(QStringLiteral("frmCopy2Floppy")));
    }
    // Sign Electronically with no worksheet window open: no question, the window shows.
    frmESCert* OpenCertification() {
        // Returns null after adding a failure, since an ASSERT cannot be used in a function with a
        // result. Callers assert on the pointer.
        Trigger("mnuReportElectronically");
        frmESCert* cert = Cert();
        if (!cert || !wintest::ShowAndActivate(cert)) {
            ADD_FAILURE() << "no certification window";
            return nullptr;
        }
        return cert;
    }
    // Clicks into a box and types over its text.
    static void TypeInto(QLineEdit* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        // Selecting the old text first makes the typing replace it; a plain click would only place
        // the cursor.
        wintest::PressKey(Qt::Key_A, Qt::ControlModifier);
        wintest::TypeText(text);
    }
    static void ProcessDeletes() {
        // Objects given to deleteLater go away only when the event loop handles them. Sending
        // those events here removes closed windows at once, so the next opening makes a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The main window reads the Debug setting whenever it takes the focus.
    TemporarySettings settings_;
    std::unique_ptr<frmMain> main_;
    MessageBoxHandler previousBoxes_;
    EcrBuildRunner previousRunner_;
    // One entry for each start of the build, in order; an empty list means that nothing was built.
    std::vector<BuildStart> builds_;
};

// Follows the window through two openings: first with an empty signature, then with one stored in
// Master.
TEST_F(FilingWindows, TheBoxesStartFromMasterAndAcceptNeedsAllThree) {
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->windowTitle(), QStringLiteral("Certification and Electronic Signature"));
    EXPECT_TRUE(cert->txtESFirst->text().isEmpty());
    EXPECT_FALSE(cert->cmdAccept->isEnabled());
    EXPECT_TRUE(cert->lblCert->text().contains(
        QStringLiteral("prepared by Prairie Health Center (14-1850) for the cost report period "
                       "beginning 1/1/2023 and ending 12/31/2023,")));
    TypeInto(cert->txtESFirst, QStringLiteral("Ann"));
    TypeInto(cert->txtESLast, QStringLiteral("Lee"));
    EXPECT_FALSE(cert->cmdAccept->isEnabled());
    TypeInto(cert->txtESTitle, QStringLiteral("CFO"));
    EXPECT_TRUE(cert->cmdAccept->isEnabled());
    // Blanks alone do not count as a name, so Accept goes off again.
    TypeInto(cert->txtESLast, QStringLiteral("   "));
    EXPECT_FALSE(cert->cmdAccept->isEnabled());
    // A second opening brings the same window forward with what was typed.
    TypeInto(cert->txtESLast, QStringLiteral("Lee"));
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    Trigger("mnuReportElectronically");
    // The same pointer and the text typed before show that the window was not made anew or filled
    // again from Master.
    EXPECT_EQ(Cert(), cert);
    EXPECT_EQ(cert->txtESLast->text(), QStringLiteral("Lee"));
    // A dialog window: the activation bars replacing or closing the report meanwhile.
    main_->Form_Activate();
    for (const char* item : {"mnuReportOpen", "mnuReportClose", "mnuReportSaveAs"})
        EXPECT_FALSE(main_->Menu(QString::fromLatin1(item))->isEnabled()) << item;
    cert->close(); // the title bar's close
    ProcessDeletes();

    // The outer blanks are part of the stored name, and the box is expected to show it without
    // them.
    SetSignature({QStringLiteral("  Ann "), QStringLiteral("Lee"), QStringLiteral("CFO"),
                  kEarlierSignature[3]});
    cert = OpenCertification();
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->txtESFirst->text(), QStringLiteral("Ann"));
    EXPECT_TRUE(cert->cmdAccept->isEnabled());
    EXPECT_TRUE(builds_.empty());
}

// The outer blanks of " Ann" and "CFO " are stored as typed, unlike a stored name, which loses
// them when it is loaded into its box. The date is the fixture clock's moment, 10:30 on 15 March
// 2024.
TEST_F(FilingWindows, AcceptStoresTheNamesAsTypedAndTheMomentThenBuildsOnce) {
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    TypeInto(cert->txtESFirst, QStringLiteral(" Ann"));
    TypeInto(cert->txtESLast, QStringLiteral("Lee"));
    TypeInto(cert->txtESTitle, QStringLiteral("CFO "));
    QTest::mouseClick(cert->cmdAccept, Qt::LeftButton);
    const QStringList stored{QStringLiteral(" Ann"), QStringLiteral("Lee"), QStringLiteral("CFO "),
                             QStringLiteral("3/15/2024 10:30:00 AM")};
    ASSERT_EQ(builds_.size(), 1U);
    EXPECT_FALSE(builds_[0].certificationLoaded);
    // Equal to the final state, so the names and the date were already in Master when the build
    // began.
    EXPECT_EQ(builds_[0].signature, stored);
    EXPECT_EQ(StoredSignature(), stored);
    EXPECT_FALSE(Cert());
}

// The boxes take one line: a name stored by another tool with a line break, and a title
// pasted with its line breaks, show and are stored with a blank for each break, so that no
// break reaches the signature's records.
TEST_F(FilingWindows, ALineBreakPastedOrStoredBecomesABlank) {
    // The line break is put into Master directly, since the box itself could not hold it.
    SetSignature({QStringLiteral("Ann\nMarie"), QStringLiteral("Lee"), QStringLiteral("CFO"),
                  kEarlierSignature[3]});
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    EXPECT_EQ(cert->txtESFirst->text(), QStringLiteral("Ann Marie"));
    // The clipboard text has one break of two characters and one of a single character. Each must
    // give exactly one blank.
    QGuiApplication::clipboard()->setText(QStringLiteral("Chief\r\nFinancial\nOfficer"));
    ASSERT_TRUE(wintest::XActivate(cert));
    ASSERT_TRUE(wintest::XClick(cert->txtESTitle));
    ASSERT_TRUE(wintest::SendXInput({"key", "ctrl+a", "ctrl+v"}));
    // The keys travel through the X server, so the box must not be read before they have been
    // handled.
    ASSERT_TRUE(wintest::WaitForXQueue());
    EXPECT_EQ(cert->txtESTitle->text(), QStringLiteral("Chief Financial Officer"));
    ASSERT_TRUE(wintest::XClick(cert->cmdAccept));
    ASSERT_EQ(builds_.size(), 1U);
    // The date is left out, as this test is about the text alone.
    EXPECT_EQ(StoredSignature().mid(0, 3),
              (QStringList{"Ann Marie", "Lee", "Chief Financial Officer"}));
}

// Five ways to leave or try to leave the window. Cancel and Sign Manually erase the stored
// signature and only the latter builds; Enter in a box acts like Sign Manually. Esc changes
// nothing and leaves the window open, and the title bar's close keeps the signature.
TEST_F(FilingWindows, EachWayOutOfTheWindowSettlesTheSignatureAsItShould) {
    struct Case {
        const char* what;
        std::function<void(frmESCert*)> act;
        QStringList stored;
        size_t builds;
        bool stillOpen;
    };
    const Case cases[] = {
        {"Cancel", [](frmESCert* c) { QTest::mouseClick(c->cmdCancel, Qt::LeftButton); },
         kNoSignature, 0, false},
        {"Sign Manually", [](frmESCert* c) { QTest::mouseClick(c->cmdManually, Qt::LeftButton); },
         kNoSignature, 1, false},
        {"Enter in a box",
         [](frmESCert* c) {
             // The click puts the focus into a box, so the key is tried from where a user would be
             // typing.
             QTest::mouseClick(c->txtESLast, Qt::LeftButton);
             wintest::PressKey(Qt::Key_Return);
         },
         kNoSignature, 1, false},
        {"Esc",
         [](frmESCert* c) {
             QTest::mouseClick(c->txtESFirst, Qt::LeftButton);
             wintest::PressKey(Qt::Key_Escape);
         },
         kEarlierSignature, 0, true},
        {"the title bar's close", [](frmESCert* c) { c->close(); }, kEarlierSignature, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no recorded builds and the same stored signature, so its result
        // does not depend on the case before.
        builds_.clear();
        SetSignature(kEarlierSignature);
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        frmESCert* cert = OpenCertification();
        ASSERT_TRUE(cert);
        wintest::BoxAnswerer none(QList<wintest::Box>{});
        c.act(cert);
        EXPECT_TRUE(none.finish());
        EXPECT_EQ(StoredSignature(), c.stored);
        EXPECT_EQ(builds_.size(), c.builds);
        for (const BuildStart& build : builds_)
            EXPECT_FALSE(build.certificationLoaded);
        EXPECT_EQ(Cert() != nullptr, c.stillOpen);
        // After Esc the window is still open. It has to be closed, or the next case would get this
        // window back instead of a fresh one.
        if (Cert())
            Cert()->close();
        ProcessDeletes();
    }
}

// The certification window belongs to the report it was opened for. Its button must not touch the
// signature of a report opened since.
TEST_F(FilingWindows, AButtonForAReportNoLongerOpenClosesTheWindowAndChangesNothing) {
    SetSignature(kEarlierSignature);
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    const QString shown = gCRFPath;
    // Only the path changes; the database stays the same, so the signature read at the end would
    // show any change made by the button.
    gCRFPath = QDir(gCRFFolder).filePath(QStringLiteral("OTHER.CRF")); // New made another
    wintest::BoxAnswerer boxes(QList<wintest::Box>{{"is no longer open", "OK"}});
    QTest::mouseClick(cert->cmdManually, Qt::LeftButton);
    EXPECT_TRUE(boxes.finish());
    // Put back before the checks, so that tear-down works with the path the fixture set.
    gCRFPath = shown;
    EXPECT_FALSE(Cert());
    EXPECT_TRUE(builds_.empty());
    EXPECT_EQ(StoredSignature(), kEarlierSignature);
}

TEST_F(FilingWindows, AFailureOfMasterIsShownAndNothingIsBuilt) {
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    TypeInto(cert->txtESFirst, QStringLiteral("Ann"));
    TypeInto(cert->txtESLast, QStringLiteral("Lee"));
    TypeInto(cert->txtESTitle, QStringLiteral("CFO"));
    // Without this column the signature can be neither stored nor erased, so each of the three
    // buttons runs into an error.
    gDB->DropField(QStringLiteral("Master"), QStringLiteral("ESDate"));
    // Accept reports the missing field in general words, while the other two messages name the
    // column. Each text is looked for as part of the box's message.
    const std::pair<QPushButton*, const char*> cases[] = {
        {cert->cmdAccept, "Item not found in this collection."},
        {cert->cmdManually, "ESDate"},
        {cert->cmdCancel, "ESDate"},
    };
    for (const auto& [button, message] : cases) {
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(wintest::ShowAndActivate(cert));
        wintest::BoxAnswerer boxes(QList<wintest::Box>{{QString::fromLatin1(message), "OK"}});
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(boxes.finish());
        // The window stays after a failure, so what was typed is not lost and the next button can
        // be tried on it.
        EXPECT_EQ(Cert(), cert);
    }
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    wintest::BoxAnswerer boxes(QList<wintest::Box>{{"ESDate", "OK"}});
    // The menu command erases the signature as well, so it meets the same error and must stop
    // before building.
    Trigger("mnuReportManually");
    EXPECT_TRUE(boxes.finish());
    EXPECT_TRUE(builds_.empty());
}

TEST_F(FilingWindows, WithNoReportOpenBothCommandsDoNothing) {
    // Takes the report out of its global for the length of the two calls, and keeps it alive to be
    // put back.
    std::unique_ptr<Database> report = TakeOpenReportDatabase();
    wintest::BoxAnswerer none(QList<wintest::Box>{});
    // The handlers are called directly, so the result does not depend on whether the menu items
    // are enabled.
    mnuReportManually_Click();
    mnuReportElectronically_Click();
    EXPECT_TRUE(none.finish());
    // The report goes back before the test ends, because the fixture's tear-down expects it.
    SetOpenReportDatabase(std::move(report));
    EXPECT_TRUE(builds_.empty());
    EXPECT_FALSE(Cert());
}

TEST_F(FilingWindows, SignElectronicallyClosesTheWorksheetWindowsOnlyWhenTheUserAgrees) {
    // Cancel comes first, since it must leave the worksheet window open. OK then closes it and
    // lets the certification window show.
    for (const char* answer : {"Cancel", "OK"}) {
        SCOPED_TRACE(answer);
        OpenWorksheetForm("edit", "A");
        ASSERT_TRUE(FindWorksheetForm("edit", "A"));
        ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
        wintest::BoxAnswerer boxes(
            QList<wintest::Box>{{"This process requires all forms to be closed.  Pressing "
                                 "OK will close all open forms.",
                                 QString::fromLatin1(answer)}});
        Trigger("mnuReportElectronically");
        ASSERT_TRUE(boxes.finish());
        // The recorded text begins with the box's title on a line of its own, followed by the
        // message.
        EXPECT_TRUE(boxes.seenTexts().value(0).startsWith(QStringLiteral("Close form frmEditA\n")));
        ProcessDeletes();
        // Compared as a string, because comparing two character pointers would compare addresses.
        const bool agreed = answer == std::string("OK");
        EXPECT_EQ(FindWorksheetForm("edit", "A") == nullptr, agreed);
        EXPECT_EQ(Cert() != nullptr, agreed);
    }
}

// Reaches the certification from the results window. Unlike the menu command, this way leaves the
// worksheet windows open and only the results window closes.
TEST_F(FilingWindows, BuildEcrGoesToTheCertificationWithTheWorksheetWindowsOpen) {
    SetCell("Sp1", "4", "Col_1", QStringLiteral("F"));
    // Enabled by hand here; in the program a calculation without blocking findings does this.
    main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
    OpenWorksheetForm("edit", "A");
    RunEditChecks();
    auto* results = qobject_cast<frmViewError*>(FindLoadedWindow(QStringLiteral("frmViewError")));
    ASSERT_TRUE(results);
    ASSERT_TRUE(wintest::ShowAndActivate(results));
    ASSERT_TRUE(results->cmdBuildECR->isEnabled());
    QTest::mouseClick(results->cmdBuildECR, Qt::LeftButton);
    ProcessDeletes();
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmViewError")));
    EXPECT_TRUE(Cert());
    EXPECT_TRUE(FindWorksheetForm("edit", "A"));
}

// Sign Manually needs no window closed and asks nothing: it erases the signature, builds once and
// leaves the worksheet window as it was.
TEST_F(FilingWindows, SignManuallyFromTheMenuErasesAndBuildsWithTheWindowsOpen) {
    SetSignature(kEarlierSignature);
    OpenWorksheetForm("edit", "A");
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    wintest::BoxAnswerer none(QList<wintest::Box>{});
    Trigger("mnuReportManually");
    EXPECT_TRUE(none.finish());
    ASSERT_EQ(builds_.size(), 1U);
    // The erasing must come before the build, or the old signature would still be there for the
    // build to read.
    EXPECT_EQ(builds_[0].signature, kNoSignature);
    EXPECT_TRUE(FindWorksheetForm("edit", "A"));
}

TEST_F(FilingWindows, TheLayoutFillsTheWindowAndItsMinimumAndTopHold) {
    frmESCert* cert = OpenCertification();
    ASSERT_TRUE(cert);
    // Xvfb has no window manager and so no frame: the inner area of 7545 is the outer width
    // too, below the minimum, and the window snaps to an inner width of 7620. It then grows
    // by what the statement needs beyond its design height in the font used; every control
    // below the statement moves down by as much.
    EXPECT_TRUE(wintest::WaitUntil([cert] {
        return cert->txtESFirst->width() == TwipsToPixels(2381) &&
               LabelShortfall(cert->lblCert) == 0 &&
               cert->cmdCancel->y() == cert->height() - TwipsToPixels(119 + 483);
    }));
    EXPECT_TRUE(wintest::ExpectLabelRuleHoldsInAFixedFont());
    EXPECT_EQ(PixelsToTwips(cert->width()), kCertMinWidth);
    // The growth is measured in pixels and added after each conversion from twips, so that
    // rounding is the same here as for the design height.
    const int grown = cert->height() - TwipsToPixels(kCertInnerHeight);
    EXPECT_GE(grown, 0);
    const auto down = [grown](int twips) { return TwipsToPixels(twips) + grown; };
    // The three boxes are 2381 twips wide and start 2500 apart, at 119, 2619 and 5119, which
    // leaves 119 between them.
    const QRect expected[] = {
        {TwipsToPixels(119), down(3830), TwipsToPixels(2381), TwipsToPixels(324)},
        {TwipsToPixels(2619), down(3830), TwipsToPixels(2381), TwipsToPixels(324)},
        {TwipsToPixels(5119), down(3830), TwipsToPixels(2381), TwipsToPixels(324)},
    };
    EXPECT_EQ(cert->txtESFirst->geometry(), expected[0]);
    EXPECT_EQ(cert->txtESLast->geometry(), expected[1]);
    EXPECT_EQ(cert->txtESTitle->geometry(), expected[2]);
    // The buttons are 602 twips apart, from 5484 over 6086 to 6688, and move down together with
    // the boxes by the same growth.
    EXPECT_EQ(cert->cmdCancel->y(), down(6688));
    EXPECT_EQ(cert->cmdManually->y(), down(6086));
    EXPECT_EQ(cert->cmdAccept->y(), down(5484));
    EXPECT_EQ(cert->lblCert->height(), down(3592));

    // Both sizes lie below the minimum, so the window must go back to the minimum width and
    // height.
    SetOuterSize(cert, 7000, 5000);
    EXPECT_TRUE(wintest::WaitUntil([cert] {
        return PixelsToTwips(cert->frameGeometry().width()) == kCertMinWidth &&
               PixelsToTwips(cert->frameGeometry().height()) == kCertMinHeight;
    }));
    // Moves the top edge above the screen. The window corrects this when it is activated, so the
    // main window takes the focus first to make the next activation a real one.
    cert->move(cert->x(), -40);
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    ASSERT_TRUE(wintest::ShowAndActivate(cert));
    EXPECT_TRUE(wintest::WaitUntil([cert] { return cert->frameGeometry().top() == 0; }));
}

// ---- The copy window ------------------------------------------------------------------

class CopyWindowTest : public FilingWindows {
protected:
    void SetUp() override {
        FilingWindows::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(build_.isValid());
        ecrPath_ = build_.filePath(QStringLiteral("FQ141850.23A1"));
        piPath_ = build_.filePath(QStringLiteral("PI141850.23A1"));
        WriteCopyTestFile(ecrPath_, "ECR of this build\r\n");
        WriteCopyTestFile(piPath_, "PI of this build\r\n");
        // Setting an empty handoff returns the one in place, which is kept for EndBuild and then
        // installed again at once.
        handoff_ = SetEcrFilesHandoff({});
        SetEcrFilesHandoff(handoff_);
    }
    void OfferMedia(const QStringList& media) {
        // The list is copied into the function, so it stays valid after the call; the counter
        // tells how often the drives were asked for.
        SetRemovableDrivesForTest([this, media] {
            ++lookups_;
            return media;
        });
    }
    // The end of a build: the copy window with its files.
    frmCopy2Floppy* EndBuild() {
        // Passes the paths as they stand now, so a test can change them and call EndBuild again to
        // act as a later build.
        handoff_(ecrPath_, piPath_);
        frmCopy2Floppy* window = CopyWindow();
        if (!window || !wintest::ShowAndActivate(window)) {
            ADD_FAILURE() << "no copy window";
            return nullptr;
        }
        return window;
    }
    QTemporaryDir build_;
    QString ecrPath_;
    QString piPath_;
    EcrFilesHandoff handoff_;
    int lookups_ = 0;

    // Clicks a medium's option button on its round mark.
    static void ChooseMedium(frmCopy2Floppy* window, int index) {
        QRadioButton* option = window->OptDrive[index];
        // A click beside the mark or the text might not reach the button, so the position is given
        // and the result is checked at once.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        EXPECT_TRUE(option->isChecked()) << index;
    }
};

TEST_F(CopyWindowTest, OffersTheFirstThreeMediaWithEnterOnOkOrOnCancelInDebug) {
    struct Case {
        QStringList media;
        bool debug;
        int offered;
        bool okDefault;
    };
    const QStringList four{QStringLiteral("/media/ann/KINGSTON"), QStringLiteral("/media/ann/SD"),
                           QStringLiteral("/mnt/R&D"), QStringLiteral("/media/ann/FOURTH")};
    // Two media fill two buttons, four fill only the three there are, and in debug mode the
    // default button moves from Ok to Cancel.
    const Case cases[] = {
        {four.mid(0, 2), false, 2, true},
        {four, false, 3, true},
        {four.mid(0, 1), true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.media.size() << " media, debug " << c.debug);
        gDebug = c.debug;
        OfferMedia(c.media);
        frmCopy2Floppy* window = EndBuild();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Copy ECR and PI to removable drive"));
        // Buttons without a medium must be hidden and disabled, and none may be chosen beforehand,
        // so the user has to pick a medium.
        for (int i = 0; i < frmCopy2Floppy::kDriveButtons; ++i) {
            QRadioButton* option = window->OptDrive[i];
            EXPECT_EQ(option->isVisible(), i < c.offered) << i;
            EXPECT_EQ(option->isEnabled(), i < c.offered) << i;
            EXPECT_FALSE(option->isChecked()) << i;
            if (i < c.offered) {
                EXPECT_EQ(option->toolTip(), c.media[i]);
                // The label uses the last part of the path. A single & marks the shortcut letter,
                // so one inside the name is doubled: /mnt/R&D gives "Copy To The &R&&D Drive",
                // with R as the shortcut.
                EXPECT_EQ(option->text(),
                          QStringLiteral("Copy To The &") +
                              c.media[i].section(u'/', -1).replace(u'&', QStringLiteral("&&")) +
                              QStringLiteral(" Drive"));
            }
        }
        EXPECT_TRUE(window->cmdProcess->isEnabled());
        EXPECT_EQ(window->cmdProcess->isDefault(), c.okDefault);
        EXPECT_EQ(window->cmdCancel->isDefault(), !c.okDefault);
        // Esc does nothing; Ok with no medium chosen closes without a word.
        wintest::BoxAnswerer none(QList<wintest::Box>{});
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_EQ(CopyWindow(), window);
        QTest::mouseClick(window->cmdProcess, Qt::LeftButton);
        EXPECT_TRUE(none.finish());
        EXPECT_FALSE(CopyWindow());
        ProcessDeletes();
    }
}

TEST_F(CopyWindowTest, WithoutAMediumTheUserIsToldBeforeTheWindowShowsWhereTheFilesLie) {
    OfferMedia({});
    // Starts as true, so the test fails if the timer never runs while the box is open.
    bool shownUnderTheBox = true;
    // The timer fires in the message box's own event loop, which is the moment to see whether the
    // copy window is already visible.
    QTimer::singleShot(0, [&] {
        const QWidget* window = CopyWindow();
        shownUnderTheBox = window && window->isVisible();
    });
    wintest::BoxAnswerer boxes(QList<wintest::Box>{
        {"You do not have any removable drives. Please follow the instructions on the next "
         "screen and copy the files as directed and either burn a CD or insert a flash drive.",
         "OK"}});
    frmCopy2Floppy* window = EndBuild();
    ASSERT_TRUE(boxes.finish());
    EXPECT_TRUE(boxes.seenTexts().value(0).startsWith(QStringLiteral("CMS Delivery Problem\n")));
    EXPECT_FALSE(shownUnderTheBox);
    ASSERT_TRUE(window);
    // With nothing to copy to, only Cancel can be used, and the window serves to show where the
    // files lie.
    EXPECT_FALSE(window->cmdProcess->isEnabled());
    EXPECT_TRUE(window->cmdCancel->isDefault());
    EXPECT_TRUE(window->tbLocation->text().endsWith(
        QStringLiteral("must be submitted and they are located at ") + build_.path() + u'/'));
    QTest::keyClick(window, Qt::Key_Return); // Enter presses Cancel
    EXPECT_FALSE(CopyWindow());
}

// Ok copies both files or neither: a failed copy keeps the window open, and the medium keeps
// what it held, as the box says.
TEST_F(CopyWindowTest, OkCopiesBothFilesOrNeitherAndAFailedCopyKeepsTheWindow) {
    QTemporaryDir gone;
    QTemporaryDir stick;
    ASSERT_TRUE(gone.isValid() && stick.isValid());
    // The path is kept before the folder is removed, so it can still be offered as a medium that
    // no longer exists.
    const QString gonePath = gone.path();
    gone.remove(); // pulled out
    const QString stickEcr = stick.filePath(QStringLiteral("FQ141850.23A1"));
    const QString stickPi = stick.filePath(QStringLiteral("PI141850.23A1"));
    // An older pair under the same names is there to show whether a failed copy touches what the
    // medium held.
    WriteCopyTestFile(stickEcr, "an older ECR copy\r\n");
    WriteCopyTestFile(stickPi, "an older PI copy\r\n");
    OfferMedia({gonePath, stick.path()});
    frmCopy2Floppy* window = EndBuild();
    ASSERT_TRUE(window);

    ChooseMedium(window, 0);
    {
        wintest::BoxAnswerer boxes(
            {{QStringLiteral("The following error occurred while coping %1 and %2 to %3/%4 and "
                             "%3/%5.")
                  .arg(ecrPath_, piPath_, gonePath, QStringLiteral("FQ141850.23A1"),
                       QStringLiteral("PI141850.23A1")),
              "OK"}});
        QTest::mouseClick(window->cmdProcess, Qt::LeftButton);
        ASSERT_TRUE(boxes.finish());
        EXPECT_TRUE(boxes.seenTexts().value(0).startsWith(QStringLiteral("Copy Error\n")));
    }
    // The window stays, so the user can choose another medium without a new build.
    EXPECT_EQ(CopyWindow(), window);

    // The PI file fails: the older pair stays on the stick, and the box says so.
    QFile::rename(piPath_, piPath_ + QStringLiteral(".away"));
    ChooseMedium(window, 1);
    {
        wintest::BoxAnswerer boxes(QList<wintest::Box>{
            {QStringLiteral("Neither file was copied to the medium. The earlier files %1 and %2 "
                            "are kept as they were.")
                 .arg(stickEcr, stickPi),
             "OK"}});
        QTest::mouseClick(window->cmdProcess, Qt::LeftButton);
        ASSERT_TRUE(boxes.finish());
    }
    EXPECT_EQ(ReadCopyTestFile(stickEcr), QByteArray("an older ECR copy\r\n"));
    EXPECT_EQ(ReadCopyTestFile(stickPi), QByteArray("an older PI copy\r\n"));
    EXPECT_EQ(CopyWindow(), window);

    // With the file back, the same window and the same choice succeed, which shows that the
    // failures left nothing behind that blocks a new try.
    QFile::rename(piPath_ + QStringLiteral(".away"), piPath_);
    wintest::BoxAnswerer none(QList<wintest::Box>{});
    QTest::keyClick(window->OptDrive[1], Qt::Key_Return); // Enter presses Ok
    EXPECT_TRUE(none.finish());
    EXPECT_EQ(ReadCopyTestFile(stickEcr), QByteArray("ECR of this build\r\n"));
    EXPECT_EQ(ReadCopyTestFile(stickPi), QByteArray("PI of this build\r\n"));
    EXPECT_FALSE(CopyWindow());
}

// A second build while the copy window is open reuses it: the paths are replaced, but the drives
// are not looked up again.
TEST_F(CopyWindowTest, ALaterBuildShowsTheSameWindowWithItsOwnFolderOnce) {
    QTemporaryDir stick;
    ASSERT_TRUE(stick.isValid());
    OfferMedia({stick.path()});
    frmCopy2Floppy* window = EndBuild();
    ASSERT_TRUE(window);
    QTemporaryDir later;
    ASSERT_TRUE(later.isValid());
    // A kept name that breaks the naming rule: the copy takes the files the build names.
    ecrPath_ = later.filePath(QStringLiteral("REPORT.TXT"));
    piPath_ = later.filePath(QStringLiteral("PIPORT.TXT"));
    WriteCopyTestFile(ecrPath_, "later ECR\r\n");
    WriteCopyTestFile(piPath_, "later PI\r\n");
    // Puts the copy window in the background, as it would be when the user starts another build.
    ASSERT_TRUE(wintest::ShowAndActivate(main_.get()));
    EXPECT_EQ(EndBuild(), window);
    // Still one after two builds, so the media offered are those found when the window was first
    // made.
    EXPECT_EQ(lookups_, 1);
    EXPECT_TRUE(
        window->tbLocation->text().endsWith(QStringLiteral("located at ") + later.path() + u'/'));
    EXPECT_FALSE(window->tbLocation->text().contains(build_.path()));
    // The choice is made only after the second build, so the copy has to take the later files and
    // not those the window was opened with.
    ChooseMedium(window, 0);
    QTest::mouseClick(window->cmdProcess, Qt::LeftButton);
    EXPECT_EQ(ReadCopyTestFile(stick.filePath(QStringLiteral("REPORT.TXT"))),
              QByteArray("later ECR\r\n"));
    EXPECT_EQ(ReadCopyTestFile(stick.filePath(QStringLiteral("PIPORT.TXT"))),
              QByteArray("later PI\r\n"));
}

} // namespace
