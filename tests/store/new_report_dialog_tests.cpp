/*
 * Checks how a new report is entered and created: first the functions that read provider numbers,
 * dates and period lengths, then the dialog that uses such entries. The dialog tests fill the
 * fields, script the message boxes and file dialogs they expect, and press Create. They then look
 * at the dialog, the folder and gDB to see whether a report was made. Each runs in its own
 * temporary folder, which is also the saved default folder for reports, and closes any open report
 * at the end.
 */
#include "store/frm_create_new_crf.h"
#include "store/new_report_checks.h"

#include "app/frm_main.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A whole-day value at midnight, so that adding days to it gives the value of a later date.
double Date(int y, int m, int d) {
    return ToDateValue(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

TEST(NewReportChecks, ProviderNumbers) {
    // Hyphens are dropped wherever they stand, and six characters must remain: "14-18-50" still
    // gives 14-1850, while five, seven or none are refused.
    for (const char* good : {"141850", "14-1850", "14-18-50"})
        EXPECT_EQ(NormalizeProviderNumber(QString::fromLatin1(good)), QStringLiteral("14-1850"));
    // Letters are allowed and come back in upper case.
    EXPECT_EQ(NormalizeProviderNumber(QStringLiteral("ab1234")), QStringLiteral("AB-1234"));
    for (const char* bad : {"14185", "1418500", ""})
        EXPECT_FALSE(NormalizeProviderNumber(QString::fromLatin1(bad))) << bad;
}

TEST(NewReportChecks, DatesAndSpans) {
    // The limit lies between these two days: 1/1/1966 is the first start date accepted.
    EXPECT_FALSE(ReadStartDate(QStringLiteral("12/31/1965")));
    EXPECT_TRUE(ReadStartDate(QStringLiteral("1/1/1966")));
    // The two-digit year 20 is read as 2020. The suggested end is a year later less one day,
    // 3/31/2021, shown below with a four-digit and a two-digit year.
    const double start = *ReadStartDate(QStringLiteral("4/1/20"));
    EXPECT_EQ(start, Date(2020, 4, 1));
    EXPECT_EQ(SystemShortDateText(SuggestedEndDate(start)), QStringLiteral("3/31/2021"));
    EXPECT_EQ(ShortDateText(SuggestedEndDate(start)), QStringLiteral("3/31/21"));

    const double s = Date(2020, 1, 1);
    // The length is the end value minus the start value, from 28 up to and including 457.
    EXPECT_FALSE(IsValidPeriodSpan(s, s + 27));
    EXPECT_TRUE(IsValidPeriodSpan(s, s + 28));
    EXPECT_TRUE(IsValidPeriodSpan(s, s + 457));
    EXPECT_FALSE(IsValidPeriodSpan(s, s + 458));
    // 2020 is a leap year, so 12/31/2020 is 365 days after the start and still within one year;
    // 1/1/2021 is 366 days after it and the first that goes beyond.
    EXPECT_FALSE(SpansMoreThanOneYear(s, Date(2020, 12, 31)));
    EXPECT_TRUE(SpansMoreThanOneYear(s, Date(2021, 1, 1)));
}

class NewReportDialog : public ::testing::Test {
protected:
    // The folder setting is saved before a dialog is built, as the save dialog is expected to
    // start there.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        InstallWorksheetModules();
        SaveSetting(QStringLiteral("Corvale 224"), QStringLiteral("Startup"),
                    QStringLiteral("CRFLoc"), folder_.path());
    }
    // The report is closed while its folder still exists; the folder is a member of the fixture
    // and is removed only after this.
    void TearDown() override {
        TakeOpenReportDatabase().reset();
        gCRFPath.clear();
    }
    // The number is entered without its hyphen, so a test that later finds 14-1850 in the field
    // knows that the dialog has read and rewritten it.
    void Fill(frmCreateNewCRF& dialog, const char* start, const char* end) {
        dialog.txtProviderNum->setText(QStringLiteral("141850"));
        dialog.txtFYStart->setText(QString::fromLatin1(start));
        dialog.txtFYEnd->setText(QString::fromLatin1(end));
        dialog.txtFacilityName->setText(QStringLiteral("Prairie Health Center"));
    }
    QTemporaryDir folder_;
    TemporarySettings settings_;
    FixedClock clock_{QDate(2024, 3, 15), QTime(10, 30)};
};

TEST_F(NewReportDialog, CancelInTheSaveDialogKeepsTheEntries) {
    frmCreateNewCRF dialog;
    Fill(dialog, "1/1/2023", "12/31/2023");
    ScriptedFileDialogs files;
    // The empty path is the answer of a cancelled dialog.
    files.expect(QStringLiteral("Name New Cost Report File (CRF)"), QString());
    dialog.cmdCreate_Click();
    EXPECT_FALSE(dialog.Created());
    EXPECT_TRUE(dialog.cmdCreate->isEnabled());
    // The entries survive in normalized form: the number has gained its hyphen and the start date
    // shows a two-digit year.
    EXPECT_EQ(dialog.txtProviderNum->text(), QStringLiteral("14-1850"));
    EXPECT_EQ(dialog.txtFYStart->text(), QStringLiteral("1/1/23"));
    EXPECT_EQ(dialog.txtFacilityName->text(), QStringLiteral("Prairie Health Center"));
    ASSERT_EQ(files.shown().size(), 1u);
    EXPECT_EQ(files.shown()[0].startFolder, folder_.path());
    EXPECT_EQ(gDB, nullptr);
}

TEST_F(NewReportDialog, RefusesShortPeriodsAndAsksAboutLongOnes) {
    // The same dialog serves both attempts, so it must take new entries after a refusal. No file
    // dialog is scripted, as both attempts end before a file is asked for.
    frmCreateNewCRF dialog;
    Fill(dialog, "1/1/2023", "1/28/2023"); // 27 days
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Invalid sequence of dates"));
        dialog.cmdCreate_Click();
    }
    Fill(dialog, "1/1/2023", "1/2/2024"); // 366 days
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("span more than one fiscal year"), vb::No);
        dialog.cmdCreate_Click();
    }
    EXPECT_FALSE(dialog.Created());
}

// Entry errors, a name too long for the report among them, are refused in the dialog itself:
// no save dialog, no file, the caption as it was and every entry still there. A file that
// cannot be made leaves the dialog the same way.
TEST_F(NewReportDialog, RefusalsKeepTheDialogItsEntriesAndTheCaption) {
    // Built only so that its caption can be compared: a refused report must not appear there.
    frmMain main;
    const QString caption = main.windowTitle();
    frmCreateNewCRF dialog;
    Fill(dialog, "1/1/2023", "12/31/2023");
    // 39 characters, three over the limit of 36. The quotes and SQL words must also come through
    // in the field unaltered.
    const QString name = QStringLiteral("O'Brien \"quoted\" ; '); DROP TABLE A; --");
    dialog.txtFacilityName->setText(name);
    const auto expectKept = [&](const QString& kept) {
        EXPECT_FALSE(dialog.Created());
        EXPECT_TRUE(dialog.cmdCreate->isEnabled());
        EXPECT_EQ(dialog.txtProviderNum->text(), QStringLiteral("14-1850"));
        EXPECT_EQ(dialog.txtFYStart->text(), QStringLiteral("1/1/23"));
        EXPECT_EQ(dialog.txtFYEnd->text(), QStringLiteral("12/31/23"));
        EXPECT_EQ(dialog.txtFacilityName->text(), kept);
        EXPECT_EQ(main.windowTitle(), caption);
        // Hidden files are listed too, so that a leftover temporary file would be noticed as well.
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(gDB, nullptr);
    };
    {
        ScriptedFileDialogs files; // none may be shown
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("at most 36 characters; it has 39"));
        dialog.cmdCreate_Click();
        EXPECT_TRUE(files.shown().empty());
    }
    expectKept(name);

    dialog.txtFacilityName->setText(QStringLiteral("Prairie Health Center"));
    {
        ScriptedFileDialogs files;
        // The subfolder "gone" does not exist, so SQLite cannot create the file. This failure
        // comes after the entries were accepted, and must still leave the dialog as it was.
        files.expect(QStringLiteral("Name New"), folder_.filePath(QStringLiteral("gone/NEW.CRF")));
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("unable to open database file"));
        dialog.cmdCreate_Click();
    }
    expectKept(QStringLiteral("Prairie Health Center"));
}

TEST_F(NewReportDialog, CreateBuildsTheReport) {
    frmCreateNewCRF dialog;
    Fill(dialog, "1/1/2023", "12/31/2023");
    ScriptedFileDialogs files;
    files.expect(QStringLiteral("Name New"), folder_.filePath(QStringLiteral("NEW.CRF")));
    dialog.cmdCreate_Click();
    EXPECT_TRUE(dialog.Created());
    // Fatal on failure, because the last check calls through gDB.
    ASSERT_NE(gDB, nullptr);
    EXPECT_EQ(gProviderNumber, QStringLiteral("14-1850"));
    EXPECT_EQ(gFYEnd, Date(2023, 12, 31));
    // Finding a worksheet table shows that the report's worksheets were built, beyond an empty
    // file with an identity.
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("A1")));
}

} // namespace
