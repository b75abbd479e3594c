// Every line the windows add, at the edges of where they add them, is the program's own: a
// report holding them (and A-2's sub-lines moved down by a deletion) closes, opens again,
// calculates and files.

#include "platform/db/database.h"
#include "store/calc_driver.h"
#include "store/report_file.h"
#include "tests/filing/ecr_build_fixture.h"
#include "tests/support/fixed_clock.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_line_changes.h"
#include "worksheets/bef/w_ef_edit_rules.h"
#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/s/w_s2_edit_rules.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/s1/w_s1p2_edits.h"

namespace {

class WindowLinesReopened : public EcrBuildFixture {};

// A windows' Add, again and again after the same line, until it is refused or `times` ran.
template <typename Add> void AddAfter(const Currency& line, int times, Add add) {
    for (int i = 0; i < times; ++i)
        add(line);
}

TEST_F(WindowLinesReopened, OpensCalculatesAndFiles) {
    const QString path = gCRFPath;
    // A's specify groups, full.
    for (const int group : {12, 69, 79})
        AddAfter(S1Line(group), 9, [](const Currency& line) { InsertSubLineA(line); });
    // A-1's entries; A-2's free lines up to 49 and beyond, then line 49 deleted: its sub-lines
    // move down to 48.
    AddAfter({}, 5, [](const Currency&) {
        AddLineA1(std::nullopt,
                  CountEntryLinesA1() ? std::optional(S1Line(CountEntryLinesA1())) : std::nullopt);
    });
    AddAfter(S1Line(14), 38, [](const Currency& line) { AddLineA2(line); });
    DeleteLineA2(S1Line(49));
    AddAfter(Currency(), 6, [](const Currency& line) { AddRowA21p1(line); });
    AddAfter(S1Line(5), 8, [](const Currency& line) { AddRowA21p2(line); });
    // E's other adjustments, E-1's four blocks, F-1's three blocks full.
    AddAfter(S1Line(14), 3, [](const Currency& line) { InsertLineE(line); });
    for (const char* first : {"3.01", "3.5", "5.01", "5.5"})
        AddAfter(*Currency::parse(QString::fromLatin1(first)), 2,
                 [](const Currency& line) { InsertLineE1(line); });
    for (const int first : {5, 11, 28})
        for (int i = 0; i < 10; ++i)
            if (LineButtonsF1(S1Line(first)).add)
                InsertLineF1(S1Line(first));
    // S-1's sites and grant lines, a site report's grant rows.
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"), {S1Line(13)});
    ASSERT_TRUE(SwitchConsolidatedReporting(true, {}));
    AddAfter(S1Line(14, 1), 2, [](const Currency& line) { AddConsolidatedSite(line, {}); });
    StoreSiteCount();
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Y' WHERE LineNum = ?"), {S1Line(16)});
    AddAfter(S1Line(17), 2, [](const Currency& line) { AddGrantLine(line); });
    AddAfter(S1Line(6), 2, [](const Currency& line) { AddSiteGrantLine("S1p2r01", line); });
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (?, ?)"),
                 {S1Line(9), S1Line(10)});
    const auto lines = [](const char* table, const Currency& from, const Currency& below) {
        return gDB
            ->QueryValue(QStringLiteral("SELECT count(*) FROM %1 WHERE LineNum > ? AND LineNum < ?")
                             .arg(QString::fromLatin1(table)),
                         {from, below})
            .toDouble();
    };
    // The edges were reached: A-2's sub-lines now below 49, F-1's last sub-line.
    ASSERT_GT(lines("A2", S1Line(48), S1Line(49)), 0);
    ASSERT_GT(lines("F1", S1Line(31), S1Line(32)), 0);
    ASSERT_GT(lines("A21p2", S1Line(10), S1Line(11)), 0);
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);

    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(CalcAllWorksheets());
    Build({DefaultEcr()});
    EXPECT_TRUE(QFile::exists(DefaultEcr()));
}

// A date typed without its year in E-1 and S-2 keeps the day it meant: a year on, the report
// opens and files that day, "2/29" of a leap year included, which the next year has not.
TEST_F(WindowLinesReopened, DatesTypedWithoutTheirYearFileTheDayTheyMeant) {
    const QString path = gCRFPath;
    clock_.set(QDateTime(QDate(2028, 3, 1), QTime(9, 0)));
    const DateEntryE1 e1 = CheckDateEntryE1(FieldValue(QStringLiteral("2/29")));
    ASSERT_TRUE(e1.accepted);
    gDB->Execute(QStringLiteral("UPDATE E1 SET Date = ?, Amount = ? WHERE LineNum = ?"),
                 {e1.value, FieldValue(500.0), S1Line(3, 1)});
    const S2EntryCheck s2 = CheckS2Entry(S1Line(1), kS2Col2, FieldValue(QStringLiteral("12/31")));
    ASSERT_TRUE(s2.accepted);
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_2 = ? WHERE LineNum = ?"),
                 {s2.value, S1Line(1)});
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);

    clock_.set(QDateTime(QDate(2029, 3, 1), QTime(9, 0)));
    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    Build({DefaultEcr()});
    QFile ecr(DefaultEcr());
    ASSERT_TRUE(ecr.open(QIODevice::ReadOnly));
    const QByteArray records = ecr.readAll();
    EXPECT_TRUE(records.contains("02/29/2028")) << records.toStdString();
    EXPECT_TRUE(records.contains("12/31/2028")) << records.toStdString();
}

} // namespace
