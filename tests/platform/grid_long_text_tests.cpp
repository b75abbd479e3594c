// A text longer than the grid's editor holds (another tool wrote it into a memo column) is
// never stored cut: opening the cell keeps it with a word to the user, while typing over the
// cell replaces it as it replaces any cell's value.

#include "platform/grid/data_grid.h"
#include "tests/platform/grid_fixture.h"
#include "tests/platform/shown_grid.h"

#include <QLineEdit>
#include <QtTest/QTest>
#include <functional>

namespace {

enum LongTextColumn { kLine = 0, kDescription = 1 };

// Different on every line, so that any cut shows in the stored value.
QString LongDescription() {
    QString text;
    for (int line = 1; text.size() < 40000; ++line)
        text += QStringLiteral("Line %1 of the description. ").arg(line, 5, 10, QLatin1Char('0'));
    return text.left(40000);
}

class GridLongText : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        db->CreateTable(TableDef("S2").currency("LineNum").memo("Description"));
        db->Execute("INSERT INTO S2 (LineNum, Description) VALUES (?, ?)",
                    {Currency::fromWhole(1), LongDescription()});
        db->Execute("INSERT INTO S2 (LineNum, Description) VALUES (?, ?)",
                    {Currency::fromWhole(2), QStringLiteral("Short")});
        dat.SetRecordSource("SELECT * FROM S2 ORDER BY LineNum");
        dat.Refresh();
        ASSERT_TRUE(ShowBoundGrid(window, grid, dat));
        grid.SetCurrentRow(0);
        grid.SetCurrentColumn(kDescription);
    }

    QString storedDescription(int line) {
        return db
            ->QueryValue("SELECT Description FROM S2 WHERE LineNum = ?",
                         {Currency::fromWhole(line)})
            .toText();
    }
    // The open editor; one closed waits for its deletion hidden.
    QLineEdit* editor() {
        for (QLineEdit* line : grid.viewport()->findChildren<QLineEdit*>())
            if (line->isVisible())
                return line;
        return nullptr;
    }
    QPoint cellCenter(int row, int col) {
        return grid.visualRect(grid.model()->index(row, col)).center();
    }
    // The key goes to the open editor, as the user's does, or else to the grid.
    void press(Qt::Key key) {
        QWidget* target = editor() ? static_cast<QWidget*>(editor()) : &grid;
        QTest::keyClick(target, key);
    }

    // The first key opens the editor, the others go to it.
    void typeOver(const QString& text) {
        QTest::keyClicks(&grid, text.left(1));
        if (editor())
            QTest::keyClicks(editor(), text.mid(1));
    }

    QWidget window;
    DataGrid grid{&window};
};

TEST_F(GridLongText, OpeningTheCellAndLeavingItKeepsEveryCharacter) {
    const QString text = LongDescription();
    ASSERT_TRUE(storedDescription(1) == text);
    struct Case {
        const char* name;
        std::function<void()> open;
        bool told; // the user is told why no editor opens
        std::function<void()> leave;
    };
    const QList<Case> cases = {
        {"F2, then Return", [&] { press(Qt::Key_F2); }, true, [&] { press(Qt::Key_Return); }},
        {"a double click, then a click on the next line",
         [&] { QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(0, 1)); }, true,
         [&] { QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 1)); }},
        // Tab from an entry opens the next cell's editor, its value to be typed over.
        {"Tab from the line number's entry, then Tab on",
         [&] {
             grid.SetCurrentColumn(kLine);
             press(Qt::Key_F2);
             press(Qt::Key_Tab);
         },
         false, [&] { press(Qt::Key_Tab); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetCurrentRow(0);
        grid.SetCurrentColumn(kDescription);
        if (c.told)
            boxes.expect(QStringLiteral("longer than the window can edit"));
        c.open();
        EXPECT_EQ(boxes.pending(), 0);
        c.leave();
        EXPECT_TRUE(grid.UpdateRecord());
        EXPECT_EQ(storedDescription(1).size(), text.size());
        EXPECT_TRUE(storedDescription(1) == text);
        EXPECT_TRUE(grid.model()->index(0, kDescription).data(Qt::EditRole).toString() == text);
    }
}

TEST_F(GridLongText, TypingOverTheCellReplacesTheText) {
    typeOver(QStringLiteral("New"));
    ASSERT_TRUE(editor());
    EXPECT_EQ(grid.ColumnText(kDescription), "New");
    // Taken back with Escape, the entry leaves the text as it was.
    press(Qt::Key_Escape);
    EXPECT_TRUE(grid.UpdateRecord());
    EXPECT_TRUE(storedDescription(1) == LongDescription());
    // So does an entry whose typing is undone before Return.
    typeOver(QStringLiteral("X"));
    ASSERT_TRUE(editor());
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(grid.ColumnText(kDescription), QString());
    press(Qt::Key_Return);
    EXPECT_TRUE(grid.UpdateRecord());
    EXPECT_TRUE(storedDescription(1) == LongDescription());

    typeOver(QStringLiteral("Replaced"));
    press(Qt::Key_Return);
    EXPECT_TRUE(grid.UpdateRecord());
    EXPECT_EQ(storedDescription(1), "Replaced");
}

} // namespace
