// The windows of worksheets and A-2-1 Parts I and II on the offscreen platform:
// their cells' checks with the boxes they show, and Add and Delete with the numbering they
// leave in the tables and the current row they leave in the grid.

#include "platform/grid/popup_menu.h"
#include "shell/globals.h"
#include "store/new_report.h"
#include "tests/worksheets/a/family_a_window_fixture.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QToolButton>

namespace {

class FamilyAWindows : public FamilyAWindowFixture {
protected:
    // Entry rows numbered as given, each tagged "t<line>" in its text column.
    void Fill(const char* table, const char* tagColumn, const QStringList& lines) {
        for (const QString& line : lines)
            gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, %2) VALUES (?, ?)")
                             .arg(QString::fromLatin1(table), QString::fromLatin1(tagColumn)),
                         {*Currency::parse(line), QStringLiteral("t") + line});
    }
    QStringList Lines(const char* table, const char* tagColumn, const char* below) {
        QStringList lines;
        for (const QString& row :
             Rows(QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE LineNum < ? ORDER BY LineNum")
                      .arg(QString::fromLatin1(tagColumn), QString::fromLatin1(table)),
                  {Line(below)}))
            lines << (row.endsWith(u'~') ? row.chopped(2) : row);
        return lines;
    }
};

// ---- A-1 ----------------------------------------------------------------------------------

enum A1Column { kExplanation = 1, kCode = 2, kIncreaseName = 3, kIncreaseLine = 4 };

TEST_F(FamilyAWindows, A1AddGoesAfterTheSelectedLineOrAtTheEnd) {
    Fill("A1", "Explanation", {"1", "2", "3", "4", "5"});
    WorksheetWindow* edit = OpenWindow("edit", "A1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet A1"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCode);
    edit->grd->SelectRow(RowOf(edit, "3"));
    edit->cmdAdd->click();
    EXPECT_EQ(Lines("A1", "Explanation", "100"),
              QStringList({"1|t1", "2|t2", "3|t3", "4", "5|t4", "6|t5"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("4"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kExplanation);

    edit->grd->ClearSelectedRows();
    edit->cmdAdd->click();
    EXPECT_EQ(Lines("A1", "Explanation", "100").last(), QStringLiteral("7"));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("7"));
}

TEST_F(FamilyAWindows, A1DeleteLeavesNoGapAcrossAReopen) {
    Fill("A1", "Explanation", {"1", "2", "3", "4", "5"});
    WorksheetWindow* edit = OpenWindow("edit", "A1");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "3");
    edit->cmdDelete->click();
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("3"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCode);
    edit->close();
    edit = OpenWindow("edit", "A1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Lines("A1", "Explanation", "100"), QStringList({"1|t1", "2|t2", "3|t4", "4|t5"}));
    EXPECT_EQ(edit->dat->RecordCount(), 4);
}

TEST_F(FamilyAWindows, A1CodesAndCostCenterLines) {
    Fill("A1", "Explanation", {"1"});
    WorksheetWindow* edit = OpenWindow("edit", "A1");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "1");
    EXPECT_TRUE(Type(edit, kCode, QStringLiteral("ab")));
    EXPECT_EQ(edit->grd->ColumnValue(kCode).toText(), QStringLiteral("AB"));
    boxes_.expect(QStringLiteral("This field must contain either one or two letters"));
    EXPECT_FALSE(Type(edit, kCode, QStringLiteral("abc")));

    EXPECT_TRUE(Type(edit, kIncreaseLine, QStringLiteral("23")));
    EXPECT_EQ(Cell("A1", "1", "Col_2").toText(), QStringLiteral("Physician")); // at once
    for (const char* subtotal : {"13", "13.0", "013", "13.00"}) {
        boxes_.expect(QStringLiteral(
            "Invalid Cost Center number, Subtotal - Total Overhead is not allowed."));
        EXPECT_FALSE(Type(edit, kIncreaseLine, QString::fromLatin1(subtotal))) << subtotal;
    }
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Entry Error"));
    boxes_.expect(QStringLiteral("Invalid Cost Center number"));
    EXPECT_FALSE(Type(edit, kIncreaseLine, QStringLiteral("999")));
    EXPECT_TRUE(Type(edit, kIncreaseLine, QString()));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Rows("SELECT Col_1, Col_2, Col_3 FROM A1 WHERE LineNum = ?", {Line("1")}),
              QStringList{"AB|~|0"});
}

// ---- A-2 ----------------------------------------------------------------------------------

enum A2Column { kDescription = 1, kBasis = 2, kAmount = 3, kCostCenter = 4, kLineNo = 5 };

TEST_F(FamilyAWindows, A2AddAndDeleteAmongTheFreeLines) {
    Fill("A2", "Description", {"15", "49", "49.01"});
    WorksheetWindow* edit = OpenWindow("edit", "A2");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->cmdAdd->isEnabled()) << "first state";
    GoTo(edit, "3");
    EXPECT_FALSE(edit->cmdDelete->isEnabled());
    ASSERT_TRUE(edit->cmdAdd->isEnabled());
    edit->cmdAdd->click();
    EXPECT_EQ(Lines("A2", "Description", "50").mid(13),
              QStringList(
                  {"14|Other adjustments (specify)", "15", "16|t15", "49.01|t49", "49.02|t49.01"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("15"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kDescription);

    GoTo(edit, "49.01");
    edit->cmdAdd->click();
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("49.02"));
    GoTo(edit, "16");
    edit->cmdDelete->click();
    EXPECT_EQ(Lines("A2", "Description", "50").mid(15),
              QStringList({"48.01|t49", "48.02", "48.03|t49.01"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("15"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kBasis);

    // Line 49.99 in use: nothing more can be added.
    Fill("A2", "Description", {"49.99"});
    edit->SetGrd();
    GoTo(edit, "14");
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
}

TEST_F(FamilyAWindows, A2CellsByLine) {
    WorksheetWindow* edit = OpenWindow("edit", "A2");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(RowOf(edit, "7"), -1);
    EXPECT_EQ(RowOf(edit, "50"), -1);
    GoTo(edit, "5");
    EXPECT_TRUE(edit->grd->Column(kDescription).locked);
    EXPECT_FALSE(edit->grd->Column(kLineNo).locked);
    GoTo(edit, "13");
    EXPECT_TRUE(edit->grd->Column(kLineNo).locked);

    GoTo(edit, "14");
    EXPECT_FALSE(edit->grd->Column(kDescription).locked);
    EXPECT_TRUE(Type(edit, kBasis, QStringLiteral("b")));
    EXPECT_EQ(edit->grd->ColumnValue(kBasis).toText(), QStringLiteral("B"));
    boxes_.expect(QStringLiteral("Basis/Code may only 'A' or 'B'"));
    EXPECT_FALSE(Type(edit, kBasis, QStringLiteral("x")));
    const PopupMenuHandler previous = SetPopupMenuHandler(
        [](const PopupMenu& menu) { return menu.caption == u"Basis" ? 0 : -1; });
    edit->grd->findChild<QToolButton*>(QStringLiteral("cellButton"))->click();
    SetPopupMenuHandler(previous);
    EXPECT_EQ(edit->grd->ColumnValue(kBasis).toText(), QStringLiteral("A"));

    // A first amount replaces the placeholder; 12.5 is rounded after a warning.
    boxes_.expect(QStringLiteral("rounded"));
    EXPECT_TRUE(Type(edit, kAmount, QStringLiteral("12.5")));
    EXPECT_EQ(edit->grd->ColumnValue(kAmount).toDouble(), 13);
    EXPECT_TRUE(edit->grd->ColumnValue(kDescription).isNull());
    EXPECT_TRUE(Type(edit, kLineNo, QStringLiteral("23")));
    EXPECT_EQ(Cell("A2", "14", "Col_3").toText(), QStringLiteral("Physician"));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_TRUE(Type(edit, kLineNo, QStringLiteral("0")));
    EXPECT_TRUE(Type(edit, kAmount, QStringLiteral("0")));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Rows("SELECT Description, Col_1, Col_2, Col_3, Col_4 FROM A2 WHERE LineNum = ?",
                   {Line("14")}),
              QStringList{"Other adjustments (specify)|A|~|~|~"});

    // Closing empties every zero amount and zero line number, lines 7 and 50 included.
    gDB->Execute("UPDATE A2 SET Col_2 = 0, Col_4 = ? WHERE LineNum IN (?, ?)",
                 {Line("0"), Line("7"), Line("50")});
    edit->close();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM A2 WHERE Col_2 = 0 OR Col_4 = 0"), QStringList{"0"});
}

TEST_F(FamilyAWindows, A2RowTheDatabaseRefusesKeepsWhatWasTyped) {
    WorksheetWindow* edit = OpenWindow("edit", "A2");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "14");
    const QString tooLong(80, u'x'); // the description holds 75
    EXPECT_TRUE(Type(edit, kDescription, tooLong));
    EXPECT_TRUE(Type(edit, kAmount, QStringLiteral("40")));
    boxes_.expect(QString());
    EXPECT_FALSE(edit->grd->UpdateRecord());
    EXPECT_EQ(edit->grd->ColumnValue(kDescription).toText(), tooLong);
    EXPECT_EQ(edit->grd->ColumnValue(kAmount).toDouble(), 40);
    EXPECT_EQ(Rows("SELECT Description, Col_2 FROM A2 WHERE LineNum = ?", {Line("14")}),
              QStringList{"Other adjustments (specify)|~"});
    edit->grd->SetColumnText(kDescription, QStringLiteral("Parking"));
    EXPECT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Rows("SELECT Description, Col_2 FROM A2 WHERE LineNum = ?", {Line("14")}),
              QStringList{"Parking|40"});
}

// ---- A-2-1 --------------------------------------------------------------------------------

enum A21p1Column { kCostCenterLine = 1, kPartICostCenter = 2, kAllowable = 4 };
enum A21p2Column { kPartIIDescription = 1, kSymbol = 2, kName = 3, kOwnership = 4 };

TEST_F(FamilyAWindows, A21PartIRowsAndTheirCostCenters) {
    Fill("A21p1", "Col_3", {"1", "2", "3", "4", "4.01"});
    WorksheetWindow* edit = OpenWindow("edit", "A21p1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grd->ColumnCount(), 6) << "no net adjustment";
    EXPECT_TRUE(edit->cmdAdd->isEnabled());
    EXPECT_FALSE(edit->cmdDelete->isEnabled()) << "first state";
    GoTo(edit, "2");
    edit->cmdAdd->click();
    EXPECT_EQ(Lines("A21p1", "Col_3", "6"),
              QStringList({"1|t1", "2|t2", "3", "4|t3", "4.01|t4", "4.02|t4.01", "5"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("3"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kCostCenterLine);
    edit->grd->SelectRow(RowOf(edit, "1"));
    edit->grd->SelectRow(RowOf(edit, "2"));
    EXPECT_FALSE(edit->cmdDelete->isEnabled()) << "two rows selected";

    GoTo(edit, "3");
    EXPECT_TRUE(Type(edit, kCostCenterLine, QStringLiteral("23")));
    EXPECT_EQ(Cell("A21p1", "3", "Col_2").toText(), QStringLiteral("Physician"));
    boxes_.expect(QStringLiteral("Invalid Cost Center number, TOTAL (sum of lines"));
    EXPECT_FALSE(Type(edit, kCostCenterLine, QStringLiteral("100")));
    boxes_.expect(QStringLiteral("Invalid Cost Center number"));
    EXPECT_FALSE(Type(edit, kCostCenterLine, QString())) << "0 is no line of A";
    boxes_.expect(QStringLiteral("rounded"));
    EXPECT_TRUE(Type(edit, kAllowable, QStringLiteral("1234.5")));
    EXPECT_EQ(edit->grd->ColumnValue(kAllowable).toDouble(), 1235);

    GoTo(edit, "2");
    edit->cmdDelete->click();
    EXPECT_EQ(Lines("A21p1", "Col_3", "6"),
              QStringList({"1|t1", "2", "3|t3", "4|t4", "4.01|t4.01", "5"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("2"));
}

TEST_F(FamilyAWindows, A21PartIIRowsSymbolsAndDescriptions) {
    Fill("A21p2", "Col_2", {"6", "7", "8", "9", "10"});
    WorksheetWindow* edit = OpenWindow("edit", "A21p2");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->grd->CurrentColumn(), kSymbol);
    GoTo(edit, "7");
    edit->cmdAdd->click();
    EXPECT_EQ(Lines("A21p2", "Col_2", "11"),
              QStringList({"6|t6", "7|t7", "8", "9|t8", "10|t9", "10.01|t10"}));
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("8"));

    GoTo(edit, "6");
    EXPECT_TRUE(Type(edit, kSymbol, QStringLiteral("b")));
    for (const char* refused : {"H", "AB", "1"}) {
        boxes_.expect(QStringLiteral("This field may only contain the letters 'A' through 'G'"));
        EXPECT_FALSE(Type(edit, kSymbol, QString::fromLatin1(refused))) << refused;
    }
    edit->grd->SetCurrentColumn(kPartIIDescription);
    EXPECT_TRUE(edit->grd->Column(kPartIIDescription).locked) << "symbol B";
    EXPECT_TRUE(Type(edit, kSymbol, QStringLiteral("g")));
    edit->grd->SetCurrentColumn(kName);
    edit->grd->SetCurrentColumn(kPartIIDescription);
    EXPECT_FALSE(edit->grd->Column(kPartIIDescription).locked);
    boxes_.expect(QStringLiteral("This field may only be 36 characters long, entry truncated."));
    EXPECT_TRUE(Type(edit, kPartIIDescription, QString(40, u'd')));
    boxes_.expect(QStringLiteral("rounded"));
    EXPECT_TRUE(Type(edit, kOwnership, QStringLiteral("33.333")));
    ASSERT_TRUE(edit->grd->UpdateRecord());
    EXPECT_EQ(Rows("SELECT Col_0, Col_1, Col_3 FROM A21p2 WHERE LineNum = ?", {Line("6")}),
              QStringList{QString(36, u'd') + "|G|33.33"});

    edit->cmdDelete->click();
    EXPECT_EQ(Lines("A21p2", "Col_2", "11").first(), QStringLiteral("6|t7"));
    EXPECT_EQ(edit->grd->CurrentColumn(), kName);
}

TEST_F(FamilyAWindows, A21PartIIViewRecalculatesInPlace) {
    // Recalculate runs on a whole report only.
    InstallWorksheetModules();
    MakeOtherWorksheetTables();
    gDB->Execute("INSERT INTO A21p2 (LineNum, Col_0, Col_1) VALUES (?, 'gone', 'B')", {Line("6")});
    WorksheetWindow* view = OpenWindow("view", "A21p2");
    ASSERT_NE(view, nullptr);
    bool disabledMeanwhile = false;
    SetWorksheetRefreshHandler([&](const QString&) { disabledMeanwhile |= !view->isEnabled(); });
    view->cmdRecalculate->click();
    EXPECT_FALSE(disabledMeanwhile);
    EXPECT_TRUE(Cell("A21p2", "6", "Col_0").isNull());
}

TEST_F(FamilyAWindows, ANewWindowShowsItsWholeHeadingAndRows) {
    // Part I holds only its totals line: the window is as low as it gets.
    WorksheetWindow* view = OpenWindow("view", "A21p1");
    ASSERT_NE(view, nullptr);
    const int headingAndRows = view->grd->horizontalHeader()->height() +
                               view->dat->RecordCount() * view->grd->rowHeight(0);
    EXPECT_GE(view->grd->height(), headingAndRows);
}

// A heading wrapped to more lines than the window's heading height (A-1's "Incr Line No."
// in its narrow column) still shows whole, and every column number stays on the last line.
TEST_F(FamilyAWindows, EveryHeadingShowsWholeWithItsNumberOnTheLastLine) {
    for (const char* code : {"A", "A1", "A2", "A21p1", "A21p2"}) {
        for (const char* mode : {"view", "edit"}) {
            WorksheetWindow* window = OpenWindow(mode, code);
            ASSERT_NE(window, nullptr) << mode << ' ' << code;
            const QHeaderView* header = window->grd->horizontalHeader();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
            QSet<qsizetype> lineCounts;
            for (int col = 0; col < window->grd->ColumnCount(); ++col) {
                if (header->isSectionHidden(col))
                    continue;
                const QStringList shown =
                    header->model()->headerData(col, Qt::Horizontal).toString().split(u'\n');
                const QString where = QStringLiteral("%1 %2 column %3").arg(mode, code).arg(col);
                EXPECT_EQ(shown.last().trimmed(), window->ColumnHeadings[col].HeadingNumber)
                    << qPrintable(where);
                EXPECT_LE(header->fontMetrics().size(0, shown.join(u'\n')).height() + margins,
                          header->height())
                    << qPrintable(where);
                lineCounts.insert(shown.size());
            }
            EXPECT_EQ(lineCounts.size(), 1) << mode << ' ' << code;
            EXPECT_GE(*lineCounts.begin(), window->grd->HeadLines()) << mode << ' ' << code;
            window->close();
        }
    }
}

// ---- A report file the program made ----------------------------------------------------

TEST_F(FamilyAWindows, NamesAndLinesOfANewReportReachTheOtherWorksheets) {
    NewReportIdentity identity;
    identity.path = QDir(folder_.path()).filePath(QStringLiteral("NEW.CRF"));
    identity.formNum = QStringLiteral("224");
    identity.fyStart = gFYStart;
    identity.fyEnd = gFYEnd;
    identity.providerNumber = QStringLiteral("14-1850");
    identity.providerName = QStringLiteral("Prairie Health Center");
    ASSERT_TRUE(BuildNewReportFile(identity));
    gDB->Execute("INSERT INTO A1 (LineNum, Col_1, Col_3, Col_2) VALUES (?, 'A', ?, 'old')",
                 {Line("1"), Line("12")});
    gDB->Execute("UPDATE A2 SET Col_3 = 'old', Col_4 = ? WHERE LineNum = ?",
                 {Line("12"), Line("3")});
    gDB->Execute("INSERT INTO A21p1 (LineNum, Col_1, Col_2) VALUES (?, ?, 'old')",
                 {Line("1"), Line("12")});

    WorksheetWindow* edit = OpenWindow("edit", "A");
    ASSERT_NE(edit, nullptr);
    GoTo(edit, "12");
    EXPECT_TRUE(Type(edit, 1, QStringLiteral("Security")));
    edit->cmdAdd->click();
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("12.01"));
    edit->cmdDelete->click();
    EXPECT_EQ(Rows("SELECT Col_2 FROM A1 WHERE LineNum = ? UNION ALL SELECT Col_3 FROM A2 WHERE "
                   "LineNum = ? UNION ALL SELECT Col_2 FROM A21p1 WHERE LineNum = ?",
                   {Line("1"), Line("3"), Line("1")}),
              QStringList({"Security", "Security", "Security"}));
    EXPECT_EQ(boxes_.shown().size(), 0u);
}

} // namespace
