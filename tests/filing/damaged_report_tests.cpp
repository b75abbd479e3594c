// Damaged copies of a program-made report: each is refused with every byte kept, or opened
// with its damage mended, every typed value still with its site or row, and Calculate, the
// edit checks, Print and the ECR build working on it.

#include "tests/filing/damaged_report_fixture.h"

#include "app/frm_main.h"
#include "app/report_file_commands.h"
#include "shell/globals.h"
#include "store/missing_worksheet.h"
#include "tests/support/file_hash.h"
#include "tests/support/temporary_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <utility>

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
    if (row.damage)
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
    // What was mended, and the amounts wider than their fields, told in one box.
    const QString told = opened.mended + opened.wider;
    if (row.says.isEmpty())
        EXPECT_EQ(told, QString());
    else
        EXPECT_TRUE(told.contains(row.says)) << told.toStdString();
    QStringList expected = typed_;
    if (row.lost)
        row.lost(expected);
    EXPECT_EQ(TypedEntries(), expected);
    if (row.whileOpen)
        row.whileOpen(report_);
    if (row.then)
        row.then(*this);
    else
        RunCommands();
}

// Report File > Open as the user meets it: one box, the refusal's or the mend's, and none
// for a file that opens as it was.
TEST_P(DamagedReport, ReportFileOpenTellsItInOneBox) {
    const DamagedReportRow& row = GetParam();
    if (row.damage)
        row.damage(report_);
    const QByteArray damaged = FileHash(report_);
    TemporarySettings settings;
    frmMain main;
    InstallReportFileCommands(main);
    ScriptedFileDialogs files;
    files.expect(QStringLiteral("Open An Existing CRF"), report_);
    ScriptedMessageBoxes boxes;
    if (!row.says.isEmpty())
        boxes.expect(row.says);
    main.RunCommand(QStringLiteral("mnuReportOpen"));
    EXPECT_EQ(boxes.shown().size(), row.says.isEmpty() ? 0u : 1u);
    if (row.refused) {
        EXPECT_EQ(gDB, nullptr);
        EXPECT_TRUE(Prompts(boxes).join(QString()).contains(
            QStringLiteral("Nothing in the file was changed.")));
        EXPECT_EQ(FileHash(report_), damaged);
    } else {
        EXPECT_NE(gDB, nullptr);
    }
}

namespace {

constexpr int kFirstA1 = DamagedReport::kSites;

// The ECR identifiers of the type 3 records of the last build, each once, in file order.
QStringList Type3Worksheets(const DamagedReport& report) {
    QStringList identifiers;
    for (const QString& record : report.EcrRecords())
        if (record.startsWith(u'3') && !identifiers.contains(record.mid(1, 7)))
            identifiers << record.mid(1, 7);
    return identifiers;
}

// Every worksheet with entries in the undamaged report: A, A-1, S-1 Part I, each site's S-1
// Part II, S-2, S-3 Part I and S.
const QStringList kWorksheetsWithRecords{"A000000", "A100000", "A1000A0", "S100001", "S100012",
                                         "S100022", "S100032", "S100042", "S100052", "S100062",
                                         "S200000", "S300001", "S000001"};

const QString kRebuild =
    QStringLiteral("Rebuild it with \"ReBuild A Worksheet\" (its entries start again from the "
                   "default lines) or restore a copy of the report file.");

QString NotListed(const char* worksheet) {
    return QStringLiteral("Worksheet %1 is not listed in the report file's directory of "
                          "worksheets (table Worksheets), so it would be left out. ")
               .arg(QLatin1String(worksheet)) +
           kRebuild;
}

// A journal of another database put beside the report under the report's journal name, as
// a kill in the middle of that database's write leaves it.
void PlaceForeignJournal(const QString& report) {
    const QString other = report + QStringLiteral(".other");
    StockExecute(other, QStringLiteral("CREATE TABLE Other (x); INSERT INTO Other VALUES (1);"));
    CopyMidWrite(other, other + QStringLiteral(".copy"));
    ASSERT_TRUE(
        QFile::copy(other + QStringLiteral(".copy-journal"), Database::JournalPath(report)));
}

// Hidden files beside the report: two of another program, named as this program's own
// temporaries are but without their mark, and one this program left when it was killed.
const char* const kOtherProgramsFiles[] = {".notes.1a2b3c4d.tmp", ".notes.1a2b3c4d.tmp-journal"};
const char* const kOwnLeftover = ".LEFT.CRF.corvale-1a2b3c4d.tmp";
const QByteArray kOtherProgramsBytes = "another program's";

QString Beside(const QString& report, const char* name) {
    return QFileInfo(report).dir().filePath(QString::fromLatin1(name));
}

void PlaceTemporariesBeside(const QString& report) {
    const auto write = [&report](const char* name, const QByteArray& bytes) {
        QFile file(Beside(report, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    for (const char* name : kOtherProgramsFiles)
        write(name, kOtherProgramsBytes);
    write(kOwnLeftover, "half a report");
}

void ExpectOnlyOwnLeftoverGone(DamagedReport& report) {
    report.RunCommands();
    for (const char* name : kOtherProgramsFiles)
        EXPECT_EQ(FileBytes(Beside(report.report_, name)), kOtherProgramsBytes) << name;
    EXPECT_FALSE(QFile::exists(Beside(report.report_, kOwnLeftover)));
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
    {"DirectoryEmptied",
     Sql("DELETE FROM Worksheets;"),
     false,
     "Worksheet A-1 (table A1) was missing from the worksheet directory",
     {},
     [](DamagedReport& report) {
         report.RunCommands();
         EXPECT_EQ(Type3Worksheets(report), kWorksheetsWithRecords);
     }},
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
    {"TemporariesOfOtherProgramsBeside",
     PlaceTemporariesBeside,
     false,
     "",
     {},
     ExpectOnlyOwnLeftoverGone},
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

namespace {

void DropEDuringCalculate(DamagedReport& report) {
    const QByteArray before = FileBytes(report.report_);
    bool dropped = false;
    const CalculationStepHook previous = SetCalculationStepHook([&dropped](const QString&) {
        if (!std::exchange(dropped, true))
            gDB->DropTable(QStringLiteral("E"));
    });
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("The calculation stopped: ") + MissingWorksheetMessage("E") +
                     QStringLiteral("\n\nThe calculation was undone; your entries are kept."));
        EXPECT_FALSE(CalcAllWorksheets());
    }
    SetCalculationStepHook(previous);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("E")));
    EXPECT_TRUE(FileBytes(report.report_) == before) << "a calculated row was kept";
}

// Worksheet S, the PI file's first page, cannot be printed without its line 4.
void DeleteSLine4OnceTheEcrIsSealed(DamagedReport& report) {
    report.seal_.during = [](const FakeSealCall& call) {
        if (!call.printImage)
            gDB->Execute(QStringLiteral("DELETE FROM Sp1 WHERE LineNum = ?"),
                         {Currency::fromWhole(4)});
    };
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(QStringLiteral("Writing and sealing the PI file"), vb::OK);
        report.Build({report.DefaultEcr()});
    }
    ASSERT_FALSE(report.seal_.calls.empty());
    EXPECT_FALSE(report.seal_.calls.front().printImage) << "the ECR file was not sealed first";
    EXPECT_EQ(report.handedOff_, QStringList());
    EXPECT_FALSE(QFile::exists(report.DefaultEcr()));
    EXPECT_FALSE(QFile::exists(report.DefaultPi()));
    EXPECT_FALSE(QFile::exists(report.FolderFile("SS141850.prt")));
    EXPECT_EQ(report.OutputFiles(), QStringList());
    report.ExpectSharedStateRestored();
}

const DamagedReportRow kCommandDamages[] = {
    // A worksheet left out of the directory is listed again on opening and filed.
    // E's line 1 typed in, then E's directory row removed.
    {"EUnlistedHolding777",
     Sql("UPDATE E SET Col_1 = 777 WHERE LineNum = 10000; DELETE FROM Worksheets WHERE Item = "
         "'E';"),
     false,
     "Worksheet E (table E) was missing from the worksheet directory",
     {},
     [](DamagedReport& report) {
         report.RunCommands();
         EXPECT_TRUE(
             report.EcrRecords().contains(QStringLiteral("3E000000    1    1               777")))
             << report.EcrRecords().filter(QStringLiteral("3E")).join(u'\n').toStdString();
     }},
    {"ALineNumberNotANumber",
     Sql("DROP INDEX ndxA; UPDATE A SET LineNum = 'x' WHERE LineNum = 10000;"), true,
     "Worksheet A (table A) has a line with the line number \"'x'\" (text)"},
    // The same damages made while the report is open: every command stops before it writes.
    {.name = "EUnlistedWhileOpen",
     .then = StopsEveryCommand(NotListed("E")),
     .whileOpen = Sql("DELETE FROM Worksheets WHERE Item = 'E';")},
    {.name = "DirectoryEmptiedWhileOpen",
     .then = StopsEveryCommand("Worksheet " + GetWorksheetTitle("Sp1") + " is not listed"),
     .whileOpen = Sql("DELETE FROM Worksheets;")},
    {.name = "ALineNumberNotANumberWhileOpen",
     .then = StopsEveryCommand(QStringLiteral(
         "A line of Worksheet A has a line number that is not a number (\"x\", cost center "
         "\"Cap Rel Costs-Bldg & Fix\"), so it would be left out. Restore a copy of the report "
         "file made before the damage.")),
     .whileOpen = Sql("DROP INDEX ndxA; UPDATE A SET LineNum = 'x' WHERE LineNum = 10000;")},
    // A worksheet table rebuilt without one of its columns.
    {.name = "S2WithoutCol1WhileOpen",
     .then = StopsEveryCommand(
         "The table of Worksheet S-2 in the report file has no column Col_1. " + kRebuild),
     .whileOpen = Sql("ALTER TABLE S2 DROP COLUMN Col_1;")},
    {.name = "E1WithoutAmountWhileOpen",
     .then = StopsEveryCommand(
         QStringLiteral("The table of Worksheet E-1 in the report file has no column Amount.")),
     .whileOpen = Sql("ALTER TABLE E1 DROP COLUMN Amount;")},
    // No check finds it; the ECR writer names the line in place of "No current record.".
    {.name = "SPartIWithoutRowsWhileOpen",
     .then = StopsEveryCommand(QStringLiteral("has no line 3"), Found::WhileWriting),
     .whileOpen = Sql("DELETE FROM Sp1;")},
    // A worksheet table dropped: named, with the way to make it again.
    {.name = "ETableDroppedWhileOpen",
     .then = StopsEveryCommand(MissingWorksheetMessage(QStringLiteral("E"))),
     .whileOpen = Sql("DROP TABLE E;")},
    // Calculate stopped by a worksheet table that went missing in the middle of the run: the
    // worksheets calculated before it are undone with the rest.
    {.name = "ETableDroppedDuringCalculate", .then = DropEDuringCalculate},
    // The ECR build stopped after the ECR file was sealed: both files are removed.
    {.name = "SLine4DeletedOnceTheEcrIsSealed", .then = DeleteSLine4OnceTheEcrIsSealed},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Commands, DamagedReport, ::testing::ValuesIn(kCommandDamages), RowName);
