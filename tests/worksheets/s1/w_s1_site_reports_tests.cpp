// Site reports take new numbers without their tables being renamed one by one. The result
// must be the very file that renaming each later table in turn leaves: every schema entry,
// every directory row and every row of every site table, rowids included, also for tables
// that differ from their neighbours and for the failures.

#include "platform/db/db_error.h"
#include "tests/platform/raw_sqlite.h"
#include "tests/worksheets/s1/s1_fixture.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// ---- The renumbering as renames leave it ------------------------------------------------

void RenameReport(int from, int to, bool leftoverGivesWay) {
    const QString fromCode = SiteReportCode(from);
    const QString toCode = SiteReportCode(to);
    if (leftoverGivesWay) {
        if (gDB->TableExists(toCode))
            gDB->DropTable(toCode);
        gDB->RenameTable(fromCode, toCode);
    } else if (gDB->TableExists(fromCode)) {
        gDB->RenameTable(fromCode, toCode);
    }
    gDB->Execute(QStringLiteral("UPDATE Worksheets SET Item = ?, ItemName = ? WHERE Item = ?"),
                 {toCode, GetWorksheetTitle(toCode), fromCode});
}

// The site report part of Add after `after`: the later reports one number up, a new table.
void AddByRenaming(const Currency& after) {
    const int report = SiteNumberOfLine(after);
    QList<int> later = ListedSiteReports();
    std::sort(later.begin(), later.end(), std::greater<>());
    for (int listed : later)
        if (listed >= report)
            RenameReport(listed, listed + 1, false);
    MakeTableS1p2(report);
}

void DeleteByRenaming(const Currency& line) {
    const int report = SiteNumberOfLine(line) - 1;
    const QString code = SiteReportCode(report);
    if (gDB->TableExists(code))
        gDB->DropTable(code);
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"), {code});
    for (int listed : ListedSiteReports())
        if (listed > report)
            RenameReport(listed, listed - 1, false);
}

// Renamed into 00, 01, ... first, the upgrade finds nothing to move and does the rest.
void UpgradeByRenaming() {
    const QList<int> listed = ListedSiteReports();
    for (int counter = 0; counter < listed.size(); ++counter)
        if (listed[counter] != counter)
            RenameReport(listed[counter], counter, true);
    UpgradeTablesS1p2();
}

// ---- Cases ------------------------------------------------------------------------------

enum class Layout {
    Plain,
    RowidGaps,       // rows deleted and added in one table
    AddedColumn,     // one table has a column more than the others
    SecondIndex,     // one table has an index of its own besides ndx
    NullRefusing,    // one table's index refuses Null (triggers)
    WithoutIndex,    // one table lacks its index
    MissingTable,    // one listed report has no table
    LeftoverPastEnd, // an unlisted table right past the last report
};

enum class Operation {
    Add,             // after line 14.ss (14 itself for ss 0)
    Delete,          // line 14.ss
    Upgrade,         // reports 00, 02, 03, 06, 08
    UpgradeLeftover, // the same, an unlisted table under 01 and one site line fewer
};

struct Case {
    int sites;
    Layout layout;
    Operation operation;
    int site = 0;
};

class SiteReportRenumberingTest : public S1Fixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        S1Fixture::SetUp();
        MakeSiteTables();
    }

    void ApplyLayout(Layout layout) {
        const QString second = SiteReportCode(std::min(1, GetParam().sites - 1));
        const QString third = SiteReportCode(std::min(2, GetParam().sites - 1));
        switch (layout) {
        case Layout::Plain:
            break;
        case Layout::RowidGaps:
            gDB->Execute(QStringLiteral("DELETE FROM %1 WHERE LineNum = ?").arg(second),
                         {S1Line(2)});
            for (int hundredths : {1, 2})
                gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, Col_1) VALUES (?, 'grant')")
                                 .arg(third),
                             {S1Line(6, hundredths)});
            break;
        case Layout::AddedColumn:
            gDB->AddField(third, FieldDef{QStringLiteral("Col_7"), DaoType::Text, 255});
            gDB->Execute(QStringLiteral("UPDATE %1 SET Col_7 = 'seventh'").arg(third));
            break;
        case Layout::SecondIndex:
            gDB->CreateIndex(second, QStringLiteral("byDescription") + second,
                             {QStringLiteral("Description")}, /*unique=*/false);
            break;
        case Layout::NullRefusing:
            gDB->Execute(QStringLiteral("DROP INDEX ndx%1").arg(third));
            gDB->CreateIndex(third, QStringLiteral("ndx") + third, {QStringLiteral("LineNum")},
                             /*unique=*/true, /*disallowNull=*/true);
            break;
        case Layout::WithoutIndex:
            gDB->Execute(QStringLiteral("DROP INDEX ndx%1").arg(second));
            break;
        case Layout::MissingTable:
            gDB->DropTable(third);
            break;
        case Layout::LeftoverPastEnd:
            MakeTableS1p2(GetParam().sites);
            gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"),
                         {SiteReportCode(GetParam().sites)});
            break;
        }
    }

    // Reports 00 to 04 become 00, 02, 03, 06, 08, as older files may number them.
    void NumberWithGaps() {
        const int numbers[] = {0, 2, 3, 6, 8};
        for (int report = GetParam().sites - 1; report > 0; --report)
            RenameReport(report, numbers[report], false);
    }

    // Runs the change on the report and the reference on a copy taken before; a DbError is
    // part of the result.
    void ExpectSameAsRenaming(const std::function<void()>& change,
                              const std::function<void()>& reference) {
        const QString copy = folder_.filePath(QStringLiteral("RENAMED.CRF"));
        ASSERT_TRUE(QFile::copy(gCRFPath, copy));
        const QStringList moved = Outcome(gCRFPath, change);
        std::unique_ptr<Database> report = TakeOpenReportDatabase();
        SetOpenReportDatabase(Database::Open(copy));
        const QStringList renamed = Outcome(copy, [&] {
            Transaction together(*gDB);
            reference();
            together.Commit();
        });
        SetOpenReportDatabase(std::move(report));
        // Lines of text, so that a failure shows the differing lines.
        EXPECT_EQ(moved.join(u'\n').toStdString(), renamed.join(u'\n').toStdString());
    }

    static QStringList Outcome(const QString& path, const std::function<void()>& step) {
        QStringList outcome;
        try {
            step();
        } catch (const DbError& error) {
            outcome << QStringLiteral("error: ") + error.description();
        }
        return outcome + Dump(path);
    }

    // Every schema entry, every directory row and every row of each site table, by rowid.
    static QStringList Dump(const QString& path) {
        QStringList dump = StockQuery(
            path, QStringLiteral("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || "
                                 "quote(sql) FROM sqlite_schema ORDER BY type, name"));
        QStringList tables{QStringLiteral("Worksheets")};
        tables += StockQuery(path, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = "
                                                  "'table' AND name LIKE 'S1p2r%' ORDER BY name"));
        for (const QString& table : tables) {
            QStringList cells{QStringLiteral("quote(rowid)")};
            for (const QString& column : StockQuery(
                     path, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
                cells << QStringLiteral("quote(\"%1\")").arg(column);
            for (const QString& row :
                 StockQuery(path, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                      .arg(cells.join(QStringLiteral(" || '|' || ")), table)))
                dump << table + u' ' + row;
        }
        return dump;
    }
};

TEST_P(SiteReportRenumberingTest, EndsAsRenamingEachLaterTableWould) {
    const int sites = GetParam().sites;
    MakeSites(sites);
    ApplyLayout(GetParam().layout);
    const Currency line = S1Line(14, GetParam().site);
    switch (GetParam().operation) {
    case Operation::Add:
        ExpectSameAsRenaming([&] { AddConsolidatedSite(line, {}); }, [&] { AddByRenaming(line); });
        break;
    case Operation::Delete:
        ExpectSameAsRenaming([&] { DeleteConsolidatedSite(line, {}); },
                             [&] { DeleteByRenaming(line); });
        break;
    case Operation::Upgrade:
    case Operation::UpgradeLeftover:
        NumberWithGaps();
        if (GetParam().operation == Operation::UpgradeLeftover) {
            MakeTableS1p2(1);
            gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = 'S1p2r01'"));
            gDB->Execute(QStringLiteral("DELETE FROM S1p1 WHERE LineNum = ?"), {S1Line(14, sites)});
        }
        ExpectSameAsRenaming([] { UpgradeTablesS1p2(); }, [] { UpgradeByRenaming(); });
        break;
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Layout layout : {Layout::Plain, Layout::RowidGaps, Layout::AddedColumn,
                          Layout::SecondIndex, Layout::NullRefusing, Layout::WithoutIndex,
                          Layout::MissingTable, Layout::LeftoverPastEnd}) {
        for (int after : {0, 1, 5})
            cases.push_back({5, layout, Operation::Add, after});
        for (int site : {1, 3, 5})
            cases.push_back({5, layout, Operation::Delete, site});
        cases.push_back({5, layout, Operation::Upgrade});
        cases.push_back({5, layout, Operation::UpgradeLeftover});
    }
    for (int sites : {1, 24}) {
        for (int after : {0, sites})
            cases.push_back({sites, Layout::Plain, Operation::Add, after});
        cases.push_back({sites, Layout::Plain, Operation::Delete, 1});
        if (sites > 1)
            cases.push_back({sites, Layout::Plain, Operation::Delete, sites});
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const layouts[] = {"Plain",        "RowidGaps",      "AddedColumn",
                                          "SecondIndex",  "NullRefusing",   "WithoutIndex",
                                          "MissingTable", "LeftoverPastEnd"};
    static const char* const operations[] = {"AddAfter", "Delete", "Upgrade", "UpgradeLeftover"};
    const Case& c = info.param;
    std::string name = std::to_string(c.sites) + "Sites" + layouts[static_cast<int>(c.layout)] +
                       operations[static_cast<int>(c.operation)];
    if (c.operation == Operation::Add || c.operation == Operation::Delete)
        name += "14_" + std::to_string(c.site);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteReportRenumberingTest, ::testing::ValuesIn(Cases()), CaseName);

} // namespace
