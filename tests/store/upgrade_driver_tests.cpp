/*
 * Runs VerifyCRF, AddESignatureFields and the dropped-entries question against small tables built
 * by hand, and compares rows, columns, messages and window events afterwards. Upgrade steps are
 * registered by name outside the report, so the fixture empties them around each test and a test
 * fills in just those it needs. The later fixture builds on the first one and registers a step for
 * Bp1 that removes a line and a column, so that the rules for entries found there can be compared.
 * The last test needs no report: it hands entries straight to TypedEntryName and AskToDropEntries.
 */
#include "platform/currency.h"
#include "shell/globals.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "shell/typed_cells.h"
#include "store/core_tables.h"
#include "store/dropped_entries_question.h"
#include "store/opening_refusal.h"
#include "store/upgrade_driver.h"
#include "tests/store/report_fixture.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/file_hash.h"
#include "tests/support/test_responder.h"

namespace {

// A report with its directory and Master, and no upgrade step filled in: each test fills
// the steps it needs.
class UpgradeDriver : public ReportFixture {
protected:
    // The order matters: both tables are built in the database opened just before them. Clearing
    // the steps keeps a procedure registered earlier in the process from running in the test's
    // VerifyCRF.
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        BuildMasterTable();
        ClearSteps();
    }
    void TearDown() override {
        // The steps that tests register capture local variables by reference. Left registered,
        // they would refer to variables that ended with the test body.
        ClearSteps();
        ReportFixture::TearDown();
    }
    // Registers an empty procedure for every name in UpgradeOrder(). A step registered under a
    // name outside that list would stay.
    static void ClearSteps() {
        for (const QString& name : UpgradeOrder())
            SetUpgradeProcedure(name, nullptr);
    }
    // Worksheet tables for the steps that upgrade them; a step whose table is missing is
    // passed over.
    static void MakeTables(std::initializer_list<const char*> tables) {
        // LineNum alone is enough here, since the steps of these tests only need their table to
        // exist. No rows are added.
        for (const char* table : tables)
            gDB->CreateTable(
                TableDef(QString::fromLatin1(table)).currency(QStringLiteral("LineNum")));
    }

    // Receives the message boxes from the fixture's construction on. Nothing is scripted in these
    // tests, so those that check shown() expect it to be empty.
    ScriptedMessageBoxes boxes_;
};

TEST_F(UpgradeDriver, StepsRunInTheirFixedOrderInsideAHiddenSession) {
    // Leaves one message in the "Junk" log before the run. The count of three further down
    // therefore also shows that VerifyCRF starts the log afresh: had the old message stayed, there
    // would be four.
    BeginMessageLog(QStringLiteral("Junk"));
    ShowMessage(QStringLiteral("left from an earlier open"));
    EndMessageLog(QStringLiteral("Junk"), false);
    QStringList ran;
    MakeTables({"Sp1", "A", "F1"});
    // Filled in another order than they run; the steps left empty, and E's with no table E,
    // are passed over.
    for (const char* name :
         {"UpgradeTableF1", "UpgradeTableA", "UpgradeTableSp1", "UpgradeTableE"}) {
        // Notes the log prefix at the moment the step runs, which proves that the session is open
        // around the steps and not just before or after them. The name is captured by value
        // because the loop variable changes before the step is called.
        SetUpgradeProcedure(QString::fromLatin1(name), [&ran, name] {
            ran << QString::fromLatin1(name) + u':' + gMsgLogPrefix;
            ShowMessage(QString::fromLatin1(name));
        });
    }
    // Has to exist before VerifyCRF, as it records from its construction on. Its destructor puts
    // the previous hooks back.
    WindowHookRecorder hooks;

    VerifyCRF(OtherPeriodEntries::Delete());

    EXPECT_EQ(ran,
              QStringList({"UpgradeTableSp1:Junk", "UpgradeTableA:Junk", "UpgradeTableF1:Junk"}));
    EXPECT_TRUE(boxes_.shown().empty());
    const std::vector<LoggedMessage> logged = ReadMessageLog(QStringLiteral("Junk"));
    // An ASSERT, because the next line indexes the vector and must not be reached with an empty
    // log.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].message, QStringLiteral("UpgradeTableSp1"));
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    // The progress line is hidden before the long-action flag falls, and no "show:" or "refresh:"
    // event occurs in this run.
    EXPECT_EQ(hooks.events, QStringList({"running", "hide", "done"}));
}

// Undoing covers the failing step alone: what an earlier step wrote stays, later steps do not run,
// and the DbError reaches the caller.
TEST_F(UpgradeDriver, AFailingStepIsUndoneAndEndsTheRunWithItsError) {
    gDB->CreateTable(TableDef(QStringLiteral("Scratch")).text(QStringLiteral("Note"), 20));
    const auto note = [](const char* text) {
        gDB->Execute(QStringLiteral("INSERT INTO Scratch (Note) VALUES (?)"),
                     {QString::fromLatin1(text)});
    };
    bool laterStepRan = false;
    MakeTables({"Sp1", "S1p1", "A"});
    SetUpgradeProcedure(QStringLiteral("UpgradeTableSp1"), [&] { note("first"); });
    // The insert succeeds before the update of a missing table throws, so there is a written row
    // to undo. Without it the test could not tell an undone step from one that did nothing.
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS1p1"), [&] {
        note("second");
        gDB->Execute(QStringLiteral("UPDATE NoSuchTable SET LineNum = 1"));
    });
    SetUpgradeProcedure(QStringLiteral("UpgradeTableA"), [&] { laterStepRan = true; });

    EXPECT_THROW(VerifyCRF(OtherPeriodEntries::Delete()), DbError);

    EXPECT_EQ(TableDump(QStringLiteral("Scratch")), QStringList{QStringLiteral("first")});
    EXPECT_FALSE(laterStepRan);
    // The log session and the long-action flag must be ended on the error path too, or later
    // messages and actions would still see this run as going on.
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_FALSE(IsLongActionRunning());
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(UpgradeDriver, MasterGetsTheMissingSignatureColumnsAtItsEnd) {
    const QStringList identity{"BuildDate", "FormNum", "ProviderNumber",
                               "FYStart",   "FYEnd",   "ProviderName"};
    const QStringList signature{"ESFirstName", "ESLastName", "ESTitle", "ESDate"};
    // Columns the table has before: none of the signature, some, all.
    for (int present : {0, 2, 4}) {
        SCOPED_TRACE(present);
        // Replaces the Master that SetUp built, so that each pass starts with exactly the columns
        // it names.
        gDB->DropTable(QStringLiteral("Master"));
        TableDef master(QStringLiteral("Master"));
        master.date(QStringLiteral("BuildDate"))
            .text(QStringLiteral("FormNum"), 8)
            .text(QStringLiteral("ProviderNumber"), 8)
            .date(QStringLiteral("FYStart"))
            .date(QStringLiteral("FYEnd"))
            .text(QStringLiteral("ProviderName"), 36);
        // Adds the first `present` signature columns: with 2, ESFirstName and ESLastName; with 4,
        // also ESTitle and ESDate. Index 3 is ESDate, the one date among them; the others are text
        // of 255.
        for (int i = 0; i < present; ++i)
            i == 3 ? master.date(signature[i]) : master.text(signature[i], 255);
        gDB->CreateTable(master);
        gDB->Execute(QStringLiteral("INSERT INTO Master (FormNum) VALUES ('224')"));

        // Called twice to show that a second call neither fails on the columns already there nor
        // adds them again.
        AddESignatureFields();
        AddESignatureFields();

        const QList<FieldDef> fields = gDB->Fields(QStringLiteral("Master"));
        QStringList names;
        for (const FieldDef& field : fields)
            names << field.name;
        EXPECT_EQ(names, identity + signature);
        // The six identity columns take indexes 0 to 5, so 6 is ESFirstName and 9 is ESDate.
        EXPECT_EQ(fields[6].type, DaoType::Text);
        EXPECT_EQ(fields[6].size, 255);
        EXPECT_EQ(fields[9].type, DaoType::Date);
        // The row entered before the change is still there with its FormNum, and the added columns
        // are null in it.
        EXPECT_EQ(
            TableDump(QStringLiteral("Master")),
            QStringList{"<null>|224|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"});
    }
}

TEST_F(UpgradeDriver, SiteReportRowsGetTheirCurrentTitles) {
    // Four cases: an outdated title is replaced, a null name stays null, a current title stays,
    // and a name whose item has no site code is left alone.
    const struct {
        const char* item;
        FieldValue name;
        FieldValue expected;
    } rows[] = {
        {"S1p2r03", "S-1 Part-2 Report 03", GetWorksheetTitle(QStringLiteral("S1p2r03"))},
        {"S1p2r04", FieldValue::null(), FieldValue::null()},
        {"S1p2r05", GetWorksheetTitle(QStringLiteral("S1p2r05")),
         GetWorksheetTitle(QStringLiteral("S1p2r05"))},
        {"S1p2rXY", "hand made", "hand made"}, // no site code: no title to give it
    };
    for (const auto& row : rows)
        gDB->Execute(
            QStringLiteral("INSERT INTO Worksheets (Item, Calc_Lvl, ItemName) VALUES (?, 0, ?)"),
            {QString::fromLatin1(row.item), row.name});
    // Guards the first case: the current title has two spaces where the stored name has one. If
    // they were equal, the test would pass without anything being renamed.
    ASSERT_EQ(GetWorksheetTitle(QStringLiteral("S1p2r03")),
              QStringLiteral("S-1  Part-2  Report 03"));

    // No upgrade step is registered here, so the new titles come from VerifyCRF itself.
    VerifyCRF(OtherPeriodEntries::Delete());

    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ItemName FROM Worksheets WHERE Item = ?"),
                                  {QString::fromLatin1(row.item)}),
                  row.expected);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

// ---- Entries on lines and columns the period no longer has ---------------------------------

// B Part I with IOP line 9.10 and column 8.01 that the step removes: line 9.10 holds 800 and 200
// visits and 3 IOP visits, line 1 holds 7 IOP visits and line 2 only the zeros of Calculate.
class EntriesOfOtherPeriodRun : public UpgradeDriver {
protected:
    // The base SetUp must come first: it opens the database that MakeBp1 needs, and its ClearSteps
    // would wipe the step registered here.
    void SetUp() override {
        UpgradeDriver::SetUp();
        MakeBp1();
        SetUpgradeProcedure(QStringLiteral("UpgradeTableBp1"), [] {
            // LineNum and Positions are named as columns that do not count as entries: the
            // therapist's text in Positions is not among the entries the tests expect.
            RemoveLinesOfOtherPeriod(QStringLiteral("Bp1"), QStringLiteral("LineNum = ?"),
                                     {Line("9.1")},
                                     {QStringLiteral("LineNum"), QStringLiteral("Positions")});
            RemoveColumnOfOtherPeriod(QStringLiteral("Bp1"), QStringLiteral("Col_801"));
        });
    }
    // Can be called again at any time: it drops the table first, so a case that lost its line and
    // column gets both back.
    static void MakeBp1() {
        if (gDB->TableExists(QStringLiteral("Bp1")))
            gDB->DropTable(QStringLiteral("Bp1"));
        gDB->CreateTable(TableDef(QStringLiteral("Bp1"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Positions"), 50)
                             .dbl(QStringLiteral("Col_1"))
                             .dbl(QStringLiteral("Col_2"))
                             .dbl(QStringLiteral("Col_801")));
        gDB->Execute(QStringLiteral("INSERT INTO Bp1 VALUES (?, 'Physician', 40, NULL, 7), "
                                    "(?, 'Physician Assistant', 0, 0, 0), "
                                    "(?, 'Marriage and Family Therapist', 800, 200, 3)"),
                     {Line("1"), Line("2"), Line("9.1")});
    }
    // Dereferences the parse result unchecked, so the text must be a valid number.
    static FieldValue Line(const char* line) { return *Currency::parse(QString::fromLatin1(line)); }
    static QStringList Named(const EntriesOfOtherPeriod& entries) {
        QStringList named;
        for (const EntryOfOtherPeriod& entry : entries)
            named << QStringLiteral("%1 %2 %3 %4")
                         .arg(entry.worksheet, entry.line.toString(), entry.column,
                              entry.value.toDisplayText());
        return named;
    }
};

TEST_F(EntriesOfOtherPeriodRun, TheCallerSaysWhetherTheyRefuseAskOrGo) {
    const QString worksheet = WorksheetTableLabel(QStringLiteral("Bp1"));
    const QStringList held{worksheet + " 9.1 Col_1 800", worksheet + " 9.1 Col_2 200",
                           worksheet + " 9.1 Col_801 3", worksheet + " 1 Col_801 7"};
    const QStringList before = TableDump(QStringLiteral("Bp1"));
    const QStringList after{"1|Physician|40|<null>", "2|Physician Assistant|0|0"};
    enum Rule { Refuse, AskNo, AskYes, Delete };
    const struct {
        Rule rule;
        bool asked;
        bool kept;
    } cases[] = {
        {Refuse, false, true}, {AskNo, true, true}, {AskYes, true, false}, {Delete, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        MakeBp1();
        // Taken after MakeBp1, which itself writes to the report, so that the comparison below
        // covers VerifyCRF alone.
        const QByteArray hash = FileHash(gCRFPath);
        EntriesOfOtherPeriod asked;
        const auto answer = [&asked, &c](const EntriesOfOtherPeriod& entries) {
            asked = entries;
            return c.rule == AskYes;
        };
        switch (c.rule) {
        case Refuse:
            // The inner try looks at the refusal's text and throws it on, because EXPECT_THROW
            // checks the type but gives no access to the exception.
            EXPECT_THROW(
                {
                    try {
                        VerifyCRF(OtherPeriodEntries::Refuse());
                    } catch (const OpeningRefusal& refusal) {
                        EXPECT_TRUE(refusal.description().startsWith(
                            worksheet + " has line 9.1, which a report of its period does not "
                                        "have, with an entry in column Col_1."));
                        throw;
                    }
                },
                OpeningRefusal);
            break;
        case AskNo:
            EXPECT_FALSE(VerifyCRF(OtherPeriodEntries::Ask(answer)));
            break;
        case AskYes:
            EXPECT_TRUE(VerifyCRF(OtherPeriodEntries::Ask(answer)));
            break;
        case Delete:
            EXPECT_TRUE(VerifyCRF(OtherPeriodEntries::Delete()));
            break;
        }
        // Refuse and Delete are never given the callback, so their list must stay empty.
        EXPECT_EQ(Named(asked), c.asked ? held : QStringList());
        EXPECT_EQ(TableDump(QStringLiteral("Bp1")), c.kept ? before : after);
        EXPECT_EQ(gDB->FieldExists(QStringLiteral("Bp1"), QStringLiteral("Col_801")), c.kept);
        if (c.rule == AskNo) {
            EXPECT_EQ(FileHash(gCRFPath), hash) << "the file keeps every byte";
        }
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(EntriesOfOtherPeriodRun, ZerosAreNoEntriesAndAskNothing) {
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_1 = 0, Col_2 = NULL, Col_801 = 0"));
    bool asked = false;
    // The callback would answer No, so a question asked by mistake would also show as a false
    // result and an unchanged table.
    EXPECT_TRUE(VerifyCRF(OtherPeriodEntries::Ask([&asked](const EntriesOfOtherPeriod&) {
        asked = true;
        return false;
    })));
    EXPECT_FALSE(asked);
    EXPECT_EQ(LineNumbers(QStringLiteral("Bp1")), QStringList({"1", "2"}));
    EXPECT_FALSE(gDB->FieldExists(QStringLiteral("Bp1"), QStringLiteral("Col_801")));
}

// The question names only what a user typed, as the windows show it, and lists every such
// entry: a cell the worksheet's edit window does not key (here S-3 Part I's total line 26 and
// total column 5) is made again by the calculation and left out. A worksheet without a rule
// names its columns by their numbers on the form.
TEST(DroppedEntriesQuestion, ListsEveryTypedEntryInTheWindowsWords) {
    SetTypedCellRule(
        QStringLiteral("S3p1"),
        [](const Currency& line, const QString& field) -> std::optional<ColumnCaption> {
            if (line == Currency::fromWhole(26) || field != u"Col_1")
                return std::nullopt;
            return ColumnCaption{QStringLiteral("1"), QStringLiteral("Title V")};
        });
    const auto entry = [](const char* table, const char* line, const char* column,
                          const FieldValue& value) {
        return EntryOfOtherPeriod{QString(), QString::fromLatin1(table),
                                  *Currency::parse(QString::fromLatin1(line)),
                                  QString::fromLatin1(column), value};
    };
    const struct {
        EntryOfOtherPeriod entry;
        const char* name; // nullptr: left out
    } cases[] = {
        {entry("S3p1", "23.01", "Col_1", FieldValue(12.0)),
         "Worksheet S-3 Part I, line 23.01, Title V (column 1): 12"},
        {entry("S3p1", "26", "Col_1", FieldValue(12.0)), nullptr},
        {entry("S3p1", "23", "Col_5", FieldValue(40.0)), nullptr},
        {entry("Bp1", "9.1", "Col_1001", FieldValue(3.5)),
         "Worksheet B Part I, line 9.10, column 10.01: 3.5"},
        {entry("S3p3", "23.1", "Col_2", FieldValue(1.25)),
         "Worksheet S-3 Part III, line 23.10, column 2: 1.25"},
        {entry("E", "16.25", "Description", FieldValue(QStringLiteral("Fee"))),
         "Worksheet E, line 16.25, Description: Fee"},
    };
    EntriesOfOtherPeriod all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "left out");
        const std::optional<QString> name = TypedEntryName(c.entry);
        EXPECT_EQ(name.value_or(QStringLiteral("<left out>")),
                  c.name ? QString::fromLatin1(c.name) : QStringLiteral("<left out>"));
        all.push_back(c.entry);
    }

    // Forty typed entries and the total: all forty in the box's list, none counted away.
    EntriesOfOtherPeriod many{all[1]};
    for (int site = 1; site <= 40; ++site) {
        // Pads the site to two digits, giving 23.01 to 23.40. The QByteArray is a named variable
        // so that constData() stays valid for the call below.
        const QByteArray line = QStringLiteral("23.%1").arg(site, 2, 10, QChar(u'0')).toLatin1();
        many.push_back(entry("S3p1", line.constData(), "Col_1", FieldValue(1.0 * site)));
    }
    ScriptedMessageBoxes boxes;
    // The count in the prompt leaves out the total: 41 entries go in and 40 are named. With a
    // single typed entry the wording is singular and has no number.
    boxes.expect(QStringLiteral("the 40 entries you typed"), vb::No);
    boxes.expect(QStringLiteral("the entry you typed"), vb::Yes);
    EXPECT_FALSE(AskToDropEntries(many));
    EXPECT_TRUE(AskToDropEntries({all[0], all[1]}));
    ASSERT_EQ(boxes.shown().size(), 2u);
    const MessageBoxRequest& asked = boxes.shown()[0];
    EXPECT_EQ(asked.list.size(), 40);
    EXPECT_EQ(asked.list.first(),
              QStringLiteral("Worksheet S-3 Part I, line 23.01, Title V (column 1): 1"));
    EXPECT_EQ(asked.list.last(),
              QStringLiteral("Worksheet S-3 Part I, line 23.40, Title V (column 1): 40"));
    EXPECT_EQ(asked.title, QStringLiteral("Warning: Entries Would Be Deleted"));
    // The second button is No, so accepting the default deletes nothing.
    EXPECT_EQ(asked.defaultButton(), vb::DefaultButton2);
    EXPECT_TRUE(asked.prompt.endsWith(QStringLiteral("No keeps the report as it is.")));
    EXPECT_EQ(boxes.shown()[1].list, QStringList{TypedEntryName(all[0]).value_or(QString())});

    // Only values the calculation makes: nothing to ask, the change goes on.
    EXPECT_TRUE(AskToDropEntries({all[1], all[2]}));
    // Still the two boxes from before: the last call returned true without asking.
    EXPECT_EQ(boxes.shown().size(), 2u);
    // The rule is kept outside the test, so it is emptied here to keep it from reaching other
    // tests.
    SetTypedCellRule(QStringLiteral("S3p1"), {});
}

} // namespace
