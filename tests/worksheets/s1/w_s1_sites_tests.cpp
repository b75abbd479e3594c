#include "platform/db/db_error.h"
#include "tests/support/test_responder.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/s1/w_s1p1_cell_rules.h"

namespace {

class S1SitesTest : public S1Fixture {
protected:
    void SetUp() override {
        // The override hides the base set-up from googletest, so it runs only through this call,
        // and it has to come before the site tables are made.
        S1Fixture::SetUp();
        MakeSiteTables();
    }
    QString TableMark(int report) {
        return Cell(SiteReportCode(report), "1", QStringLiteral("Col_1")).toText();
    }
    // Reads Col_0 of an S3p1 sub-line, the cell where a site's mark or its CCN shows up on that
    // sheet.
    QString VisitMark(const char* line) {
        return Cell(QStringLiteral("S3p1"), line, QStringLiteral("Col_0")).toText();
    }
    QStringList SubLinesOfS3(int whole) {
        QStringList lines;
        for (const QString& line : Lines(QStringLiteral("S3p1")))
            if (line.startsWith(QString::number(whole) + u'.'))
                lines << line;
        return lines;
    }
    // Counts the calls of every hook made by Closing within one test. Googletest builds a new
    // fixture object per test, so it starts at 0 each time.
    int hookCalls = 0;
    CloseWindowsHook Closing(bool closes) {
        // The answer is captured by value but the counter through this, so a hook must not be
        // called after the test object is gone.
        return [this, closes] {
            ++hookCalls;
            return closes;
        };
    }
};

TEST_F(S1SitesTest, SwitchingOnMakesTheFirstSiteInAllItsPlaces) {
    ASSERT_TRUE(SwitchConsolidatedReporting(true, Closing(true)));
    EXPECT_EQ(hookCalls, 0) << "nothing to close when sites are added";
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 3), (QStringList{"14", "14.01", "15"}));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14.01", QStringLiteral("Description")).toText(),
              QStringLiteral("Consolidated Provider"));
    for (int whole : {1, 3, 5, 23})
        EXPECT_EQ(SubLinesOfS3(whole), QStringList{QString::number(whole) + ".01"});
    EXPECT_EQ(SiteTables(), QStringList{"S1p2r00"});
    EXPECT_EQ(SiteItems(), QStringList{"S1p2r00"});
}

TEST_F(S1SitesTest, SwitchingOffRemovesEverySiteOnceTheWindowsClosed) {
    MakeSites(2);
    SetS1("14", 1, "x");
    // The hook answers before anything is dropped: a refusal returns false and both site tables
    // are still there.
    EXPECT_FALSE(SwitchConsolidatedReporting(false, Closing(false)));
    EXPECT_EQ(SiteTables().size(), 2) << "a window that stays open stops the removal";
    ASSERT_TRUE(SwitchConsolidatedReporting(false, Closing(true)));
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 2), (QStringList{"14", "15"}));
    for (int whole : {1, 3, 5, 23})
        EXPECT_TRUE(SubLinesOfS3(whole).isEmpty());
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_TRUE(SiteItems().isEmpty());
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14", QStringLiteral("Col_1")).isNull());
}

TEST_F(S1SitesTest, AddAfterASiteMovesTheLaterSitesInAllFourPlaces) {
    MakeSites(3);
    // Adding on 14.01 puts the new site directly after it and returns its line, 14.02. The old
    // 14.02 and 14.03 become 14.03 and 14.04, and their reports 1 and 2 become 2 and 3.
    const std::optional<Currency> added = AddConsolidatedSite(S1Line(14, 1), Closing(true));
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, S1Line(14, 2));
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 6),
              (QStringList{"14", "14.01", "14.02", "14.03", "14.04", "15"}));
    EXPECT_EQ(S1("14.02", 1), QString()) << "the new site is empty";
    EXPECT_EQ(S1("14.03", 1), QStringLiteral("site 2"));
    EXPECT_EQ(S1("14.04", 1), QStringLiteral("site 3"));
    EXPECT_EQ(SiteTables(), (QStringList{"S1p2r00", "S1p2r01", "S1p2r02", "S1p2r03"}));
    EXPECT_EQ(SiteItems(), SiteTables());
    EXPECT_EQ(TableMark(0), QStringLiteral("site 1"));
    EXPECT_EQ(TableMark(1), QString()) << "a new table for the new site";
    EXPECT_EQ(TableMark(2), QStringLiteral("site 2"));
    EXPECT_EQ(TableMark(3), QStringLiteral("site 3"));
    // S1p2r03 is a code none of the three sites had before, so its directory title has to carry
    // the new report number too.
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT ItemName FROM Worksheets WHERE Item = "
                                             "'S1p2r03'"))
                  .toText(),
              QStringLiteral("S-1  Part-2  Report 03"));
    for (int whole : {1, 3, 5, 23}) {
        EXPECT_EQ(SubLinesOfS3(whole).size(), 4) << whole;
        const QByteArray prefix = QByteArray::number(whole);
        // The new site's S3p1 sub-line must be empty. A mark here would mean the lines were
        // numbered differently from S1p1 and the new site had taken over site 2's figures.
        EXPECT_EQ(VisitMark(prefix + ".02"), QString()) << whole;
        EXPECT_EQ(VisitMark(prefix + ".03"), QStringLiteral("site 2")) << whole;
        EXPECT_EQ(VisitMark(prefix + ".04"), QStringLiteral("site 3")) << whole;
    }
    EXPECT_EQ(S1("13", 4), QStringLiteral("4"));
}

TEST_F(S1SitesTest, AddOnLine14InsertsTheFirstSiteAndBefore2024NoIopLine) {
    SetPeriodEnd(2023, 12, 31);
    MakeSites(2);
    ASSERT_TRUE(AddConsolidatedSite(S1Line(14), {}));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14.01", QStringLiteral("Description")).toText(),
              QStringLiteral("List of Consolidated Providers"));
    EXPECT_EQ(S1("14.02", 1), QStringLiteral("site 1"));
    EXPECT_EQ(TableMark(0), QString());
    EXPECT_EQ(TableMark(1), QStringLiteral("site 1"));
    EXPECT_EQ(TableMark(2), QStringLiteral("site 2"));
    EXPECT_EQ(SubLinesOfS3(1), (QStringList{"1.01", "1.02", "1.03"}));
    EXPECT_TRUE(SubLinesOfS3(23).isEmpty());
}

TEST_F(S1SitesTest, DeleteClosesTheGapInAllFourPlaces) {
    MakeSites(3);
    // Deleting 14.02 brings site 3 down from 14.03 to 14.02 and its table from S1p2r02 to S1p2r01,
    // so the numbers stay without a gap.
    ASSERT_TRUE(DeleteConsolidatedSite(S1Line(14, 2), Closing(true)));
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 4),
              (QStringList{"14", "14.01", "14.02", "15"}));
    EXPECT_EQ(S1("14.02", 1), QStringLiteral("site 3"));
    EXPECT_EQ(SiteTables(), (QStringList{"S1p2r00", "S1p2r01"}));
    EXPECT_EQ(SiteItems(), SiteTables());
    EXPECT_EQ(TableMark(1), QStringLiteral("site 3"));
    for (int whole : {1, 3, 5, 23}) {
        EXPECT_EQ(SubLinesOfS3(whole).size(), 2) << whole;
        EXPECT_EQ(VisitMark(QByteArray::number(whole) + ".02"), QStringLiteral("site 3"));
    }
    EXPECT_EQ(S1("13", 4), QStringLiteral("2"));

    ASSERT_TRUE(DeleteConsolidatedSite(S1Line(14, 2), {}));
    ASSERT_TRUE(DeleteConsolidatedSite(S1Line(14, 1), {}));
    EXPECT_EQ(S1("13", 1), QStringLiteral("Yes"));
    EXPECT_EQ(S1("13", 4), QStringLiteral("0"));
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_FALSE(IncompleteSiteLine()) << "no site left: closing is allowed";
}

TEST_F(S1SitesTest, RefusedOrFailedChangesLeaveEverythingAsItWas) {
    MakeSites(3);
    const QStringList lines = Lines(QStringLiteral("S1p1"));
    const QStringList visits = Lines(QStringLiteral("S3p1"));
    EXPECT_FALSE(AddConsolidatedSite(S1Line(14, 1), Closing(false)));
    EXPECT_FALSE(DeleteConsolidatedSite(S1Line(14, 1), Closing(false)));
    EXPECT_FALSE(AddConsolidatedSite(S1Line(13), {})) << "not a site line";
    EXPECT_FALSE(DeleteConsolidatedSite(S1Line(14), {}));
    // A table in the way of the renumbering makes the database refuse: all is undone.
    MakeTableS1p2(3);
    // The directory row goes but the table stays, so SiteItems still lists just the three real
    // sites. Adding after 14.01 would rename S1p2r02 to S1p2r03, which is taken.
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = 'S1p2r03'"));
    EXPECT_THROW(AddConsolidatedSite(S1Line(14, 1), {}), DbError);
    // The failure comes in the middle of several changes, so lines, sub-lines, directory, names
    // and count are each compared with the state before the call.
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), lines);
    EXPECT_EQ(Lines(QStringLiteral("S3p1")), visits);
    EXPECT_EQ(SiteItems(), (QStringList{"S1p2r00", "S1p2r01", "S1p2r02"}));
    EXPECT_EQ(TableMark(2), QStringLiteral("site 3"));
    EXPECT_EQ(S1("13", 4), QStringLiteral("3"));
}

TEST_F(S1SitesTest, AddStopsAt97Sites) {
    MakeSites(1);
    // Fills the site lines up to kMaxSites directly in S1p1, without tables or S3p1 lines. The
    // next addition must then return no line, even though 14.05 is a valid place to add.
    for (int ss = 2; ss <= kMaxSites; ++ss)
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {S1Line(14, ss)});
    EXPECT_FALSE(AddConsolidatedSite(S1Line(14, 5), {}));
}

TEST_F(S1SitesTest, SiteCellsReachTheOtherTables) {
    MakeSites(3);
    // The name holds both kinds of quote, which would break an SQL statement put together from
    // text.
    CopySiteName(S1Line(14, 3), QStringLiteral("O'Neil \"East\""));
    EXPECT_EQ(TableMark(2), QStringLiteral("O'Neil \"East\""));
    CopySiteName(S1Line(14, 3), QString());
    // Clearing a name stores null, not an empty string.
    EXPECT_TRUE(Cell(QStringLiteral("S1p2r02"), "1", QStringLiteral("Col_1")).isNull());
    CopySiteCCN(S1Line(14, 3), QStringLiteral("45-1000"));
    for (const char* line : {"1.03", "3.03", "5.03", "23.03"})
        EXPECT_EQ(VisitMark(line), QStringLiteral("45-1000"));

    SetS1("14.03", 2, "45-1000"); // 45 is a Texas code
    EXPECT_TRUE(SyncSiteState(S1Line(14, 3)));
    EXPECT_EQ(Cell(QStringLiteral("S1p2r02"), "3", QStringLiteral("Col_2")).toText(),
              QStringLiteral("TX"));
    EXPECT_FALSE(SyncSiteState(S1Line(14, 3))) << "already there";
    SetS1("14.03", 2, "ZQ-1000");
    EXPECT_FALSE(SyncSiteState(S1Line(14, 3))) << "a code no state lists changes nothing";

    // A wrong count is replaced by the number of sites, 3. The second call finds it right and
    // returns false.
    SetS1("13", 4, "7");
    EXPECT_TRUE(StoreSiteCount());
    EXPECT_EQ(S1("13", 4), QStringLiteral("3"));
    EXPECT_FALSE(StoreSiteCount());
}

TEST_F(S1SitesTest, ClosingNeedsEveryCCNWhileConsolidated) {
    MakeSites(2);
    // A CCN that is only partly typed counts as incomplete, just as a blank one would.
    SetS1("14.02", 2, "45-10");
    const std::optional<Currency> incomplete = IncompleteSiteLine();
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(IncompleteSiteMessage(*incomplete),
              QStringLiteral("When Line 13 = 'Yes' than line 14.02 and all subscripts of 14 must "
                             "be completed."));
    SetS1("13", 1, "No");
    EXPECT_FALSE(IncompleteSiteLine());
}

TEST_F(S1SitesTest, SyncMakesMissingTablesAndDropsAllWhenNotConsolidated) {
    MakeSites(2);
    gDB->DropTable(QStringLiteral("S1p2r01"));
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = 'S1p2r01'"));
    ASSERT_TRUE(SyncConsolidatedSites());
    EXPECT_EQ(SiteTables(), (QStringList{"S1p2r00", "S1p2r01"}));
    SetS1("13", 1, "No");
    // Dropping tables also waits for the hook: a refusal makes the sync return false.
    EXPECT_FALSE(SyncConsolidatedSites(std::nullopt, Closing(false)));
    ASSERT_TRUE(SyncConsolidatedSites(std::nullopt, Closing(true)));
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_TRUE(SiteItems().isEmpty());
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(14, 2), (QStringList{"14.01", "14.02"}))
        << "the sync drops tables only";
}

// ---- Line 13's answer, as typed ---------------------------------------------------------

TEST_F(S1SitesTest, LeavingYesOnLine13AsksFirst) {
    MakeSites(2);
    S1p1CellEntry entry;
    entry.line = S1Line(13);
    entry.column = 1;
    entry.oldValue = QStringLiteral("Yes");
    // Any answer other than Yes gives up the consolidation, so a wrong letter and a blank ask the
    // same question as No. Answering No cancels the entry and keeps both tables.
    for (const char* typed : {"No", "X", ""}) {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("This will cause all S-1 Part II forms to be removed along "
                                    "with all subscripted lines of 14. Proceed?"),
                     vb::No);
        entry.cellText = QString::fromLatin1(typed);
        EXPECT_TRUE(CheckS1p1Cell(entry, {}).cancel) << typed;
        EXPECT_EQ(boxes.shown().at(0).style, vb::YesNo | vb::Question | vb::DefaultButton1);
        EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Proceed"));
        EXPECT_EQ(SiteTables().size(), 2) << typed;
    }
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Proceed?"), vb::Yes);
        entry.cellText = QStringLiteral("No");
        const S1p1CellResult result = CheckS1p1Cell(entry, Closing(true));
        EXPECT_FALSE(result.cancel);
        EXPECT_TRUE(result.clearLine13Cells);
        EXPECT_TRUE(result.consolidatedSwitched);
        EXPECT_EQ(result.cellText, QStringLiteral("No"));
    }
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_TRUE(SubLinesOfS3(1).isEmpty());

    // No again from No: the removal runs again, unasked; Yes brings the first site.
    ScriptedMessageBoxes boxes;
    // The box list has no expected question from here on, so neither of the next two entries may
    // ask one.
    entry.oldValue = QStringLiteral("No");
    entry.cellText = QStringLiteral("No");
    EXPECT_FALSE(CheckS1p1Cell(entry, {}).cancel);
    entry.cellText = QStringLiteral("Yes");
    EXPECT_TRUE(CheckS1p1Cell(entry, {}).consolidatedSwitched);
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 3), (QStringList{"14", "14.01", "15"}));
    EXPECT_EQ(SiteTables(), QStringList{"S1p2r00"});
}

// ---- Grant lines ------------------------------------------------------------------------

TEST_F(S1SitesTest, GrantLinesAreAddedAndDeletedWithinLine17Only) {
    EXPECT_FALSE(CanAddGrantLine()) << "line 16 answers No";
    SetS1("16", 1, "Yes");
    ASSERT_TRUE(CanAddGrantLine());
    EXPECT_FALSE(CanDeleteGrantLine());
    ASSERT_TRUE(AddGrantLine(S1Line(17)));
    SetS1("17.01", 1, "2");
    ASSERT_EQ(AddGrantLine(S1Line(17)), S1Line(17, 1));
    EXPECT_EQ(S1("17.02", 1), QStringLiteral("2"));
    EXPECT_TRUE(CanDeleteGrantLine());
    ASSERT_TRUE(DeleteGrantLine(S1Line(17)));
    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(15, 4), (QStringList{"16", "17", "17.01", "18"}));
    EXPECT_EQ(S1("17.01", 1), QStringLiteral("2"));
    EXPECT_FALSE(AddGrantLine(S1Line(18)));
    EXPECT_TRUE(SiteTables().isEmpty());
    EXPECT_EQ(S1("13", 4), QString()) << "line 13 untouched";
}

} // namespace
