/*
 * Looks worksheet codes, table names and lists up in the registry and compares the answers with
 * literal values, without opening a database or a window. Site reports have no entry of their own:
 * a code such as S1p2r07 is matched by pattern and answers through the shared entry S1p2r. The
 * tests share that registry, so the one that installs routines clears them before it ends.
 */
#include "shell/worksheet_registry.h"

#include <gtest/gtest.h>

namespace {

TEST(WorksheetRegistry, LooksUpSiteReportsByPattern) {
    const auto site = LookupWorksheetItem(QStringLiteral("S1p2r07"));
    ASSERT_TRUE(site);
    EXPECT_EQ(site->siteNumber, 7);
    EXPECT_EQ(site->title(), QStringLiteral("S-1  Part-2  Report 07"));
    EXPECT_EQ(site->printFileName(), QStringLiteral("S1p2r07.prt"));
    EXPECT_EQ(site->item->viewWindow, QStringLiteral("frmViewS1p2xx"));

    // The match covers the whole code and its case: one digit, three digits, a small s or a
    // trailing line break all fail.
    for (const char* notAnItem :
         {"S1p2r", "S1p2r7", "S1p2r123", "s1p2r07", "S1p2r07\n", "Worksheets", "Z"})
        EXPECT_FALSE(LookupWorksheetItem(QString::fromLatin1(notAnItem))) << notAnItem;
}

TEST(WorksheetRegistry, ViewOnlyAndTablelessItems) {
    const auto sp2 = LookupWorksheetItem(QStringLiteral("Sp2"));
    ASSERT_TRUE(sp2);
    // An item can be found and still have no window and no table, so a caller must check for an
    // empty window name.
    EXPECT_LT(sp2->item->level, 0);
    EXPECT_TRUE(sp2->item->viewWindow.isEmpty());
    EXPECT_FALSE(IsKnownTableName(QStringLiteral("Sp2")));

    const auto sp3 = LookupWorksheetItem(QStringLiteral("Sp3"));
    ASSERT_TRUE(sp3);
    EXPECT_EQ(sp3->item->viewWindow, QStringLiteral("frmViewSp3"));
    EXPECT_TRUE(sp3->item->editWindow.isEmpty());
    EXPECT_TRUE(LookupWorksheetItem(QStringLiteral("Bp2"))->item->editWindow.isEmpty());
}

TEST(WorksheetRegistry, ListsHaveTheirFixedOrder) {
    EXPECT_EQ(CreationList().size(), 18);
    EXPECT_FALSE(CreationList().contains(QStringLiteral("S1p2r")));
    EXPECT_LT(CreationList().indexOf(QStringLiteral("S1p1")),
              CreationList().indexOf(QStringLiteral("S3p1")));
    // Sixteen without consolidated sites: the marker stands for none.
    EXPECT_EQ(RebuildList().size() - 1, 16);
    EXPECT_FALSE(RebuildList().contains(QStringLiteral("A")));
    EXPECT_FALSE(RebuildList().contains(QStringLiteral("Sp3")));
    const QStringList& print = WholeReportPrintList();
    EXPECT_EQ(print.indexOf(QStringLiteral("S1p2r")), print.indexOf(QStringLiteral("S1p1")) + 1);
    EXPECT_EQ(print.indexOf(QStringLiteral("S2")), print.indexOf(QStringLiteral("S1p2r")) + 1);
}

TEST(WorksheetRegistry, OnlyKnownNamesAreTableNames) {
    for (const char* name :
         {"A", "A21p1", "S1p2r00", "S1p2r99", "Worksheets", "Log", "HeaderLines"})
        EXPECT_TRUE(IsKnownTableName(QString::fromLatin1(name))) << name;
    // A known name followed by more text fails, and so does "a", though "A" is known.
    for (const char* name : {"Master", "A; DROP TABLE A", "S1p2rAB", "a", ""})
        EXPECT_FALSE(IsKnownTableName(QString::fromLatin1(name))) << name;
}

TEST(WorksheetRegistry, ModulesFillInTheirRoutines) {
    EXPECT_FALSE(LookupWorksheetItem(QStringLiteral("F1"))->routines.makeTable);
    QString made;
    // The routine is set on the pattern S1p2r but receives the code of the site looked up, here
    // S1p2r04.
    SetWorksheetRoutines(QStringLiteral("S1p2r"),
                         {[&](const QString& item) { made = item; }, nullptr, nullptr});
    const auto site = LookupWorksheetItem(QStringLiteral("S1p2r04"));
    ASSERT_TRUE(site->routines.makeTable);
    site->routines.makeTable(site->code);
    EXPECT_EQ(made, QStringLiteral("S1p2r04"));
    // The routine holds a reference to the local string, so it must not stay in the registry after
    // this test.
    SetWorksheetRoutines(QStringLiteral("S1p2r"), {});
}

} // namespace
