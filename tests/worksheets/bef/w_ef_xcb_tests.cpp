// The edit windows of worksheets E, E-1 and F-1 on a real display: cells typed into with
// key events, buttons clicked, the real boxes answered by clicking.

#include "platform/qt/qt_handlers.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "tests/worksheets/bef/family_ef_windows_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace wintest;

namespace {

// Drives the edit windows the way a user would and checks the outcome mostly in the tables. The
// message boxes are the real ones, so every entry that raises a box has to name it, and the
// helpers click it away.
class EditWindowsEF : public FamilyEFWindowsFixture {
protected:
    void SetUp() override {
        FamilyEFWindowsFixture::SetUp();
        // Set after the fixture's own set-up, so that the real boxes replace the handler in force
        // by then; that one is kept for TearDown to put back.
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
    }
    void TearDown() override {
        FamilyEFWindowsFixture::TearDown();
        SetMessageBoxHandler(previousBoxes_);
    }
    static WorksheetWindow* OpenEdit(const char* code) {
        return OpenActiveWorksheetWindow("edit", code);
    }
    static QString CurrentLine(const WorksheetWindow* window) {
        return window->grd->ColumnValue(0).toCurrency().toString();
    }
    // Clicks the line's cell and reads the buttons it offers.
    static std::pair<bool, bool> ButtonsOn(WorksheetWindow* window, const char* line, int col) {
        // The click makes the line current, and the buttons follow the current line. The first
        // flag is Add, the second Delete. EXPECT is used because a function that returns a value
        // cannot contain an ASSERT.
        EXPECT_TRUE(ClickCell(window->grd, RowOf(window, QLatin1String(line)), col)) << line;
        return {window->cmdAdd->isEnabled(), window->cmdDelete->isEnabled()};
    }
    // The grid target of an entry table: rows by line number, values read from the table.
    GridUnderTest Target(WorksheetWindow* window, const char* table) {
        // Field names are copied in column order when the target is built, so an entry's column
        // number can be turned into the table's field later.
        const QStringList fields = [&] {
            QStringList names;
            for (int col = 0; col < window->grd->ColumnCount(); ++col)
                names << window->grd->Column(col).dataField;
            return names;
        }();
        return {window->grd, [window](const QString& line) { return RowOf(window, line); },
                [this, table, fields](const CellEntry& entry) {
                    // Reading the table and not the grid means that an entry passes only once it
                    // has been written to the database.
                    return Cell(table, entry.row.toLatin1().constData(),
                                fields.at(entry.column).toLatin1().constData())
                        .toText();
                }};
    }
    // Runs the entries one by one, the window made active again before each (a box answered
    // leaves no window active on a display without a window manager).
    void Enter(WorksheetWindow* window, const char* table, const QList<CellEntry>& entries) {
        for (const CellEntry& entry : entries) {
            // A failed ASSERT leaves only this helper; the calling test goes on with its next
            // statement.
            ASSERT_TRUE(ShowAndActivate(window));
            RunCellEntries(Target(window, table), {entry});
        }
    }
    void AddSubLines(const char* table, int whole, int count) {
        for (int n = 1; n <= count; ++n)
            gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, Description) VALUES (?, ?)")
                             .arg(QLatin1String(table)),
                         {Currency::fromTicks(whole * Currency::kScale + n * 100),
                          QStringLiteral("(Specify)")});
    }

    MessageBoxHandler previousBoxes_;
};

TEST_F(EditWindowsEF, EButtonsDescriptionsAndAmounts) {
    WorksheetWindow* edit = OpenEdit("E");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(GridLines(edit).contains(QStringLiteral("5")));
    EXPECT_EQ(ButtonsOn(edit, "6", 2), std::pair(false, false));
    EXPECT_TRUE(edit->grd->Column(1).locked) << "the description of line 6";
    EXPECT_EQ(ButtonsOn(edit, "14", 2), std::pair(true, false));

    // An entry names the line, the column, the text typed, the key that leaves the cell, the boxes
    // expected and the text the table must hold then. It may go on with the cell the user is left
    // in, the text typed there and its result.
    Enter(edit, "E", {{"14", 2, "500", Qt::Key_Down, {}, "500"}});
    // Line 14's placeholder goes with its first amount.
    Set("E", "14", "Description", FieldValue("Other adjustments (Specify)"));
    Set("E", "14", "Col_1", FieldValue::null());
    // The description and the amount were changed behind the window's back, so the grid has to be
    // loaded again before the entry is repeated.
    edit->SetGrd();
    Enter(edit, "E", {{"14", 2, "500", Qt::Key_Down, {}, "500"}});
    EXPECT_TRUE(Cell("E", "14", "Description").isNull());
}

// The entries whose checks answer with a box.
TEST_F(EditWindowsEF, EEntriesRefusedRoundedOrCut) {
    WorksheetWindow* edit = OpenEdit("E");
    ASSERT_NE(edit, nullptr);
    Enter(edit, "E",
          {
              {"14",
               1,
               QString(40, u'x'),
               Qt::Key_Down,
               {{"36 characters or less"}},
               QString(36, u'x')},
              {"6", 2, "12.5", Qt::Key_Down, {{"being rounded"}}, "13"},
              {"8", 2, "abc", Qt::Key_Down, {{"only accepts numeric data"}}, ""},
              // Refused: the user stays in the cell and corrects the entry there.
              {"6",
               2,
               "abc",
               Qt::Key_Down,
               {{"only accepts numeric data"}},
               "13",
               {"6", 2},
               "7",
               "7"},
          });
}

// A description cut after its box leaves the user on the new sub-line's amount, and the
// amount typed next is taken and written.
TEST_F(EditWindowsEF, EAmountTypedAfterTheDescriptionBoxIsKept) {
    WorksheetWindow* edit = OpenEdit("E");
    ASSERT_NE(edit, nullptr);
    Enter(edit, "E", {{"14", 2, "750", Qt::Key_Down, {}, "750"}});
    ASSERT_TRUE(ClickCell(edit->grd, RowOf(edit, QStringLiteral("14")), 2));
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    ASSERT_EQ(CurrentLine(edit), QStringLiteral("14.01"));
    Enter(edit, "E",
          {{"14.01",
            1,
            QString(40, u'd'),
            Qt::Key_Tab,
            {{"36 characters or less"}},
            QString(36, u'd'),
            {"14.01", 2},
            "-300",
            "-300"}});
    // Moving to another line must not lose the amount; it is read from the table once more after
    // the move.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(Cell("E", "14.01", "Col_1").toText(), QStringLiteral("-300"));
}

TEST_F(EditWindowsEF, EAddAndDeleteSubLines) {
    AddSubLines("E", 14, 5);
    Set("E", "14.03", "Description", FieldValue("third"));
    WorksheetWindow* edit = OpenEdit("E");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(ButtonsOn(edit, "14.02", 2), std::pair(true, true));
    // Add on 14.02 puts the new line at 14.03 and the cursor in its description, which is still
    // empty. The old 14.03 with "third" moves to 14.04.
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("14.03"));
    EXPECT_EQ(edit->grd->CurrentColumn(), 1);
    EXPECT_TRUE(Cell("E", "14.03", "Description").isNull());
    EXPECT_EQ(Cell("E", "14.04", "Description"), FieldValue("third"));
    EXPECT_EQ(Lines("E").filter(QStringLiteral("14.")).size(), 6);

    ASSERT_TRUE(ClickCell(edit->grd, RowOf(edit, QStringLiteral("14.03")), 2));
    QTest::mouseClick(edit->cmdDelete, Qt::LeftButton);
    // After the delete the cursor stays on the same number, which now belongs to the line that
    // moved down.
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("14.03"));
    EXPECT_EQ(Cell("E", "14.03", "Description"), FieldValue("third"));

    gDB->Execute(QStringLiteral("DELETE FROM E WHERE LineNum > ? AND LineNum < ?"),
                 {Line("14"), Line("15")});
    AddSubLines("E", 14, 99);
    edit->SetGrd();
    EXPECT_EQ(ButtonsOn(edit, "14.50", 2), std::pair(false, true));
}

TEST_F(EditWindowsEF, E1DatesAndLumpSumLines) {
    WorksheetWindow* edit = OpenEdit("E1");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit Worksheet E1"));
    EXPECT_FALSE(GridLines(edit).contains(QStringLiteral("5.01"))) << "no S Part I: not amended";
    EXPECT_EQ(ButtonsOn(edit, "1", 3), std::pair(false, false));
    EXPECT_TRUE(edit->grd->Column(2).locked) << "the date of line 1";

    Enter(edit, "E1",
          {
              {"3.01", 2, "1/5/2020", Qt::Key_Down, {}, "1/5/2020"},
              {"3.51", 3, "-500", Qt::Key_Down, {}, "-500"},
          });

    EXPECT_EQ(ButtonsOn(edit, "3.02", 3), std::pair(true, true));
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("3.03"));
    // The new line already has the text of its block, so the cursor goes to the date, the first
    // cell to be filled in.
    EXPECT_EQ(edit->grd->CurrentColumn(), 2);
    EXPECT_EQ(Cell("E1", "3.03", "Amount"), FieldValue(0.0));
    EXPECT_TRUE(Cell("E1", "3.03", "Description").toText().endsWith(u"Program to Provider"));
    EXPECT_EQ(Cell("E1", "3.06", "Amount"), FieldValue(0.0)) << "old 3.05";
}

TEST_F(EditWindowsEF, E1EntriesRefusedOrRounded) {
    WorksheetWindow* edit = OpenEdit("E1");
    ASSERT_NE(edit, nullptr);
    // A refused date leaves the field empty: February has no 30th, and there is no month 13. The
    // amount is accepted but rounded, 1234.56 to 1235.
    Enter(edit, "E1",
          {
              {"3.01", 2, "2/30/2020", Qt::Key_Down, {{"Invalid date 2/30/2020"}}, ""},
              // The editor takes no more than the column's ten characters.
              {"3.02", 2, "13/45/2020", Qt::Key_Down, {{"Invalid date 13/45/2020"}}, ""},
              {"3.02", 3, "1234.56", Qt::Key_Down, {{"being rounded"}}, "1235"},
          });
}

TEST_F(EditWindowsEF, E1AmendedReportShowsTheSettlementLines) {
    gDB->CreateTable(TableDef(QStringLiteral("Sp1"))
                         .currency(QStringLiteral("LineNum"))
                         .text(QStringLiteral("Col_1"), 8));
    gDB->Execute(QStringLiteral("INSERT INTO Sp1 (LineNum, Col_1) VALUES (?, '1')"), {Line("3")});
    WorksheetWindow* edit = OpenEdit("E1");
    ASSERT_NE(edit, nullptr);
    const QStringList lines = GridLines(edit);
    for (const char* line : {"5.01", "5.5", "5.52", "6.01", "6.02"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(lines.contains(QStringLiteral("5.99")));
    EXPECT_EQ(ButtonsOn(edit, "5.02", 3), std::pair(true, true));
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(Cell("E1", "5.03", "Description"),
              FieldValue("Tentative settlement payment after desk review - Program to Provider"));
    EXPECT_EQ(ButtonsOn(edit, "6.02", 3), std::pair(false, false));
}

TEST_F(EditWindowsEF, F1BlocksSignsAndCaptions) {
    WorksheetWindow* edit = OpenEdit("F1");
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->cmdAdd->isEnabled());
    // Column 5 holds the total, which the view shows and the edit window hides.
    EXPECT_FALSE(edit->grd->Column(5).visible);
    ButtonsOn(edit, "1", 2);
    EXPECT_EQ(edit->grd->Column(2).caption.simplified(), QStringLiteral("Title XVIII Medicare 1"));

    Enter(edit, "F1",
          {
              {"20", 2, "-250", Qt::Key_Down, {}, "-250"},
              {"2", 3, "1.123456", Qt::Key_Down, {}, "1.123456"},
              {"5", 2, "100", Qt::Key_Down, {}, "100"},
          });
    EXPECT_TRUE(Cell("F1", "5", "Description").isNull());

    Set("F1", "9", "Description", FieldValue("nine"));
    edit->SetGrd();
    EXPECT_EQ(ButtonsOn(edit, "5", 2), std::pair(true, true));
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("6"));
    EXPECT_EQ(Cell("F1", "9.01", "Description"), FieldValue("nine"));

    EXPECT_EQ(ButtonsOn(edit, "28", 2), std::pair(true, false));
    QTest::mouseClick(edit->cmdAdd, Qt::LeftButton);
    EXPECT_EQ(CurrentLine(edit), QStringLiteral("29"));
    EXPECT_EQ(Cell("F1", "28.5", "Description"), FieldValue("COVID-19 PHE Funding"));
    EXPECT_EQ(ButtonsOn(edit, "28.5", 2), std::pair(false, false));
}

TEST_F(EditWindowsEF, F1NegativeAmountMadePositive) {
    WorksheetWindow* edit = OpenEdit("F1");
    ASSERT_NE(edit, nullptr);
    Enter(edit, "F1",
          {{"7", 2, "-250", Qt::Key_Down, {{"Only positive numbers are permitted"}}, "250"}});
}

} // namespace
