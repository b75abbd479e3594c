// Inserting and deleting a line in the middle of a worksheet's numbering, with the runs
// of sub-lines and whole lines the windows pass.

#include "shell/line_bands.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/table_def.h"
#include "tests/store/report_fixture.h"

#include <QStringList>

namespace {

Currency L(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Whole lines up to 4 move by one, the sub-lines 4.01 to 4.99 by 0.01; line 5 stays.
const QList<LineRange> kInsertRuns{{L("4"), L("5"), kSubLineStep},
                                   {L("0"), L("4"), kWholeLineStep}};
const QList<LineRange> kDeleteRuns{{L("4"), L("5"), kSubLineStep, /*lowIncluded=*/false},
                                   {L("0"), L("5"), kWholeLineStep}};

class LineBands : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        gDB->CreateTable(TableDef(QStringLiteral("T"))
                             .currency(QStringLiteral("LineNum"))
                             .text(QStringLiteral("Tag"), 10)
                             .allowZeroLength());
        gDB->CreateIndex(QStringLiteral("T"), QStringLiteral("ndxT"), {QStringLiteral("LineNum")},
                         /*unique=*/true);
    }
    void Fill(const QStringList& lines) {
        for (const QString& line : lines)
            gDB->Execute(QStringLiteral("INSERT INTO T (LineNum, Tag) VALUES (?, ?)"),
                         {*Currency::parse(line), line});
    }
    // "line:tag" of every row in line order; a new row has no tag.
    QStringList Rows() {
        QStringList rows;
        Recordset rs =
            gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, Tag FROM T ORDER BY LineNum"));
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Field(0).toCurrency().toString() + u':' + rs.Field(1).toText();
        return rows;
    }
};

TEST_F(LineBands, InsertMovesEachRunByItsOwnStep) {
    struct Case {
        const char* after;
        QStringList before;
        QStringList expected;
    };
    const Case cases[] = {
        {"2",
         {"1", "2", "3", "4", "4.01", "5"},
         {"1:1", "2:2", "3:", "4:3", "4.01:4", "4.02:4.01", "5:5"}},
        {"4",
         {"1", "2", "3", "4", "4.01", "5"},
         {"1:1", "2:2", "3:3", "4:4", "4.01:", "4.02:4.01", "5:5"}},
        {"0", {"5"}, {"1:", "5:5"}},
    };
    for (const Case& c : cases) {
        gDB->Execute(QStringLiteral("DELETE FROM T"));
        Fill(c.before);
        const std::optional<Currency> added = NextLineNumber(L(c.after), kInsertRuns);
        ASSERT_TRUE(added) << c.after;
        InsertLineAfter(QStringLiteral("T"), L(c.after), kInsertRuns, *added);
        EXPECT_EQ(Rows(), c.expected) << c.after;
    }
    EXPECT_FALSE(NextLineNumber(L("5"), kInsertRuns));
}

TEST_F(LineBands, DeleteClosesTheGapAcrossTheRuns) {
    struct Case {
        const char* line;
        QStringList expected;
    };
    const Case cases[] = {
        {"2", {"1:1", "2:3", "3:4", "4:4.01", "4.01:4.02", "5:5"}},
        {"4", {"1:1", "2:2", "3:3", "4:4.01", "4.01:4.02", "5:5"}},
        {"4.02", {"1:1", "2:2", "3:3", "4:4", "4.01:4.01", "5:5"}},
    };
    for (const Case& c : cases) {
        gDB->Execute(QStringLiteral("DELETE FROM T"));
        Fill({"1", "2", "3", "4", "4.01", "4.02", "5"});
        DeleteLineAndCloseUp(QStringLiteral("T"), L(c.line), kDeleteRuns);
        EXPECT_EQ(Rows(), c.expected) << c.line;
    }
}

TEST_F(LineBands, AFailureLeavesTheTableAsItWasWithNothingParked) {
    Fill({"1", "2", "3", "5"});
    const QStringList before = Rows();
    // The new line takes a number already there once the others moved: the insert fails.
    EXPECT_THROW(InsertLineAfter(QStringLiteral("T"), L("1"), kInsertRuns, L("3")), DbError);
    EXPECT_EQ(Rows(), before);
    // A table that is not there.
    EXPECT_THROW(DeleteLineAndCloseUp(QStringLiteral("Missing"), L("1"), kDeleteRuns), DbError);
    EXPECT_EQ(Rows(), before);
}

} // namespace
