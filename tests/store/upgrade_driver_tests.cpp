#include "shell/globals.h"
#include "shell/long_action.h"
#include "shell/message_log.h"
#include "store/core_tables.h"
#include "store/upgrade_driver.h"
#include "tests/store/report_fixture.h"
#include "tests/store/upgrade_fixture.h"
#include "tests/support/test_responder.h"

namespace {

// A report with its directory and Master, and no upgrade step filled in: each test fills
// the steps it needs.
class UpgradeDriver : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildWorksheetsTable();
        BuildMasterTable();
        ClearSteps();
    }
    void TearDown() override {
        ClearSteps();
        ReportFixture::TearDown();
    }
    static void ClearSteps() {
        for (const QString& name : UpgradeOrder())
            SetUpgradeProcedure(name, nullptr);
    }
    // Worksheet tables for the steps that upgrade them; a step whose table is missing is
    // passed over.
    static void MakeTables(std::initializer_list<const char*> tables) {
        for (const char* table : tables)
            gDB->CreateTable(
                TableDef(QString::fromLatin1(table)).currency(QStringLiteral("LineNum")));
    }

    ScriptedMessageBoxes boxes_;
};

TEST_F(UpgradeDriver, StepsRunInTheirFixedOrderInsideAHiddenSession) {
    BeginMessageLog(QStringLiteral("Junk"));
    ShowMessage(QStringLiteral("left from an earlier open"));
    EndMessageLog(QStringLiteral("Junk"), false);
    QStringList ran;
    MakeTables({"Sp1", "A", "F1"});
    // Filled in another order than they run; the steps left empty, and E's with no table E,
    // are passed over.
    for (const char* name :
         {"UpgradeTableF1", "UpgradeTableA", "UpgradeTableSp1", "UpgradeTableE"}) {
        SetUpgradeProcedure(QString::fromLatin1(name), [&ran, name] {
            ran << QString::fromLatin1(name) + u':' + gMsgLogPrefix;
            ShowMessage(QString::fromLatin1(name));
        });
    }
    WindowHookRecorder hooks;

    VerifyCRF();

    EXPECT_EQ(ran,
              QStringList({"UpgradeTableSp1:Junk", "UpgradeTableA:Junk", "UpgradeTableF1:Junk"}));
    EXPECT_TRUE(boxes_.shown().empty());
    const std::vector<LoggedMessage> logged = ReadMessageLog(QStringLiteral("Junk"));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].message, QStringLiteral("UpgradeTableSp1"));
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_EQ(hooks.events, QStringList({"running", "hide", "done"}));
}

TEST_F(UpgradeDriver, AFailingStepIsUndoneAndEndsTheRunWithItsError) {
    gDB->CreateTable(TableDef(QStringLiteral("Scratch")).text(QStringLiteral("Note"), 20));
    const auto note = [](const char* text) {
        gDB->Execute(QStringLiteral("INSERT INTO Scratch (Note) VALUES (?)"),
                     {QString::fromLatin1(text)});
    };
    bool laterStepRan = false;
    MakeTables({"Sp1", "S1p1", "A"});
    SetUpgradeProcedure(QStringLiteral("UpgradeTableSp1"), [&] { note("first"); });
    SetUpgradeProcedure(QStringLiteral("UpgradeTableS1p1"), [&] {
        note("second");
        gDB->Execute(QStringLiteral("UPDATE NoSuchTable SET LineNum = 1"));
    });
    SetUpgradeProcedure(QStringLiteral("UpgradeTableA"), [&] { laterStepRan = true; });

    EXPECT_THROW(VerifyCRF(), DbError);

    EXPECT_EQ(TableDump(QStringLiteral("Scratch")), QStringList{QStringLiteral("first")});
    EXPECT_FALSE(laterStepRan);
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
        gDB->DropTable(QStringLiteral("Master"));
        TableDef master(QStringLiteral("Master"));
        master.date(QStringLiteral("BuildDate"))
            .text(QStringLiteral("FormNum"), 8)
            .text(QStringLiteral("ProviderNumber"), 8)
            .date(QStringLiteral("FYStart"))
            .date(QStringLiteral("FYEnd"))
            .text(QStringLiteral("ProviderName"), 36);
        for (int i = 0; i < present; ++i)
            i == 3 ? master.date(signature[i]) : master.text(signature[i], 255);
        gDB->CreateTable(master);
        gDB->Execute(QStringLiteral("INSERT INTO Master (FormNum) VALUES ('224')"));

        AddESignatureFields();
        AddESignatureFields();

        const QList<FieldDef> fields = gDB->Fields(QStringLiteral("Master"));
        QStringList names;
        for (const FieldDef& field : fields)
            names << field.name;
        EXPECT_EQ(names, identity + signature);
        EXPECT_EQ(fields[6].type, DaoType::Text);
        EXPECT_EQ(fields[6].size, 255);
        EXPECT_EQ(fields[9].type, DaoType::Date);
        EXPECT_EQ(
            TableDump(QStringLiteral("Master")),
            QStringList{"<null>|224|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"});
    }
}

TEST_F(UpgradeDriver, SiteReportRowsGetTheirCurrentTitles) {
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
    ASSERT_EQ(GetWorksheetTitle(QStringLiteral("S1p2r03")),
              QStringLiteral("S-1  Part-2  Report 03"));

    VerifyCRF();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ItemName FROM Worksheets WHERE Item = ?"),
                                  {QString::fromLatin1(row.item)}),
                  row.expected);
    }
    EXPECT_TRUE(boxes_.shown().empty());
}

} // namespace
