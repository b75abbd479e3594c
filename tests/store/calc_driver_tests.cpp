#include "shell/command_runner.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/calc_driver.h"
#include "store/core_tables.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/failing_trigger.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/worksheet_modules.h"

namespace {

// A report with worksheets A (level 13) and A-1 (level 9). Any message box fails the test
// unless it was expected.
class CalcDriver : public FamilyAFixture {
protected:
    void SetUp() override {
        FamilyAFixture::SetUp();
        InstallWorksheetModules();
        others_ = MakeOtherWorksheetTables();
    }
    // The hook events without the progress texts of the worksheets outside the A family.
    QStringList Events() const {
        QStringList events;
        for (const QString& event : hooks_.events)
            if (!event.startsWith(QStringLiteral("show: Calculating level ")) ||
                !others_.contains(event.section(u' ', -1)))
                events << event;
        return events;
    }
    void AddDirectoryRow(const QString& item, int level) {
        gDB->Execute(QStringLiteral("INSERT INTO Worksheets (Item, Calc_Lvl) VALUES (?, ?)"),
                     {item, FieldValue::integer(static_cast<int16_t>(level))});
    }

    ScriptedMessageBoxes boxes_;
    WindowHookRecorder hooks_;
    QStringList others_;
};

TEST_F(CalcDriver, ReclassificationReachesWorksheetAAndASecondRunChangesNothing) {
    SetA("23", 1, 1000);
    SetA("24", 1, 2000);
    AddA1(1, QStringLiteral("A"), Line("23"), 500, Line("24"), 500, QStringLiteral("Physician"));

    ASSERT_TRUE(CalcAllWorksheets());

    EXPECT_EQ(A("23", 4), 500);
    EXPECT_EQ(A("24", 4), -500);
    EXPECT_EQ(Events(),
              QStringList({"running", "show: Calculating level 0: A21p1",
                           "show: Calculating level 9: A1", "show: Calculating level 11: A21p2",
                           "show: Calculating level 12: A2", "show: Calculating level 13: A",
                           "refresh:", "show: Calculations completed.", "hide", "done"}));
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_FALSE(IsLongActionRunning());
    EXPECT_TRUE(ReadMessageLog(QStringLiteral("CalcAll")).empty());

    const QStringList a = TableDump(QStringLiteral("A"));
    const QStringList a1 = TableDump(QStringLiteral("A1"));
    ASSERT_TRUE(CalcAllWorksheets());
    EXPECT_EQ(TableDump(QStringLiteral("A")), a);
    EXPECT_EQ(TableDump(QStringLiteral("A1")), a1);
}

TEST_F(CalcDriver, CalculationMessagesGoToTheSessionTableNotToTheScreen) {
    AddA1(1, QStringLiteral("A"), Line("45"), 100, Line("24"), 100);

    ASSERT_TRUE(CalcAllWorksheets());

    const std::vector<LoggedMessage> logged = ReadMessageLog(QStringLiteral("CalcAll"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message,
              QStringLiteral("Invalid Increase Cost Center (45 in Worksheet A-1."));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

TEST_F(CalcDriver, LineBreaksLeaveShortTextCellsButNotMemoCells) {
    // Bp2 never has a routine of its own: its row is only cleaned. It gets columns of the
    // test's and lines below its own line 14.
    gDB->AddField(QStringLiteral("Bp2"),
                  FieldDef{QStringLiteral("Label"), DaoType::Text, 40, true});
    gDB->AddField(QStringLiteral("Bp2"), FieldDef{QStringLiteral("Notes"), DaoType::Memo});
    gDB->AddField(QStringLiteral("Bp2"), FieldDef{QStringLiteral("Code"), DaoType::Text, 4, true});
    // A row is cleaned wherever its breaks are: the "plain" row only in its code.
    const struct {
        FieldValue label;
        const char* cleaned;
        FieldValue code;
        const char* cleanedCode;
    } cases[] = {
        {"AB\r\nCD", "ABCD", "Q", "Q"},   {"A\rB", "AB", "Q", "Q"},
        {"A\nB", "AB", "Q", "Q"},         {"\n\rX\r\r", "X", "Q", "Q"},
        {"plain", "plain", "1\n2", "12"}, {FieldValue::null(), "~", FieldValue::null(), "~"}};
    int line = 0;
    for (const auto& c : cases)
        gDB->Execute(
            QStringLiteral("INSERT INTO Bp2 (LineNum, Label, Notes, Code) VALUES (?, ?, ?, ?)"),
            {Currency::fromWhole(++line), c.label, QStringLiteral("one\r\ntwo"), c.code});

    ASSERT_TRUE(CalcAllWorksheets());

    const QStringList rows = Rows(QStringLiteral("SELECT LineNum, Label, Notes, Code FROM Bp2 "
                                                 "WHERE LineNum < 140000 ORDER BY LineNum"));
    ASSERT_EQ(rows.size(), line);
    for (int i = 0; i < line; ++i)
        EXPECT_EQ(rows[i], QStringLiteral("%1|%2|one\r\ntwo|%3")
                               .arg(i + 1)
                               .arg(cases[i].cleaned, cases[i].cleanedCode));
}

TEST_F(CalcDriver, RowsRunByLevelAndOnlyKnownCodesAreTouched) {
    QStringList calculated;
    const WorksheetRoutines siteRoutines = LookupWorksheetItem(QStringLiteral("S1p2r00"))->routines;
    WorksheetRoutines recording = siteRoutines;
    recording.calculate = [&calculated](const QString& item) { calculated << item; };
    SetWorksheetRoutines(QStringLiteral("S1p2r"), recording);
    gDB->CreateTable(siteRoutines.columns(QStringLiteral("S1p2r07")));
    AddDirectoryRow(QStringLiteral("S1p2r07"), 0);
    // No table Zz: a code that is not a worksheet's is passed over, not looked for.
    AddDirectoryRow(QStringLiteral("Zz"), 5);

    const bool completed = CalcAllWorksheets();
    SetWorksheetRoutines(QStringLiteral("S1p2r"), siteRoutines);

    ASSERT_TRUE(completed);
    EXPECT_EQ(calculated, QStringList{QStringLiteral("S1p2r07")});
    EXPECT_EQ(Events().mid(1, 7),
              QStringList({"show: Calculating level 0: A21p1", "show: Calculating level 0: S1p2r07",
                           "show: Calculating level 5: Zz", "show: Calculating level 9: A1",
                           "show: Calculating level 11: A21p2", "show: Calculating level 12: A2",
                           "show: Calculating level 13: A"}));
}

// A failure at a late level undoes the levels before it too: a report half calculated is
// no result to keep.
TEST_F(CalcDriver, AFailureUndoesTheRunRestoresTheWindowAndIsReported) {
    AddA1(1, QStringLiteral("A"), Line("23"), 500, Line("24"), 500);
    AddFailingTrigger(*gDB, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON E BEGIN SELECT "
                                           "RAISE(ABORT, 'E refused'); END"));
    boxes_.expect(QStringLiteral("The calculation stopped: E refused\n\nThe calculation was "
                                 "undone; your entries are kept."));

    EXPECT_FALSE(CalcAllWorksheets());

    EXPECT_EQ(A("23", 4), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM A1")), QStringList{"2"});
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].icon(), vb::Critical);
    EXPECT_EQ(hooks_.events.mid(hooks_.events.size() - 4),
              QStringList({"show: Calculating level 18: E", "refresh:", "hide", "done"}));
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_FALSE(IsLongActionRunning());
    // A message of a later action is shown again, not swallowed by the ended session.
    boxes_.expect(QStringLiteral("after"));
    ShowMessage(QStringLiteral("after"));
}

// The command runner alone refuses a start while other work runs, once and with one beep;
// called by the work that runs, the driver calculates.
TEST_F(CalcDriver, OnlyTheRunnerRefusesItWhileALongActionRuns) {
    AddA1(1, QStringLiteral("A"), Line("23"), 500, Line("24"), 500);
    {
        const LongActionGuard running;
        const BeepCounter beeps;
        EXPECT_FALSE(RunAsCommand([] { CalcAllWorksheets(); }));
        EXPECT_EQ(beeps.count(), 1);
        EXPECT_EQ(A("23", 4), 0);
        EXPECT_TRUE(CalcAllWorksheets());
        EXPECT_EQ(beeps.count(), 1);
    }
    EXPECT_EQ(A("23", 4), 500);
}

} // namespace
