#include "store/upgrade_driver.h"
#include "tests/worksheets/s1/s1_fixture.h"

namespace {

class S1UpgradeTest : public S1Fixture {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        SetPeriodEnd(2016, 12, 31);
        MakeTableS1p1();
    }
};

TEST_F(S1UpgradeTest, OlderLayoutGetsLine14AsHeadingAndSitesWithoutGaps) {
    // Line 14 was the first site; 14.02 and 14.05 follow with gaps.
    SetS1("14", 1, "First");
    SetS1("14", 2, "12-1000");
    // Each sub-line carries its own number as its name, so the old place can still be read after
    // the renumbering: "14.05" ends up on 14.03.
    for (const char* line : {"14.02", "14.05"})
        gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_1) VALUES (?, ?)"),
                     {L(line), QString::fromLatin1(line)});
    SetPeriodEnd(2018, 6, 30);
    UpgradeTableS1p1();

    EXPECT_EQ(Lines(QStringLiteral("S1p1")).mid(13, 5),
              (QStringList{"14", "14.01", "14.02", "14.03", "15"}));
    EXPECT_EQ(S1("14.01", 1), QStringLiteral("First"));
    EXPECT_EQ(S1("14.02", 1), QStringLiteral("14.02"));
    EXPECT_EQ(S1("14.03", 1), QStringLiteral("14.05"));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14", QStringLiteral("Description")).toText(),
              QStringLiteral("List of Consolidated Providers"));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "14", QStringLiteral("Col_2")).isNull());
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "14.03", QStringLiteral("Description")).toText(),
              QStringLiteral("Consolidated Provider"));
    EXPECT_TRUE(Cell(QStringLiteral("S1p1"), "27", QStringLiteral("Description"))
                    .toText()
                    .contains(QStringLiteral("3=Space provided at no cost")));
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "28", QStringLiteral("Description")).toText(),
              QStringLiteral("Do you use contract labor to provide medical and/or mental health "
                             "services to your patients? Enter \"Y\" or \"N\"."));

    const QStringList once = Lines(QStringLiteral("S1p1"));
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), once) << "a second run changes nothing";
    SetPeriodEnd(2016, 12, 31);
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), once) << "line 28 stays for an earlier period";
}

TEST_F(S1UpgradeTest, CurrentLayoutKeepsItsLinesAndGetsLine19Text) {
    // An outdated text shows that the upgrade rewrites the description even where the layout is
    // already current and no line moves.
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Description = 'old' WHERE LineNum = 19"));
    const QStringList before = Lines(QStringLiteral("S1p1"));
    InstallUpgradesFamilyS1();
    UpgradeTableS1p1();
    EXPECT_EQ(Lines(QStringLiteral("S1p1")), before);
    EXPECT_EQ(Cell(QStringLiteral("S1p1"), "19", QStringLiteral("Description")).toText(),
              QStringLiteral("Does this FQHC carry commercial malpractice insurance? (Y/N)"));
}

// Site lines 14.01 .. 14.nn with an S-1 Part II table per listed report, each table's line 1
// naming its report.
class S1p2UpgradeTest : public S1UpgradeTest {
protected:
    // Adds rows with a line number only, without name or CCN. A count of 0 adds none, which the
    // cases without sites rely on.
    void MakeSiteLines(int count) {
        for (int ss = 1; ss <= count; ++ss)
            gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum) VALUES (?)"), {S1Line(14, ss)});
    }
    void MakeReports(const QList<int>& reports) {
        for (int nn : reports) {
            MakeTableS1p2(nn);
            // The table name goes in through arg because SQL parameters can stand for values but
            // not for names. The mark "was 2" tells later which report a renumbered table came
            // from.
            gDB->Execute(
                QStringLiteral("UPDATE %1 SET Col_1 = ? WHERE LineNum = ?").arg(SiteReportCode(nn)),
                {QStringLiteral("was %1").arg(nn), S1Line(1)});
        }
    }
    QString SiteName(const QString& table) {
        return Cell(table, "1", QStringLiteral("Col_1")).toText();
    }
    // Sorted by item code, so the titles come in the same order as the reports.
    QStringList Titles() {
        QStringList titles;
        Recordset rs = gDB->OpenSnapshot(QStringLiteral(
            "SELECT ItemName FROM Worksheets WHERE Item LIKE 'S1p2r%' ORDER BY Item"));
        for (; !rs.Eof(); rs.MoveNext())
            titles << rs.Field(0).toText();
        return titles;
    }
    QStringList SiteLines() { return Lines(QStringLiteral("S1p1")).filter(QStringLiteral("14.")); }
    // No site line, site table or directory row of one is left.
    void RemoveSites() {
        gDB->Execute(QStringLiteral("DELETE FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
                     {S1Line(14), S1Line(15)});
        for (const QString& table : SiteTables())
            gDB->DropTable(table);
        gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item LIKE 'S1p2r%'"));
    }
};

TEST_F(S1p2UpgradeTest, ReportsMoveDownWithTheirTablesIndexesAndTitles) {
    MakeSiteLines(3);
    // Reports 0, 2 and 3 must become 0, 1 and 2. Report 3 can take code 02 only after report 2 has
    // left it, so the order of the moves matters.
    MakeReports({0, 2, 3});
    // The old text is put into report 3, so finding the new text in S1p2r02 shows that a table is
    // both moved and brought up to date.
    gDB->Execute(QStringLiteral("UPDATE S1p2r03 SET Description = 'old' WHERE LineNum = ?"),
                 {S1Line(8)});
    UpgradeTablesS1p2();

    EXPECT_EQ(SiteItems(), (QStringList{"S1p2r00", "S1p2r01", "S1p2r02"}));
    EXPECT_EQ(SiteTables(), (QStringList{"S1p2r00", "S1p2r01", "S1p2r02"}));
    EXPECT_EQ(Titles(), (QStringList{"S-1  Part-2  Report 00", "S-1  Part-2  Report 01",
                                     "S-1  Part-2  Report 02"}));
    EXPECT_EQ(SiteName(QStringLiteral("S1p2r01")), QStringLiteral("was 2"));
    EXPECT_EQ(SiteName(QStringLiteral("S1p2r02")), QStringLiteral("was 3"));
    EXPECT_EQ(Cell(QStringLiteral("S1p2r02"), "8", QStringLiteral("Description")).toText(),
              QStringLiteral("Does this FQHC carry commercial malpractice insurance? (Y/N)"));
    for (const QString& table : SiteTables()) {
        // One index per table, named after the new code. A second one, or one still named after
        // the old code, would mean the index did not follow its table.
        ASSERT_EQ(gDB->Indexes(table).size(), 1);
        EXPECT_EQ(gDB->Indexes(table).first().name, QStringLiteral("ndx") + table);
    }
    EXPECT_EQ(SiteLines(), (QStringList{"14.01", "14.02", "14.03"}));

    const QStringList lines = Lines(QStringLiteral("S1p2r02"));
    UpgradeTablesS1p2();
    EXPECT_EQ(SiteItems(), (QStringList{"S1p2r00", "S1p2r01", "S1p2r02"}));
    EXPECT_EQ(Lines(QStringLiteral("S1p2r02")), lines) << "a second run changes nothing";
    EXPECT_EQ(SiteName(QStringLiteral("S1p2r02")), QStringLiteral("was 3"));
}

// A table under the new code that no directory row names would otherwise be shown in place
// of the site's own answers.
TEST_F(S1p2UpgradeTest, LeftoverTableUnderTheNewCodeGivesWayToTheMovedReport) {
    MakeSiteLines(2);
    MakeReports({0, 1, 2});
    // The directory now lists reports 0 and 2, while the table S1p2r01 still exists. Report 2 has
    // to replace it, which the mark "was 2" confirms.
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = 'S1p2r01'"));
    UpgradeTablesS1p2();

    EXPECT_EQ(SiteItems(), (QStringList{"S1p2r00", "S1p2r01"}));
    EXPECT_EQ(SiteTables(), (QStringList{"S1p2r00", "S1p2r01"}));
    EXPECT_EQ(SiteName(QStringLiteral("S1p2r01")), QStringLiteral("was 2"));
}

// A report without its site line once went, as did the site lines past the last report.
// Opening refuses or mends such a report first; the upgrade itself removes nothing.
TEST_F(S1p2UpgradeTest, ReportsAndSiteLinesThatDisagreeAreAllKept) {
    struct Case {
        const char* name;
        int siteLines;
        QList<int> reports;
        QStringList items;
        QStringList lines;
    };
    // The reports are already numbered without gaps in each case, so there is nothing to move and
    // the numbers of tables and site lines may differ.
    const QList<Case> cases{
        {"three tables, two site lines",
         2,
         {0, 1, 2},
         {"S1p2r00", "S1p2r01", "S1p2r02"},
         {"14.01", "14.02"}},
        {"two tables, three site lines",
         3,
         {0, 1},
         {"S1p2r00", "S1p2r01"},
         {"14.01", "14.02", "14.03"}},
        {"no table, two site lines", 2, {}, {}, {"14.01", "14.02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveSites();
        MakeSiteLines(c.siteLines);
        MakeReports(c.reports);
        UpgradeTablesS1p2();
        EXPECT_EQ(SiteItems(), c.items);
        // Directory and tables are compared with the same list, so neither may lose an entry the
        // other keeps.
        EXPECT_EQ(SiteTables(), c.items);
        EXPECT_EQ(SiteLines(), c.lines);
    }
}

// Line 14 holding a CCN or a date is the older layout's first site unless the site lines pair
// with their tables by the current numbers (14.01 with S1p2r00); with neither site lines nor
// tables, a consolidated report's one site stood on line 14.
TEST_F(S1p2UpgradeTest, OlderLayoutIsLine14WithASiteWhereTheSitesDoNotPairByCurrentNumbers) {
    const struct {
        const char* name;
        const char* column; // the line 14 cell typed
        int siteLines;
        QList<int> reports;
        const char* consolidated;
        bool older;
    } cases[] = {
        {"CCN, sites paired", "Col_2", 2, {0, 1}, "Yes", false},
        {"date approved, sites paired", "Col_5", 1, {0}, "Yes", false},
        {"CCN, one table more than site lines", "Col_2", 1, {0, 1}, "Yes", true},
        {"date requested, sites without tables", "Col_4", 2, {}, "Yes", true},
        {"CCN, no site, consolidated", "Col_2", 0, {}, "Yes", true},
        {"CCN, no site, not consolidated", "Col_2", 0, {}, "No", false},
        {"site name only, one table more", "Col_1", 1, {0, 1}, "Yes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveSites();
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = NULL, Col_2 = NULL, Col_4 = NULL, "
                                    "Col_5 = NULL WHERE LineNum = ?"),
                     {S1Line(14)});
        MakeSiteLines(c.siteLines);
        MakeReports(c.reports);
        SetS1("13", 1, QString::fromLatin1(c.consolidated));
        EXPECT_FALSE(HasOlderSiteLayout()) << "line 14 empty";
        // The same text goes into the date columns as well, and on Col_4 it still counts, so it
        // need not be a date.
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET %1 = '12-1000' WHERE LineNum = ?")
                         .arg(QLatin1String(c.column)),
                     {S1Line(14)});
        EXPECT_EQ(HasOlderSiteLayout(), c.older);
    }
}

TEST_F(S1p2UpgradeTest, LaterPeriodAddsLine16AndAnEarlierOneKeepsIt) {
    MakeSiteLines(1);
    MakeReports({0});
    EXPECT_EQ(Lines(QStringLiteral("S1p2r00")).size(), 15);
    SetPeriodEnd(2017, 12, 31);
    UpgradeTablesS1p2();
    EXPECT_EQ(Lines(QStringLiteral("S1p2r00")).size(), 16);
    EXPECT_EQ(Cell(QStringLiteral("S1p2r00"), "16", QStringLiteral("Description")).toText(),
              ContractLaborText());
    EXPECT_EQ(Cell(QStringLiteral("S1p2r00"), "15", QStringLiteral("Description")).toText(),
              OwnOrLeaseText(true));
    SetPeriodEnd(2017, 12, 30);
    UpgradeTablesS1p2();
    EXPECT_EQ(Lines(QStringLiteral("S1p2r00")).size(), 16);
}

} // namespace
