// Damaged copies of a program-made report: each is refused with every byte kept, or opened
// with its damage mended, every typed value still with its site or row, and Calculate, the
// edit checks, Print and the ECR build working on it.

#include "tests/filing/damaged_report_fixture.h"

#include <QCryptographicHash>
#include <QMap>

namespace {

// Every file of the folder with the hash of its bytes.
QMap<QString, QByteArray> FolderState(const QString& folder) {
    QMap<QString, QByteArray> state;
    for (const QString& name : FolderEntries(folder))
        state.insert(name, FileHash(QDir(folder).filePath(name)));
    return state;
}

} // namespace

TEST_P(DamagedReport, IsRefusedWithEveryByteKeptOrOpensMendedKeepingEveryEntry) {
    const DamagedReportRow& row = GetParam();
    row.damage(report_);
    const QMap<QString, QByteArray> damaged = FolderState(folder_.path());
    SetReportPath(report_);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    if (row.refused) {
        EXPECT_NE(opened.result, OpenResult::Opened);
        EXPECT_TRUE(opened.description.contains(row.says)) << opened.description.toStdString();
        EXPECT_EQ(FolderState(folder_.path()), damaged);
        return;
    }
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    if (row.says.isEmpty())
        EXPECT_EQ(opened.mended, QString());
    else
        EXPECT_TRUE(opened.mended.contains(row.says)) << opened.mended.toStdString();
    QStringList expected = typed_;
    if (row.lost)
        row.lost(expected);
    EXPECT_EQ(TypedEntries(), expected);
    if (row.then)
        row.then(*this);
    else
        RunCommands();
}

namespace {

constexpr int kFirstA1 = DamagedReport::kSites;

// A journal of another database put beside the report under the report's journal name, as
// a kill in the middle of that database's write leaves it.
void PlaceForeignJournal(const QString& report) {
    const QString other = report + QStringLiteral(".other");
    StockExecute(other, QStringLiteral("CREATE TABLE Other (x); INSERT INTO Other VALUES (1);"));
    CopyMidWrite(other, other + QStringLiteral(".copy"));
    ASSERT_TRUE(
        QFile::copy(other + QStringLiteral(".copy-journal"), Database::JournalPath(report)));
}

// Site 03 removed in all its places, as Delete in S-1 Part I does, and no number closed up.
const char* const kSite03Removed =
    "DELETE FROM S1p1 WHERE LineNum = 140300; DROP TABLE S1p2r02; DELETE FROM Worksheets "
    "WHERE Item = 'S1p2r02'; DELETE FROM S3p1 WHERE LineNum IN (10300, 30300, 50300, 230300);";

const DamagedReportRow kOpeningDamages[] = {
    {"Undamaged", [](const QString&) {}},
    // Mended on opening, every entry kept.
    {"DirectoryRowTwice",
     Sql("DROP INDEX ndxWorksheets; INSERT INTO Worksheets SELECT * FROM Worksheets WHERE "
         "Item = 'S1p2r02';"),
     false, "S1p2r02 was listed more than once"},
    {"DirectoryEmptied", Sql("DELETE FROM Worksheets;"), false,
     "Worksheet A-1 (table A1) was missing from the worksheet directory"},
    {"SiteDirectoryRowRemoved", Sql("DELETE FROM Worksheets WHERE Item = 'S1p2r03';"), false,
     "(table S1p2r03) was missing from the worksheet directory"},
    {"SiteReportListedWithoutTableOrLine",
     Sql("INSERT INTO Worksheets (Item, Calc_Lvl, ItemName) VALUES ('S1p2r07', 0, 'S-1  Part-2  "
         "Site 8');"),
     false, "listed S1p2r07, a site report the file does not have"},
    {"SiteTableDropped", Sql("DROP TABLE S1p2r02;"), false,
     "Consolidated site 14.03 of Worksheet S-1  Part-1 had no table of its own",
     [](QStringList& typed) { typed[2].replace(QStringLiteral("|300 Main Street|"), "||"); }},
    {"SiteTableDroppedWithItsRow",
     Sql("DROP TABLE S1p2r02; DELETE FROM Worksheets WHERE Item = 'S1p2r02';"), false,
     "an empty one is made for it (S1p2r02)",
     [](QStringList& typed) { typed[2].replace(QStringLiteral("|300 Main Street|"), "||"); }},
    {"SiteLinesTypedWithoutTables",
     Sql("INSERT INTO S1p1 (LineNum, Description, Col_1, Col_2) VALUES (140700, "
         "'Consolidated Provider', 'Site 07 Clinic', '14-1807'), (140800, 'Consolidated "
         "Provider', 'Site 08 Clinic', '14-1808');"),
     false, "Consolidated site 14.08 of Worksheet S-1  Part-1 had no table of its own",
     [](QStringList& typed) {
         typed.insert(6, QStringLiteral("Site 08 Clinic|14-1808||"));
         typed.insert(6, QStringLiteral("Site 07 Clinic|14-1807||"));
     }},
    {"A1GapAtLine5", Sql("DELETE FROM A1 WHERE LineNum = 50000;"), false,
     "Worksheet A-1 had gaps between its line numbers",
     [](QStringList& typed) { typed.removeAt(kFirstA1 + 4); }},
    // A whole site removed leaves a gap the upgrade closes: each later site's line, table and
    // visit lines move down together.
    {"SiteRemovedWholeNumberLeftOpen", Sql(kSite03Removed), false, "",
     [](QStringList& typed) { typed.removeAt(2); }},
    // Refused, every byte kept.
    {"SiteLineTwice",
     Sql("DROP INDEX ndxS1p1; INSERT INTO S1p1 SELECT * FROM S1p1 WHERE LineNum = 140600;"), true,
     "(table S1p1) has line 14.06 more than once"},
    {"SiteLineDeleted", Sql("DELETE FROM S1p1 WHERE LineNum = 140300;"), true,
     "holds the answers of consolidated site 14.03, whose line 14.03 Worksheet S-1  Part-1 "
     "does not have"},
    {"SiteLineNumberNull", Sql("UPDATE S1p1 SET LineNum = NULL WHERE LineNum = 140500;"), true,
     "(table S1p1) has a line with an empty line number"},
    {"SiteLineNumberReal", Sql("UPDATE S1p1 SET LineNum = 14.05 WHERE LineNum = 140500;"), true,
     "has a line with the line number \"14.05\""},
    {"SiteLineNumberNegative", Sql("UPDATE S1p1 SET LineNum = -140500 WHERE LineNum = 140500;"),
     true, "which is no line number of this program"},
    {"SiteTableRenumbered",
     Sql("ALTER TABLE S1p2r05 RENAME TO S1p2r06; UPDATE Worksheets SET Item = 'S1p2r06' WHERE "
         "Item = 'S1p2r05';"),
     true, "consolidated site 14.07"},
    {"VisitLinesOfAnUnlistedSite",
     Sql("INSERT INTO S3p1 (LineNum, Description, Col_2) VALUES (10700, 'Medical Visits', 55);"),
     true, "has line 1.07, which is no visit line of a consolidated site"},
    {"A1LineNumberBlob", Sql("UPDATE A1 SET LineNum = x'00' WHERE LineNum = 50000;"), true,
     "Worksheet A-1 (table A1) has a line with"},
    {"A1RowsTwice",
     Sql("DROP INDEX ndxA1; INSERT INTO A1 SELECT * FROM A1 WHERE LineNum < 1000000;"), true,
     "Worksheet A-1 (table A1) has line 1 more than once"},
    {"PeriodEndNull", Sql("UPDATE Master SET FYEnd = NULL;"), true,
     "The report has no valid cost reporting period"},
    {"PeriodEndText", Sql("UPDATE Master SET FYEnd = '2023-12-31';"), true,
     "The report has no valid cost reporting period"},
    {"MasterWithoutFYEnd", Sql("ALTER TABLE Master DROP COLUMN FYEnd;"), true,
     "The report's identity (table Master) has no column FYEnd."},
    {"DirectoryWithoutCalcLvl", Sql("ALTER TABLE Worksheets DROP COLUMN Calc_Lvl;"), true,
     "The worksheet directory (table Worksheets) has no column Calc_Lvl."},
    {"WorksheetWithoutLineNum", Sql("ALTER TABLE E RENAME COLUMN LineNum TO LineNo;"), true,
     "(table E) has no column LineNum"},
    {"ForeignJournal", PlaceForeignJournal, true, "that does not belong to it"},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Opening, DamagedReport, ::testing::ValuesIn(kOpeningDamages), RowName);
