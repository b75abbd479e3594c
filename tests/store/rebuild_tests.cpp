/*
 * Checks that a rebuild replaces a worksheet's table with its maker's defaults, and that a
 * refusal, a cancel or a failing maker leaves the old table. The fixture dumps A1 fresh from its
 * maker and then adds two rows, so a dump equal to defaults_ means rebuilt and one two entries
 * longer means untouched. Tests call RebuildWorksheet directly or go through the window, where an
 * item is chosen and Execute pressed twice, first for the warning and then for the work. Makers
 * come from the registry, which outlives a test, so changes to it are made under a RoutinesBackup.
 */
#include "store/frm_rebuild.h"
#include "store/rebuild.h"

#include "platform/clock.h"
#include "shell/command_runner.h"
#include "shell/long_action.h"
#include "shell/worksheet_registry.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/test_responder.h"
#include "worksheets/worksheet_modules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace {

double Date(int y, int m, int d) {
    return ToDateValue(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// A report with worksheets A and A-1 from their makers and two entries typed into A-1.
class Rebuild : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // Must come before the lookups below, which call the makers that the modules put into the
        // registry.
        InstallWorksheetModules();
        ASSERT_TRUE(CreateReportDatabase());
        BuildWorksheetsTable();
        BuildMasterTable();
        LookupWorksheetItem(QStringLiteral("A"))->routines.makeTable(QStringLiteral("A"));
        LookupWorksheetItem(QStringLiteral("A1"))->routines.makeTable(QStringLiteral("A1"));
        // Taken before the inserts, so it holds the maker's rows alone.
        defaults_ = TableDump(QStringLiteral("A1"));
        for (int line : {1, 2})
            gDB->Execute(QStringLiteral("INSERT INTO A1 (LineNum, Col_1) VALUES (?, 'A')"),
                         {Currency::fromWhole(line)});
        gDB->Execute(QStringLiteral("UPDATE Worksheets SET CalcDate = ? WHERE Item = 'A1'"),
                     {FieldValue::date(Date(2024, 2, 1))});
        // Set once the tables exist, so that the MakeDate written by a rebuild can be compared
        // exactly with the clock.
        clock_.set(QDateTime(QDate(2024, 3, 16), QTime(9, 0)));
    }
    FieldValue DirectoryValue(const char* column) {
        // A column name cannot be bound as a parameter, so it is put into the text; callers pass
        // literals.
        return gDB->QueryValue(QStringLiteral("SELECT %1 FROM Worksheets WHERE Item = 'A1'")
                                   .arg(QLatin1String(column)));
    }
    QStringList defaults_;
};

// Keeps the registry's routines of an item ("S1p2r" for the site reports) and puts them
// back at the end of the test.
class RoutinesBackup {
public:
    // The lookup needs a full item, so S1p2r is looked up as S1p2r00, while the routines are put
    // back under the bare code.
    explicit RoutinesBackup(QString code)
        : code_(std::move(code)),
          saved_(LookupWorksheetItem(code_ == u"S1p2r" ? QStringLiteral("S1p2r00") : code_)
                     ->routines) {}
    ~RoutinesBackup() { SetWorksheetRoutines(code_, saved_); }

private:
    // Must stay declared before saved_: members are initialised in this order, and the lookup for
    // saved_ reads code_ after the argument has been moved from.
    QString code_;
    WorksheetRoutines saved_;
};

TEST_F(Rebuild, ExecuteAsksOnceThenRemakesTheTableKeepingItsCalcDate) {
    frmReBuild_A_Worksheet window;
    EXPECT_FALSE(window.cmdExecute->isEnabled());
    // The window is never shown in this test, so isVisible() would be false in any case;
    // isHidden() tells the frame's own state.
    EXPECT_TRUE(window.fraConfirm->isHidden());
    EXPECT_FALSE(window.cboReBuild->isEditable());
    EXPECT_EQ(window.cboReBuild->currentIndex(), -1);

    // As the list is not editable, this selects the entry with that text and would change nothing
    // if there were none.
    window.cboReBuild->setCurrentText(QStringLiteral("A1"));
    window.cboReBuild_Click();
    EXPECT_TRUE(window.cmdExecute->isEnabled());

    BeepCounter beeps;
    // The first press warns with a beep, opens the confirmation and locks the list, so the item
    // cannot change before the second press; the table is still as it was.
    window.cmdExecute_Click();
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(window.fraConfirm->isHidden());
    EXPECT_FALSE(window.cboReBuild->isEnabled());
    EXPECT_EQ(TableDump(QStringLiteral("A1")).size(), defaults_.size() + 2);

    window.cmdExecute_Click();
    EXPECT_EQ(TableDump(QStringLiteral("A1")), defaults_);
    // The directory row is updated and not made afresh: MakeDate becomes the present time, while
    // CalcDate stays as SetUp wrote it.
    EXPECT_EQ(DirectoryValue("MakeDate").toDouble(), Clock::NowValue());
    EXPECT_EQ(DirectoryValue("CalcDate").toDouble(), Date(2024, 2, 1));
    EXPECT_EQ(DirectoryValue("Calc_Lvl").toDouble(), 9);
    // Back to choosing: the list refilled, nothing chosen.
    EXPECT_TRUE(window.fraConfirm->isHidden());
    EXPECT_TRUE(window.cboReBuild->isEnabled());
    EXPECT_EQ(window.cboReBuild->currentIndex(), -1);
    EXPECT_FALSE(window.cmdExecute->isEnabled());
    EXPECT_TRUE(window.ChosenItem().isEmpty());
}

TEST_F(Rebuild, CancelAfterTheWarningLeavesTheTable) {
    frmReBuild_A_Worksheet window;
    // Shown first, since a window that was never shown would pass the visibility check below
    // without being closed.
    window.show();
    window.cboReBuild->setCurrentText(QStringLiteral("A1"));
    window.cboReBuild_Click();
    window.cmdExecute_Click();
    window.cmdCancel->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(TableDump(QStringLiteral("A1")).size(), defaults_.size() + 2);
}

// The command runner alone refuses a rebuild while other work runs, once and with one beep;
// called by the work that runs, it rebuilds.
TEST_F(Rebuild, OnlyTheRunnerRefusesItWhileALongActionRuns) {
    // Lives to the end of the test, so the direct call further down is also made while an action
    // runs.
    const LongActionGuard running;
    const BeepCounter beeps;
    EXPECT_FALSE(RunAsCommand([] { RebuildWorksheet(QStringLiteral("A1")); }));
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(TableDump(QStringLiteral("A1")).size(), defaults_.size() + 2);
    EXPECT_EQ(RebuildWorksheet(QStringLiteral("A1")), RebuildResult::Rebuilt);
    EXPECT_EQ(TableDump(QStringLiteral("A1")), defaults_);
    EXPECT_EQ(beeps.count(), 1);
}

TEST_F(Rebuild, OffersTheFixedListWithTheSiteReportsInTitleOrder) {
    // Every worksheet as if its module were built.
    std::vector<std::unique_ptr<RoutinesBackup>> backups;
    for (const QString& code : RebuildList()) {
        // Taken before the routines are replaced, or it would put the stub back. Held by pointer
        // because a growing vector of plain objects would destroy the old copies, and each
        // destructor restores the routines too early.
        backups.push_back(std::make_unique<RoutinesBackup>(code));
        SetWorksheetRoutines(code, {[](const QString&) {}, {}, {}});
    }
    // Recorded out of order, with one item that has no number: the list expected below is sorted
    // and leaves S1p2rXX out.
    for (const char* item : {"S1p2r01", "S1p2r00", "S1p2rXX"})
        RecordWorksheetAction(QString::fromLatin1(item), QStringLiteral("Make"), 0);

    EXPECT_EQ(RebuildChoices(),
              QStringList({"A1", "A2", "A21p1", "A21p2", "Bp1", "Bp2", "B1", "E", "E1", "F1", "Sp1",
                           "S1p1", "S1p2r00", "S1p2r01", "S2", "S3p1", "S3p2", "S3p3"}));
}

TEST_F(Rebuild, RefusesWhatIsNotOfferedBeforeDroppingAnything) {
    // A worksheet whose module is not built (here B-1's, taken out) could be dropped but not
    // made again.
    RoutinesBackup backup(QStringLiteral("B1"));
    SetWorksheetRoutines(QStringLiteral("B1"), {});
    // Made by hand so that dropping it before the refusal would be noticed.
    gDB->Execute(QStringLiteral("CREATE TABLE B1 (LineNum INTEGER)"));
    EXPECT_TRUE(RebuildChoices().contains(QStringLiteral("A1")));
    EXPECT_FALSE(RebuildChoices().contains(QStringLiteral("B1")));
    // A and Sp3 are not in the fixed list, B1 has no maker, and Worksheets is a table but no
    // worksheet. SQLite ignores case in table names, so "a1" would reach the real A1 if it were
    // let through; the last item must not run as SQL.
    for (const char* item : {"A", "Sp3", "B1", "Worksheets", "a1", "A1; DROP TABLE A"})
        EXPECT_EQ(RebuildWorksheet(QString::fromLatin1(item)), RebuildResult::NotOffered) << item;
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("A")));
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("B1")));
    EXPECT_EQ(TableDump(QStringLiteral("A1")).size(), defaults_.size() + 2);
}

TEST_F(Rebuild, AFailingMakerLeavesTheOldTable) {
    RoutinesBackup backup(QStringLiteral("A1"));
    SetWorksheetRoutines(QStringLiteral("A1"),
                         {[](const QString&) {
                              // This succeeds only when the old A1 is out of the way, so the
                              // failure comes after the drop and the half-made table has to be
                              // undone together with it.
                              gDB->Execute(QStringLiteral("CREATE TABLE A1 (LineNum INTEGER)"));
                              throw DbError(QStringLiteral("Disk full."));
                          },
                          {},
                          {}});
    const QStringList before = TableDump(QStringLiteral("A1"));
    frmReBuild_A_Worksheet window;
    window.cboReBuild->setCurrentText(QStringLiteral("A1"));
    window.cboReBuild_Click();
    window.cmdExecute_Click();
    // Scripted after the first press, which asks within the window; the second press is the one
    // that brings up the failure box.
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Disk full."));
    window.cmdExecute_Click();
    EXPECT_EQ(TableDump(QStringLiteral("A1")), before);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("ReBuild of A1 failed"));
}

} // namespace
