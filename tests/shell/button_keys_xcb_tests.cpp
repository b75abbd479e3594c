// A key typed right after a button's Alt key, with real keys through the X server, both
// queued before the program sees the first: the button's click comes first, and the key
// lands in the row it made, never in the row the user was on before it.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace wintest;

namespace {

// A-1's Code column.
constexpr int kCode = 2;

class ButtonKeys : public WholeReportWindows {
protected:
    void SetUp() override {
        WholeReportWindows::SetUp();
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }

    // A-1's edit window with a line added by its Add, the code typed into that line (its entry
    // not ended): the window, or null (with a test failure).
    WorksheetWindow* AddedLineWithCode(const QString& code) {
        WorksheetWindow* edit = Open("edit", QStringLiteral("A1"));
        if (!edit || !XActivate(edit))
            return nullptr;
        DataGrid* grid = edit->grd;
        added_ = grid->model()->rowCount();
        if (!XClick(edit->cmdAdd) ||
            !WaitUntil([&] { return grid->model()->rowCount() == added_ + 1; }) ||
            !XActivate(edit) || !XClickCell(grid, added_, kCode, code))
            return nullptr;
        return edit;
    }

    // The row of the line added.
    int added_ = -1;
};

// On A-1's first line, its code A typed, Alt+A and at once B: Add makes the second line
// first, and the letter, kept while Add runs, is typed into the new line; the first line
// keeps its code.
TEST_F(ButtonKeys, AKeyTypedRightAfterAddNeverLandsInTheRowBefore) {
    WorksheetWindow* edit = AddedLineWithCode(QStringLiteral("A"));
    ASSERT_NE(edit, nullptr);
    DataGrid* grid = edit->grd;
    const int before = added_;
    ASSERT_TRUE(XPressKey(Qt::Key_Return));
    ASSERT_EQ(grid->CurrentRow(), before);
    ASSERT_EQ(grid->ColumnText(kCode), QStringLiteral("A"));

    BoxAnswerer boxes({});
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+a"), QStringLiteral("B")}));
    ASSERT_TRUE(WaitForXQueue());
    ASSERT_TRUE(WaitUntil([&] { return grid->model()->rowCount() == before + 2; }))
        << "Add made no line";
    EXPECT_EQ(NzText(edit->dat->Value(before, grid->Column(kCode).field)), QStringLiteral("A"))
        << "the key typed after Alt+A went into the line before";
    EXPECT_EQ(grid->CurrentRow(), before + 1);
    EXPECT_EQ(grid->ColumnText(grid->CurrentColumn()), QStringLiteral("B"))
        << "the key after Alt+A was lost";
    EXPECT_TRUE(boxes.finish(QStringLiteral("Alt+A then B")));
}

// An Alt key that nothing in the window answers, typed into A's cost center name on line 12
// while it is being typed: a letter no button has, and Add's letter while Add is off (its
// group is full). It beeps once and types nothing; no line is added.
struct UnansweredAltKey {
    const char* name;
    const char* key;
    bool addOff;
};

void PrintTo(const UnansweredAltKey& row, std::ostream* out) {
    *out << row.name;
}

class UnansweredAltKeys : public ButtonKeys,
                          public ::testing::WithParamInterface<UnansweredAltKey> {};

TEST_P(UnansweredAltKeys, BeepAndTypeNothingIntoTheCell) {
    constexpr int kName = 1;
    WorksheetWindow* edit = Open("edit", QStringLiteral("A"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(XActivate(edit));
    DataGrid* grid = edit->grd;
    ASSERT_TRUE(
        XClickCell(grid, RowOfLine(edit, QStringLiteral("12")), kName, QStringLiteral("XY")));
    const QString typed = grid->ColumnText(kName);
    ASSERT_TRUE(typed.endsWith(QStringLiteral("XY")));
    const int lines = grid->model()->rowCount();
    edit->cmdAdd->setEnabled(!GetParam().addOff);

    const BeepCounter beeps;
    BoxAnswerer boxes({});
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QString::fromLatin1(GetParam().key)}));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(grid->ColumnText(kName), typed) << "the Alt key typed its letter";
    EXPECT_EQ(grid->model()->rowCount(), lines);
    ASSERT_TRUE(XPressKey(Qt::Key_Escape));
    EXPECT_TRUE(boxes.finish(QString::fromLatin1(GetParam().key)));
}

const UnansweredAltKey kUnansweredAltKeys[] = {
    {"NoButtonHasIt", "alt+z", false},
    {"AddIsOff", "alt+a", true},
};
INSTANTIATE_TEST_SUITE_P(Keys, UnansweredAltKeys, ::testing::ValuesIn(kUnansweredAltKeys),
                         [](const auto& row) { return std::string(row.param.name); });

// In a one-line box, such as a dialog's name, Alt keys that no control of its window answers:
// each beeps once, and the box keeps what was typed.
TEST_F(ButtonKeys, AltKeysNothingAnswersTypeNothingIntoAOneLineBox) {
    QDialog dialog;
    auto* name = new QLineEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(name);
    layout->addWidget(new QPushButton(QStringLiteral("C&reate"), &dialog));
    ASSERT_TRUE(ShowAndActivate(&dialog));
    ASSERT_TRUE(XClick(name));
    ASSERT_TRUE(SendXSteps({QStringLiteral("type"), QStringLiteral("Prairie")}));
    const BeepCounter beeps;
    ASSERT_TRUE(SendXSteps({QStringLiteral("key"), QStringLiteral("alt+e"), QStringLiteral("alt+x"),
                            QStringLiteral("alt+z")}));
    ASSERT_TRUE(WaitForXQueue());
    EXPECT_EQ(name->text(), QStringLiteral("Prairie"));
    EXPECT_EQ(beeps.count(), 3);
}

} // namespace
