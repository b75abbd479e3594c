/*
 * Checks that a new provider number, name and fiscal period reach the places in a report that
 * repeat them, and that a failed write, a refused entry or a "no" leaves the report as it was. The
 * Identity tests call the writing functions directly on a signed report in gDB whose worksheet
 * cells hold known old values. The IdentityWindow tests drive the edit window over that same
 * report, with a main window open and the message boxes and file dialogs scripted in advance. The
 * open database and the globals for provider, period and path are shared state, so a test reads
 * its results there after the action.
 */
#include "store/frm_crf_edit_key.h"
#include "store/identity_change.h"

#include "app/frm_main.h"
#include "platform/clock.h"
#include "shell/globals.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/failing_trigger.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Midnight is used so that the value is a whole day: adding a number of days to it gives another
// day's value, which the period tests below rely on.
double Date(int y, int m, int d) {
    return ToDateValue(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Line numbers are bound as Currency, the type of the LineNum column, so that "1.01" is compared
// as an exact decimal. The parse result is dereferenced unchecked, so the text must be a valid
// number.
FieldValue Line(const char* line) {
    return *Currency::parse(QString::fromLatin1(line));
}

// A signed report with the identity cells of S-1 Part I and S-3 Part I as their makers lay
// them out.
class Identity : public ReportFixture {
protected:
    // The order matters: the database must exist before the tables are built, and Master must be
    // there before its signature cells can be filled.
    void SetUp() override {
        ReportFixture::SetUp();
        ASSERT_TRUE(CreateReportDatabase());
        BuildWorksheetsTable();
        BuildMasterTable();
        // The signature is filled in so that its clearing can be seen; on an unsigned report those
        // cells would be empty before and after.
        gDB->Execute(QStringLiteral("UPDATE Master SET ESFirstName = 'Ann', ESLastName = 'Lee', "
                                    "ESTitle = 'CFO', ESDate = ?"),
                     {FieldValue::date(Date(2024, 3, 1))});
        gDB->CreateTable(TableDef(QStringLiteral("S1p1"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Col_1"), 255)
                             .allowZeroLength()
                             .text(QStringLiteral("Col_2"), 255)
                             .allowZeroLength());
        for (const char* line : {"1", "2", "4"})
            gDB->Execute(QStringLiteral("INSERT INTO S1p1 VALUES (?, 'old', 'old')"), {Line(line)});
        gDB->CreateTable(TableDef(QStringLiteral("S3p1"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Col_0"), 255)
                             .allowZeroLength());
        for (const char* line : {"1", "1.01", "2", "3", "5", "23"})
            gDB->Execute(QStringLiteral("INSERT INTO S3p1 VALUES (?, '14-1850')"), {Line(line)});
        gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = '14-9999' WHERE LineNum = ?"),
                     {Line("1.01")});
    }

    // A null comes back as "<null>", so that a cleared cell is not mistaken for one holding an
    // empty text.
    static QString Text(const QString& sql, const SqlParams& params = {}) {
        const FieldValue value = gDB->QueryValue(sql, params);
        return value.isNull() ? QStringLiteral("<null>") : value.toText();
    }
    // The column number is put into the SQL text because a column name cannot be bound as a
    // parameter; the line number is bound.
    static QString S1p1(const char* line, int column) {
        return Text(QStringLiteral("SELECT Col_%1 FROM S1p1 WHERE LineNum = ?").arg(column),
                    {Line(line)});
    }
    static QString S3p1(const char* line) {
        return Text(QStringLiteral("SELECT Col_0 FROM S3p1 WHERE LineNum = ?"), {Line(line)});
    }
    static QString Master(const char* column) {
        return Text(QStringLiteral("SELECT %1 FROM Master").arg(QLatin1String(column)));
    }

    ReportIdentity NewIdentity() const {
        ReportIdentity identity;
        identity.providerNumber = QStringLiteral("15-2222");
        identity.providerName = QStringLiteral("O'Hara Clinic");
        identity.fyStart = Date(2023, 7, 1);
        identity.fyEnd = Date(2024, 6, 30);
        identity.fyStartText = QStringLiteral("7/1/2023");
        identity.fyEndText = QStringLiteral("6/30/2024");
        return identity;
    }

    // Looks at one cell or more in each of the three tables, so that a change undone in one table
    // but left in another is noticed. It reads through gDB, so it judges whichever report is open
    // at the time.
    void ExpectOldIdentity() {
        EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("14-1850"));
        EXPECT_EQ(Master("ESFirstName"), QStringLiteral("Ann"));
        EXPECT_EQ(S1p1("1", 1), QStringLiteral("old"));
        EXPECT_EQ(S3p1("1"), QStringLiteral("14-1850"));
    }
};

TEST_F(Identity, WritesEveryPlaceAndClearsTheSignature) {
    WriteReportIdentity(NewIdentity());

    EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("15-2222"));
    EXPECT_EQ(Master("ProviderName"), QStringLiteral("O'Hara Clinic"));
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT FYStart FROM Master")).toDouble(),
              Date(2023, 7, 1));
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT FYEnd FROM Master")).toDouble(),
              Date(2024, 6, 30));
    // The signature was given for the old identity's figures; each of its cells must be null, not
    // just empty.
    for (const char* column : {"ESFirstName", "ESLastName", "ESTitle", "ESDate"})
        EXPECT_EQ(Master(column), QStringLiteral("<null>")) << column;

    EXPECT_EQ(S1p1("1", 1), QStringLiteral("O'Hara Clinic"));
    EXPECT_EQ(S1p1("1", 2), QStringLiteral("15-2222"));
    EXPECT_EQ(S1p1("4", 1), QStringLiteral("7/1/2023"));
    EXPECT_EQ(S1p1("4", 2), QStringLiteral("6/30/2024"));
    EXPECT_EQ(S1p1("2", 1), QStringLiteral("old"));
    for (const char* line : {"1", "3", "5", "23"})
        EXPECT_EQ(S3p1(line), QStringLiteral("15-2222")) << line;
    EXPECT_EQ(S3p1("1.01"), QStringLiteral("14-9999")); // a consolidated site's own CCN
    EXPECT_EQ(S3p1("2"), QStringLiteral("14-1850"));

    // The globals must follow the tables, since other code reads the identity from them and not
    // from Master.
    EXPECT_EQ(gProviderNumber, QStringLiteral("15-2222"));
    EXPECT_EQ(gProviderName, QStringLiteral("O'Hara Clinic"));
    EXPECT_EQ(gFYEnd, Date(2024, 6, 30));
}

// With both worksheet tables gone, the write must skip them without an error and still reach
// Master.
TEST_F(Identity, WorksheetsNotInTheReportArePassedOver) {
    gDB->DropTable(QStringLiteral("S1p1"));
    gDB->DropTable(QStringLiteral("S3p1"));
    WriteReportIdentity(NewIdentity());
    EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("15-2222"));
}

TEST_F(Identity, AFailedWriteChangesNothing) {
    // Master is written last: the worksheet lines written before it must come back.
    AddFailingTrigger(*gDB, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Master BEGIN "
                                           "SELECT RAISE(ABORT, 'Master is locked.'); END"));
    EXPECT_THROW(WriteReportIdentity(NewIdentity()), DbError);
    ExpectOldIdentity();
    // The global must not run ahead of the database: after the rollback it still holds the old
    // number.
    EXPECT_EQ(gProviderNumber, QStringLiteral("14-1850"));
}

// Save's change: the identity and the upgrade to its period commit together, or neither.
TEST_F(Identity, ThePeriodChangeAsksBeforeItDropsAnEntryAndWritesNothingOnNo) {
    gDB->Execute(QStringLiteral("ALTER TABLE S3p1 ADD COLUMN Col_1 INTEGER"));
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_1 = 12 WHERE LineNum = ?"), {Line("23")});
    const double oldEnd = gFYEnd;
    double periodSeen = 0;
    enum Outcome { No, Fails, Yes };
    Outcome outcome = No;
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS3p1"), [&] {
        periodSeen = gFYEnd;
        RemoveLinesOfOtherPeriod(QStringLiteral("S3p1"), QStringLiteral("LineNum > ?"),
                                 {Line("22")},
                                 {QStringLiteral("LineNum"), QStringLiteral("Col_0")});
        // The missing table makes this statement throw after the removal has been done, so the
        // rollback has to bring back both the removed line and the identity.
        if (outcome == Fails)
            gDB->Execute(QStringLiteral("UPDATE NoSuchTable SET LineNum = 1"));
    });
    QStringList asked;
    // Notes each entry as line and column, "23 Col_1" here, and says yes only in the last round.
    const auto answer = [&](const EntriesOfOtherPeriod& entries) {
        for (const EntryOfOtherPeriod& entry : entries)
            asked << entry.line.toString() + u' ' + entry.column;
        return outcome == Yes;
    };
    // No and Fails come first because they must leave the report unchanged, which gives the next
    // round the same starting point. Yes alters it for good and so has to be last.
    for (Outcome o : {No, Fails, Yes}) {
        SCOPED_TRACE(o);
        outcome = o;
        asked.clear();
        if (o == Fails)
            EXPECT_THROW(ChangeReportIdentity(NewIdentity(), answer), DbError);
        else
            EXPECT_EQ(ChangeReportIdentity(NewIdentity(), answer), o == Yes);
        // The upgrade must already see the new period end while it runs, even in the rounds that
        // are undone afterwards.
        EXPECT_EQ(periodSeen, NewIdentity().fyEnd);
        // In the failing round the error comes before the question, so nothing has been asked; in
        // the other two the single entry is asked about once.
        EXPECT_EQ(asked, o == Fails ? QStringList() : QStringList{"23 Col_1"});
        if (o == Yes)
            break;
        // After No or Fails the tables, the globals and the entry of 12 must all be back, although
        // the upgrade saw the new period in between.
        ExpectOldIdentity();
        EXPECT_EQ(gFYEnd, oldEnd);
        EXPECT_EQ(gProviderNumber, QStringLiteral("14-1850"));
        EXPECT_EQ(Cell(QStringLiteral("S3p1"), "23", QStringLiteral("Col_1")).toText(),
                  QStringLiteral("12"));
    }
    EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("15-2222"));
    EXPECT_EQ(gFYEnd, NewIdentity().fyEnd);
    EXPECT_TRUE(Cell(QStringLiteral("S3p1"), "23", QStringLiteral("Col_1")).isNull());
    // The registered procedure refers to local variables of this test, so it is taken out before
    // they go out of scope; a later upgrade would otherwise call into dead variables.
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS3p1"), nullptr);
}

// ---- The window ------------------------------------------------------------------------

// A worksheet window as the framework finds it: by name and caption.
class StandInForm : public QWidget, public WorksheetForm {
public:
    StandInForm(const char* name, const char* caption) {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(QString::fromLatin1(caption));
        show();
    }
    void FormSetup() override {}
    // Counts the reloads, so that a test can tell a window that was refreshed from one that was
    // merely left open.
    void SetGrd() override { ++reloads; }
    int reloads = 0;
};

// Adds an open main window to the report, since saving also changes its caption and menu. The
// submit menu is enabled beforehand so that Save can be seen to disable it.
class IdentityWindow : public Identity {
protected:
    void SetUp() override {
        Identity::SetUp();
        main_ = std::make_unique<frmMain>();
        main_->Menu(QStringLiteral("mnuReportSubmit"))->setEnabled(true);
    }
    // The main window goes first, while the report beneath it is still in place.
    void TearDown() override {
        main_.reset();
        Identity::TearDown();
    }
    // The facility name is left as the window loaded it; a test that wants another sets it
    // afterwards.
    void Fill(frmCRFEditKey& window, const QString& ccn, const QString& start, const QString& end) {
        window.txtProviderNum->setText(ccn);
        window.txtFYStart->setText(start);
        window.txtFYEnd->setText(end);
    }
    bool BuildMenuEnabled() { return main_->Menu(QStringLiteral("mnuReportSubmit"))->isEnabled(); }

    std::unique_ptr<frmMain> main_;
    TemporarySettings settings_;
};

TEST_F(IdentityWindow, OpensWithTheReportIdentity) {
    frmCRFEditKey window;
    EXPECT_EQ(window.txtProviderNum->text(), QStringLiteral("14-1850"));
    EXPECT_EQ(window.txtFYStart->text(), QStringLiteral("1/1/2023"));
    EXPECT_EQ(window.txtFYEnd->text(), QStringLiteral("12/31/2023"));
    EXPECT_EQ(window.txtFacilityName->text(), QStringLiteral("Prairie Health Center"));
}

TEST_F(IdentityWindow, SaveWritesTheNewIdentityAndKeepsOnlyTheS1Part1Windows) {
    StandInForm viewS1p1("frmViewS1p1", "View Worksheet S1p1");
    StandInForm viewS3p1("frmViewS3p1", "View Worksheet S3p1");

    frmCRFEditKey window;
    // The entries are typed in short form, without the hyphen and with two-digit years, to show
    // that the stored values are the normalized ones: 152222 becomes 15-2222 and 7/1/23 becomes
    // 7/1/2023.
    Fill(window, QStringLiteral("152222"), QStringLiteral("7/1/23"), QStringLiteral("6/30/24"));
    window.txtFacilityName->setText(QStringLiteral("O'Hara Clinic"));
    window.cmdSave_Click();

    EXPECT_TRUE(window.Saved());
    EXPECT_EQ(window.txtProviderNum->text(), QStringLiteral("15-2222"));
    EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("15-2222"));
    EXPECT_EQ(Master("ESTitle"), QStringLiteral("<null>"));
    EXPECT_EQ(S1p1("1", 1), QStringLiteral("O'Hara Clinic"));
    EXPECT_EQ(S1p1("4", 1), QStringLiteral("7/1/2023"));
    EXPECT_EQ(S3p1("3"), QStringLiteral("15-2222"));
    EXPECT_FALSE(BuildMenuEnabled());
    EXPECT_TRUE(main_->windowTitle().endsWith(QStringLiteral(") -- TEST.CRF")));
    // The S1p1 window stays open and is reloaded once, as it shows cells that have just changed.
    // The S3p1 window is closed without a reload.
    EXPECT_TRUE(FindLoadedWindow(QStringLiteral("frmViewS1p1")));
    EXPECT_FALSE(FindLoadedWindow(QStringLiteral("frmViewS3p1")));
    EXPECT_EQ(viewS1p1.reloads, 1);
    EXPECT_EQ(viewS3p1.reloads, 0);
}

TEST_F(IdentityWindow, ProviderNumberIsSixCharactersWithOrWithoutTheHyphen) {
    for (const char* typed : {"123456", "12-3456"}) {
        frmCRFEditKey window;
        window.txtProviderNum->setText(QString::fromLatin1(typed));
        window.cmdSave_Click();
        EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("12-3456")) << typed;
    }
}

TEST_F(IdentityWindow, LeavingTheFieldsChecksThem) {
    frmCRFEditKey window;
    {
        // Only one message is scripted, for the five-digit number. The block ends this script
        // before the next one further down begins.
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("You have entered an invalid CCN!\rCCN must be 6 digits."));
        window.txtProviderNum->setText(QStringLiteral("12345"));
        window.txtProviderNum_LostFocus();
        window.txtProviderNum->clear();
        window.txtProviderNum_LostFocus(); // empty: nothing to say
    }
    // With the end date empty, leaving a valid start date fills in the last day of a one-year
    // period: 1/1/2023 gives 12/31/2023.
    window.txtFYStart->setText(QStringLiteral("1/1/2023"));
    window.txtFYEnd->clear();
    window.txtFYStart_LostFocus();
    EXPECT_EQ(window.txtFYEnd->text(), QStringLiteral("12/31/2023"));

    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Fiscal Year Start date is not a valid date."));
    boxes.expect(QStringLiteral("Fiscal Year End date is not a valid date."));
    // One day before 1/1/1966, the earliest start accepted, so the text is a real date and is
    // still refused.
    window.txtFYStart->setText(QStringLiteral("12/31/1965"));
    window.txtFYStart_LostFocus();
    window.txtFYEnd->setText(QStringLiteral("soon"));
    window.txtFYEnd_LostFocus();
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Error: Invalid Fiscal Year Start Date"));
    EXPECT_EQ(boxes.shown().at(1).title, QStringLiteral("Error: Invalid Fiscal Year End Date"));
}

TEST_F(IdentityWindow, RefusedEntriesWriteNothing) {
    const double start = Date(2023, 1, 1);
    struct Case {
        const char* ccn;
        double end;        // days after the start; 0 for the start itself
        const char* start; // the start field's text
        int answer;        // to the more-than-a-year question, when it comes
        const char* message;
    };
    // Counted from 1/1/2023, 364 days is 12/31/2023, a full year; 27 and 458 lie just outside the
    // accepted 28 to 457. For 458 the long-period question is answered yes and the refusal still
    // follows. For 366 the answer no is itself the refusal, so no message comes. The last row has
    // a good length and fails on its start date alone.
    const Case cases[] = {
        {"1234567", 364, "1/1/2023", vb::Yes, "CCN must be 6 characters."},
        {"14-1850", 0, "1/1/2023", vb::Yes, "FY End preceeds FY Start."},
        {"14-1850", 27, "1/1/2023", vb::Yes, "at least 28 days after"},
        {"14-1850", 458, "1/1/2023", vb::Yes, "at least 28 days after"},
        {"14-1850", 366, "1/1/2023", vb::No, nullptr},
        {"14-1850", 364, "3/16/2026", vb::Yes, "Invalid Start Date, please correct"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ccn) + " " + std::to_string(c.end) + " " + c.start);
        frmCRFEditKey window;
        // The end is counted from the row's own start, so that the 3/16/2026 row keeps its 364
        // days.
        const double from = ParseDateText(QString::fromLatin1(c.start)).value_or(start);
        Fill(window, QString::fromLatin1(c.ccn), QString::fromLatin1(c.start),
             FormatShortDate(from + c.end));
        ScriptedMessageBoxes boxes;
        // The boxes are scripted in the order they appear: first the question, for more than 365
        // days, then the refusal, if there is one.
        if (c.end > 365)
            boxes.expect(QStringLiteral("span more than one fiscal year"), c.answer);
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message));
        window.cmdSave_Click();
        EXPECT_FALSE(window.Saved());
        // Both buttons must be usable again after a refusal, so that the user can correct the
        // entry and retry.
        EXPECT_TRUE(window.cmdSave->isEnabled());
        EXPECT_TRUE(window.cmdSaveAs->isEnabled());
        ExpectOldIdentity();
    }
}

// The two ends of the accepted range, 1/29/2023 and 4/2/2024; the refused rows above lie one day
// beyond each. Only the longer period brings up the question.
TEST_F(IdentityWindow, PeriodsOf28And457DaysAreAccepted) {
    for (int days : {28, 457}) {
        frmCRFEditKey window;
        Fill(window, QStringLiteral("14-1850"), QStringLiteral("1/1/2023"),
             FormatShortDate(Date(2023, 1, 1) + days));
        ScriptedMessageBoxes boxes;
        if (days > 365)
            boxes.expect(QStringLiteral("span more than one fiscal year"), vb::Yes);
        window.cmdSave_Click();
        EXPECT_TRUE(window.Saved()) << days;
        EXPECT_EQ(gFYEnd, Date(2023, 1, 1) + days);
    }
}

TEST_F(IdentityWindow, SaveAsOntoTheOpenFileIsRefused) {
    frmCRFEditKey window;
    ScriptedFileDialogs files;
    // The dialog answers with the path of the open report itself, which would make the copy
    // overwrite its own source.
    files.expect(QStringLiteral("Save Cost Report File As ..."), gCRFPath);
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral(
        "The file selected is the same one that is currently open, SaveAs aborted."));
    window.txtProviderNum->setText(QStringLiteral("15-2222"));
    window.cmdSaveAs_Click();
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Selection Error"));
    EXPECT_FALSE(window.Saved());
    EXPECT_TRUE(window.cmdSaveAs->isEnabled());
    ExpectOldIdentity();
}

TEST_F(IdentityWindow, SaveAsRefusesABadIdentityBeforeAskingForAFile) {
    frmCRFEditKey window;
    window.txtProviderNum->setText(QStringLiteral("1234567"));
    ScriptedFileDialogs files; // none expected
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("CCN must be 6 characters."));
    window.cmdSaveAs_Click();
    EXPECT_EQ(gCRFPath, folder_.filePath(QStringLiteral("TEST.CRF")));
    // The folder still holds the one original file, so no copy was begun before the identity was
    // checked.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"TEST.CRF"});
}

TEST_F(IdentityWindow, SaveAsPutsTheNewIdentityIntoTheCopyOnly) {
    // Kept now because a successful Save As points gCRFPath at the copy.
    const QString source = gCRFPath;
    const QString copy = folder_.filePath(QStringLiteral("COPY.CRF"));
    frmCRFEditKey window;
    window.txtProviderNum->setText(QStringLiteral("15-2222"));
    ScriptedFileDialogs files;
    files.expect(QStringLiteral("Save Cost Report File As ..."), copy);
    window.cmdSaveAs_Click();

    EXPECT_TRUE(window.Saved());
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_EQ(gCRFTitle, QStringLiteral("COPY.CRF"));
    EXPECT_EQ(gCRFFolder, folder_.path());
    EXPECT_EQ(main_->lblCRFName->text(), copy);
    EXPECT_EQ(Master("ProviderNumber"), QStringLiteral("15-2222"));
    EXPECT_EQ(Master("ESFirstName"), QStringLiteral("<null>"));

    // The copy is closed and the original opened in its place, because ExpectOldIdentity reads
    // whatever gDB has open. The original must still have its number and its signature.
    TakeOpenReportDatabase().reset();
    SetOpenReportDatabase(Database::Open(source));
    ExpectOldIdentity();
}

TEST_F(IdentityWindow, CancelTellsTheSPart1EditWindow) {
    StandInForm editSp1("frmEditSp1", "Edit Worksheet Sp1");
    frmCRFEditKey window;
    window.txtProviderNum->setText(QStringLiteral("15-2222"));
    window.cmdCancel_Click();
    // The edit window learns of the cancel through its "Tag" property, which it can read once this
    // window has closed.
    EXPECT_EQ(editSp1.property("Tag").toString(), QStringLiteral("Cancel"));
    ExpectOldIdentity();
}

} // namespace
