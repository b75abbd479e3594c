/*
 * Runs message sessions against a report database in a temporary folder and checks which messages
 * become table rows and which become boxes. Beginning a session sets gMsgLogPrefix and readies the
 * table named after the prefix plus ErrLog; while both exist, ShowMessage files a classified row
 * there instead of asking the user. Ending it clears the prefix and, if asked and there are rows,
 * passes them sorted to the window hooks, which the fixture replaces with recorders.
 */
#include "shell/message_log.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "tests/support/test_responder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>

// googletest finds this by argument-dependent lookup, so it stays in the global namespace beside
// LoggedMessage; inside the unnamed one below it would not be found, and a failed comparison would
// print raw bytes.
void PrintTo(const LoggedMessage& row, std::ostream* os) {
    *os << "{" << row.level.toStdString() << ", " << row.form.toStdString() << ", "
        << row.message.toStdString() << "}";
}

namespace {

// Level words in the title win over the icon in the style, and the form is the word after
// Worksheet or Table. With both present, as in "Table of Worksheet E1 Errors and Warnings", the
// form comes from Worksheet (E1, not "of") and Errors beats Warnings. A title without either word
// files under CRF.
TEST(ClassifyMessage, FilesLevelAndFormFromStyleAndTitle) {
    struct Case {
        int style;
        const char* title;
        const char* level;
        const char* form;
    };
    // Exclamation's 48 is 32 + 16, so the critical bit has to be tested before the question bit,
    // or that row would file as W.
    const Case cases[] = {
        {289, "Close form ", "W", "CRF"}, // question icon, no title words
        {vb::Critical, "Worksheet A-1 Error", "E", "A-1"},
        {vb::Information, "", "I", "CRF"},
        {vb::OKOnly, "Table Bp1 warning", "W", "Bp1"},
        {vb::Exclamation, "", "E", "CRF"}, // 48 carries the critical bit
        {vb::OKOnly, "", "I", "CRF"},
        {vb::Critical, "worksheet   S1p1 info", "I", "S1p1"}, // any case; title word wins
        {vb::Question, "Table of Worksheet E1 Errors and Warnings", "E", "E1"},
        {vb::OKOnly, "Worksheet S1p2r00Part2Extra note", "I", "S1p2r00Part2"}, // cut to 12
        {vb::Question, "Worksheet", "W", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const LoggedMessage row = ClassifyMessage(QStringLiteral("text"), c.style, c.title);
        EXPECT_EQ(row, (LoggedMessage{c.level, c.form, "text"}));
    }
}

class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        SetOpenReportDatabase(Database::Create(folder_.filePath(QStringLiteral("TEST.CRF"))));
        // Both recorders capture this, so the earlier hooks are kept and put back in TearDown;
        // otherwise a later message window would call into a destroyed fixture.
        previousHooks_ = SetMessagesWindowHooks({
            [this](const MessagesWindowContent& content) { shown_.push_back(content); },
            [this] { ++closed_; },
        });
    }
    void TearDown() override {
        SetMessagesWindowHooks(std::move(previousHooks_));
        TakeOpenReportDatabase().reset();
        gMsgLogPrefix.clear();
    }
    static std::vector<LoggedMessage> rows(const QString& prefix) { return ReadMessageLog(prefix); }

    QTemporaryDir folder_;
    MessagesWindowHooks previousHooks_;
    std::vector<MessagesWindowContent> shown_;
    int closed_ = 0;
};

TEST_F(MessageLogTest, SessionStoresMessagesUnchangedWithoutShowingBoxes) {
    ScriptedMessageBoxes boxes; // any box fails the test
    BeginMessageLog(QStringLiteral("CalcAll"));
    EXPECT_EQ(gMsgLogPrefix, QStringLiteral("CalcAll"));
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("CALCALLERRLOG")));

    // Quotes, an apostrophe, a semicolon and a comment mark would break or alter a statement that
    // had the text pasted in; it has to come back character for character.
    const QString quoted = QStringLiteral(R"(Line "14.01" isn't valid; DROP TABLE x; --)");
    EXPECT_EQ(ShowMessage(quoted, vb::YesNo | vb::Question, QStringLiteral("Worksheet A Error")),
              0);
    EXPECT_EQ(ShowMessage(QString()), 0);
    EXPECT_EQ(rows(QStringLiteral("CalcAll")),
              (std::vector<LoggedMessage>{{"E", "A", quoted}, {"I", "CRF", ""}}));
    const QList<FieldDef> fields = gDB->Fields(QStringLiteral("CalcAllErrLog"));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, QStringLiteral("ErrLevel"));
    EXPECT_EQ(fields[1].size, 12);
    EXPECT_EQ(fields[2].type, DaoType::Memo);
    EndMessageLog(QStringLiteral("CalcAll"), false);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MessageLogTest, BeginStartsAnEmptyTableAndClosesTheEarlierWindow) {
    BeginMessageLog(QStringLiteral("NewCRF"));
    ShowMessage(QStringLiteral("old"));
    EndMessageLog(QStringLiteral("NewCRF"), true);
    ASSERT_EQ(shown_.size(), 1u);
    // Counted here because the first BeginMessageLog may already have called the close hook; only
    // the next one's call matters.
    const int closedBefore = closed_;

    BeginMessageLog(QStringLiteral("newcrf"));
    EXPECT_EQ(closed_, closedBefore + 1);
    EXPECT_TRUE(rows(QStringLiteral("NewCRF")).empty());
    EXPECT_EQ(gDB->TableNames().count(), 1);
}

// A log left by an earlier session is emptied without a change of the schema, which would
// make the connection prepare its statements again; one of other columns is made anew.
TEST_F(MessageLogTest, BeginEmptiesALogOfItsColumnsAndMakesOtherLogsAgain) {
    // SQLite raises this counter with each change of the schema, so an equal value shows that no
    // table was dropped or created.
    const auto schemaVersion = [] {
        return gDB->QueryValue(QStringLiteral("PRAGMA schema_version")).toText().toInt();
    };
    BeginMessageLog(QStringLiteral("CalcAll"));
    ShowMessage(QStringLiteral("first"));
    EndMessageLog(QStringLiteral("CalcAll"), false);
    const int version = schemaVersion();
    BeginMessageLog(QStringLiteral("CalcAll"));
    EXPECT_EQ(schemaVersion(), version);
    EXPECT_TRUE(rows(QStringLiteral("CalcAll")).empty());
    ShowMessage(QStringLiteral("second"));
    // SQLite numbers a row one past the highest rowid present, so 1 shows the first session's row
    // was deleted before this one was added.
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT rowid FROM CalcAllErrLog")).toText(), "1");
    EndMessageLog(QStringLiteral("CalcAll"), false);

    // A table of the right name without the form column: emptying it would not do, as a session's
    // rows have three values.
    gDB->Execute(QStringLiteral("DROP TABLE CalcAllErrLog"));
    gDB->Execute(QStringLiteral("CREATE TABLE CalcAllErrLog (ErrLevel TEXT(1), ErrMessage MEMO)"));
    gDB->Execute(QStringLiteral("INSERT INTO CalcAllErrLog VALUES ('E', 'old')"));
    BeginMessageLog(QStringLiteral("CalcAll"));
    EXPECT_EQ(gDB->Fields(QStringLiteral("CalcAllErrLog")).size(), 3);
    EXPECT_TRUE(rows(QStringLiteral("CalcAll")).empty());
    EndMessageLog(QStringLiteral("CalcAll"), false);
}

TEST_F(MessageLogTest, EndListsMessagesByFormThenLevel) {
    BeginMessageLog(QStringLiteral("NewCRF"));
    ShowMessage(QStringLiteral("second"), vb::Question, QStringLiteral("Worksheet A-1"));
    ShowMessage(QStringLiteral("first"), vb::Critical, QStringLiteral("Worksheet A"));
    ShowMessage(QStringLiteral("general"), vb::Information);
    EndMessageLog(QStringLiteral("NewCRF"), true);

    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].title,
              QStringLiteral("The following messages were generated during the NewCRF process."));
    EXPECT_EQ(shown_[0].rows,
              (std::vector<LoggedMessage>{
                  {"E", "A", "first"}, {"W", "A-1", "second"}, {"I", "CRF", "general"}}));
    EXPECT_EQ(rows(QStringLiteral("NewCRF")).size(), 3u); // the table stays
}

TEST_F(MessageLogTest, EndShowsNoWindowWhenNotAskedOrNothingToShow) {
    // Not asked: the calculation's and the upgrade's sessions keep their rows only.
    BeginMessageLog(QStringLiteral("Junk"));
    ShowMessage(QStringLiteral("kept"), vb::Critical);
    EndMessageLog(QStringLiteral("Junk"), false);
    EXPECT_EQ(rows(QStringLiteral("Junk")).size(), 1u);

    // Asked, but nothing was reported: the empty table stays.
    BeginMessageLog(QStringLiteral("NewCRF"));
    EndMessageLog(QStringLiteral("NewCRF"), true);
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("NewCRFErrLog")));

    // Asked for a session that never began.
    gMsgLogPrefix = QStringLiteral("Other");
    // No OtherErrLog table exists here, so the end has to cope with a missing log: no window, no
    // exception, and the prefix cleared all the same.
    EndMessageLog(QStringLiteral("Other"), true);

    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

TEST_F(MessageLogTest, OutsideASessionOrWithoutItsTableTheBoxIsShown) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Close form x?"), vb::No).expect(QStringLiteral("Printed"), vb::OK);
    EXPECT_EQ(ShowMessage(QStringLiteral("Close form x?"), vb::YesNo | vb::Question), vb::No);

    // The selective print's prefix names no table: the message still reaches the user.
    gMsgLogPrefix = QStringLiteral("P");
    EXPECT_EQ(ShowMessage(QStringLiteral("Printed"), vb::Information, QStringLiteral("Print")),
              vb::OK);

    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Corvale 224"));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Print"));
    EXPECT_FALSE(gDB->TableExists(QStringLiteral("PErrLog")));
}

TEST_F(MessageLogTest, BeginRefusesWithoutReportFileOrWithABadPrefix) {
    // Tried while a report is open, so the space in the prefix is the sole cause of the refusal;
    // the second call has a good prefix and no report.
    EXPECT_THROW(BeginMessageLog(QStringLiteral("Calc All")), DbError);
    TakeOpenReportDatabase().reset();
    EXPECT_THROW(BeginMessageLog(QStringLiteral("CalcAll")), DbError);
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

TEST_F(MessageLogTest, SessionGuardEndsTheSessionWhenTheWorkFails) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("after"));
    try {
        // The guard's destructor runs during unwinding, before the handler, so the prefix is
        // already clear when "after" is shown and that message gets a box instead of a row.
        MessageLogSession session(QStringLiteral("NewCRF"), true);
        ShowMessage(QStringLiteral("during"));
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    EXPECT_TRUE(shown_.empty()); // a failed run shows no list
    ShowMessage(QStringLiteral("after"));
    EXPECT_EQ(rows(QStringLiteral("NewCRF")).size(), 1u);
}

// Each inner closing brace ends a session. The first shows its window; the second is silenced
// midway by dontShow and the third from its start, so the count stays at 1.
TEST_F(MessageLogTest, SessionGuardShowsAtTheEndUnlessToldNotTo) {
    {
        MessageLogSession session(QStringLiteral("NewCRF"), true);
        ShowMessage(QStringLiteral("one"));
    }
    EXPECT_EQ(shown_.size(), 1u);
    {
        MessageLogSession session(QStringLiteral("NewCRF"), true);
        ShowMessage(QStringLiteral("two"));
        session.dontShow(); // creation cancelled
    }
    {
        MessageLogSession session(QStringLiteral("CalcAll"), false);
        ShowMessage(QStringLiteral("three"));
    }
    EXPECT_EQ(shown_.size(), 1u);
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

TEST_F(MessageLogTest, SessionGuardReportsAnEndThatFails) {
    ScriptedMessageBoxes boxes;
    boxes.expect(QString(), vb::OK);
    {
        MessageLogSession session(QStringLiteral("NewCRF"), true);
        ShowMessage(QStringLiteral("one"));
        // Makes the end fail when it reads the messages. An exception leaving the destructor would
        // terminate the program, so the failure comes out as a box, and the prefix is cleared even
        // so.
        gDB->Execute(QStringLiteral("ALTER TABLE NewCRFErrLog RENAME COLUMN ErrMessage TO Gone"));
    }
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

} // namespace
