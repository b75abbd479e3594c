// Keys typed ahead, given through the X server in one burst as a fast typist types them while
// busy loops load the machine: the keys that come while a command or an entry's commit runs
// reach the window and widget that have the focus when it ends, whole and in order; a box
// that appears while keys wait never takes them.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/command_runner.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/support/busy_loops.h"
#include "tests/support/skip_group.h"
#include "tests/support/test_responder.h"
#include "tests/support/x_input.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

using namespace wintest;

namespace {

// S-1 Part I's first answer column.
constexpr int kS1Answer = 2;

// The grid row of a line of the window's table; -1 when it has none.
int RowOfLine(const WorksheetWindow* window, const char* line) {
    const int field = window->dat->FieldIndex(QStringLiteral("LineNum"));
    const FieldValue wanted(*Currency::parse(QString::fromLatin1(line)));
    for (int row = 0; row < window->dat->RecordCount(); ++row)
        if (window->dat->StoredValue(row, field).toCurrency() == wanted.toCurrency())
            return row;
    return -1;
}

// What the window's table holds in a cell of the grid's column, typed or stored.
QString HeldText(const WorksheetWindow* window, int row, int col) {
    return NzText(window->dat->Value(row, window->grd->Column(col).field));
}

// Every few milliseconds, while it lives, hands the modal window on top to `answer`, from
// the event loop of the box itself.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(QWidget* modal)> answer) : answer_(std::move(answer)) {
        timer_.callOnTimeout([this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                answer_(modal);
        });
        timer_.start(20);
    }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
};

class TypedAhead : public WholeReportWindows {
protected:
    void SetUp() override {
        WholeReportWindows::SetUp();
        if (!XInputAvailable())
            SKIP_GROUP("xdotool", "xdotool is not installed");
    }

    // Sends the keys in one xdotool call and returns once every one of them is queued at the
    // X server, none handled yet.
    static void TypeAtOnce(const QStringList& steps) { ASSERT_TRUE(SendXInput(steps)); }

    BusyLoops load_;
};

// One row per edit window: the line and column clicked first, from which Add makes a line
// (none: Add is pressed once first, and the new line's cell clicked), and the text typed
// right after each Alt+A. S-1 Part I has its sites once line 13 says Yes.
struct AddRoute {
    const char* name;
    const char* code;
    const char* fromLine;
    int column;
    const char* text;
    bool consolidated = false;
};

void PrintTo(const AddRoute& route, std::ostream* out) {
    *out << route.name;
}

class TypedAheadAdd : public TypedAhead, public ::testing::WithParamInterface<AddRoute> {};

TEST_P(TypedAheadAdd, TheTextTypedRightAfterAltAIsWholeOnTheNewLine) {
    const AddRoute& route = GetParam();
    WorksheetWindow* edit = Open("edit", QString::fromLatin1(route.code));
    ASSERT_NE(edit, nullptr);
    DataGrid* grid = edit->grd;
    ASSERT_TRUE(XActivate(edit));
    if (route.consolidated) {
        ASSERT_TRUE(XClickCell(grid, RowOfLine(edit, "13"), kS1Answer, QStringLiteral("Yes")));
        ASSERT_TRUE(XPressKey(Qt::Key_Tab));
        ASSERT_TRUE(
            WaitUntil([&] { return !grid->IsCommitting() && RowOfLine(edit, "14.01") >= 0; }));
        ASSERT_TRUE(XActivate(edit));
    }
    if (route.fromLine) {
        ASSERT_TRUE(XClickCell(grid, RowOfLine(edit, route.fromLine), route.column));
    } else {
        const int before = grid->model()->rowCount();
        ASSERT_TRUE(XClick(edit->cmdAdd));
        ASSERT_TRUE(WaitUntil([&] { return grid->model()->rowCount() == before + 1; }));
        ASSERT_TRUE(XActivate(edit));
        ASSERT_TRUE(XClickCell(grid, grid->CurrentRow(), route.column));
    }
    BoxAnswerer none({});
    QStringList typed;
    for (int burst = 0; burst < 8; ++burst) {
        const QString text = QString::fromLatin1(route.text) + QString::number(burst);
        const int before = grid->model()->rowCount();
        // Each character a key of its own, 3 ms apart, met by the program as they come.
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3"),
                         QStringLiteral("alt+a")};
        for (const QChar c : text)
            keys << QString(c);
        ASSERT_TRUE(SendXInput(keys, XInputPace::Live));
        ASSERT_TRUE(WaitForXQueue());
        ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning(); }));
        ASSERT_EQ(grid->model()->rowCount(), before + 1) << "burst " << burst << ": no new line";
        EXPECT_EQ(grid->ColumnText(grid->CurrentColumn()), text) << "burst " << burst;
        typed << text;
    }
    // The last entry is written as the user leaves its line.
    ASSERT_TRUE(XPressKey(Qt::Key_Up));
    ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning() && !grid->IsCommitting(); }));
    EXPECT_TRUE(none.finish(QString::fromLatin1(route.name)));
    QStringList held;
    for (int row = 0; row < edit->dat->RecordCount(); ++row)
        for (int col = 0; col < grid->ColumnCount(); ++col)
            if (typed.contains(HeldText(edit, row, col)))
                held << HeldText(edit, row, col);
    held.sort();
    EXPECT_EQ(held, typed) << "each text once, whole";
}

const AddRoute kAddRoutes[] = {
    {"A1", "A1", nullptr, 1, "ADDA"},
    {"AGroup12", "A", "12", 1, "ADDA"},
    {"E1", "E", "14", 2, "ADDA"},
    {"A2", "A2", "3", 1, "ADDA"},
    {"S1Sites", "S1p1", "14.01", 2, "ADDA", true},
};
INSTANTIATE_TEST_SUITE_P(Windows, TypedAheadAdd, ::testing::ValuesIn(kAddRoutes),
                         [](const auto& row) { return std::string(row.param.name); });

// In A, a text in Salaries refused by its "Entry Error" box; the box is answered (by Return, or
// a click on its OK) and 3301 with Tab follows at once: all of it is the entry, none lost to
// the closing box.
class TypedAheadAfterBox : public TypedAhead, public ::testing::WithParamInterface<bool> {};

TEST_P(TypedAheadAfterBox, DigitsTypedAsTheEntryErrorBoxClosesAreTheNextEntry) {
    const bool click = GetParam();
    constexpr int kSalaries = 2;
    WorksheetWindow* edit = Open("edit", QStringLiteral("A"));
    ASSERT_NE(edit, nullptr);
    const int row = RowOfLine(edit, "23");
    ASSERT_TRUE(XActivate(edit));
    ASSERT_TRUE(XClickCell(edit->grd, row, kSalaries, QStringLiteral("abc")));
    int boxes = 0;
    QPointer<QMessageBox> answered;
    std::unique_ptr<XInputInBackground> typing;
    const ModalWatch answers([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || box == answered || QApplication::activeWindow() != box || !box->isVisible())
            return;
        answered = box;
        if (++boxes > 1) {
            ADD_FAILURE() << "another box: " << box->text().toStdString();
            box->reject();
            return;
        }
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Entry Error"));
        // Typed on while the box's own loop meets the keys, as a user's typing is met.
        const QStringList digits{QStringLiteral("key"), QStringLiteral("--delay"),
                                 QStringLiteral("5"),   QStringLiteral("3"),
                                 QStringLiteral("3"),   QStringLiteral("0"),
                                 QStringLiteral("1"),   QStringLiteral("Tab")};
        typing = std::make_unique<XInputInBackground>(
            click ? XClickAt(box->defaultButton()) + digits
                  : QStringList{QStringLiteral("key"), QStringLiteral("Return")} + digits);
    });
    ASSERT_TRUE(XPressKey(Qt::Key_Tab));
    ASSERT_TRUE(WaitUntil([&] { return boxes > 0 && typing; }));
    ASSERT_TRUE(typing->finish());
    ASSERT_TRUE(WaitForXQueue());
    ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning() && !edit->grd->IsCommitting(); }));
    EXPECT_EQ(HeldText(edit, row, kSalaries), QStringLiteral("3301"));
    EXPECT_EQ(boxes, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, TypedAheadAfterBox, ::testing::Values(false, true),
                         [](const auto& row) {
                             return std::string(row.param ? "ClickOk" : "Return");
                         });

// A box that an entry's commit asks, with keys typed at once before it appeared: the line and
// column, the answer stored first (none: the cell is left empty), the keys, the box and the
// button that answers it, and what the cell holds after. The keys never answer the box: they
// are dropped with one beep, and the box waits for the user's answer. The program meets the
// keys either once all of them are queued, or as they come, 3 ms apart, while the commit runs.
struct TypedBeforeBox {
    const char* name;
    const char* code;
    const char* line;
    int column;
    const char* stored;
    const char* keys;
    const char* box;
    const char* answer;
    const char* held;
    XInputPace pace;
};

void PrintTo(const TypedBeforeBox& route, std::ostream* out) {
    *out << route.name;
}

class TypedAheadBeforeBox : public TypedAhead,
                            public ::testing::WithParamInterface<TypedBeforeBox> {};

TEST_P(TypedAheadBeforeBox, ABoxNeverTakesKeysTypedBeforeItAppeared) {
    const TypedBeforeBox& route = GetParam();
    WorksheetWindow* edit = Open("edit", QString::fromLatin1(route.code));
    ASSERT_NE(edit, nullptr);
    const int row = RowOfLine(edit, route.line);
    ASSERT_TRUE(XActivate(edit));
    if (route.stored) {
        const QString stored = QString::fromLatin1(route.stored);
        ASSERT_TRUE(XClickCell(edit->grd, row, route.column, stored));
        ASSERT_TRUE(XPressKey(Qt::Key_Tab));
        ASSERT_TRUE(WaitUntil([&] { return !edit->grd->IsCommitting(); }));
        ASSERT_EQ(HeldText(edit, row, route.column), stored);
        ASSERT_TRUE(XActivate(edit));
    }
    ASSERT_TRUE(XClickCell(edit->grd, row, route.column));
    const BeepCounter beeps;
    BoxAnswerer boxes({{QString::fromLatin1(route.box), QString::fromLatin1(route.answer)}});
    ASSERT_TRUE(SendXInput(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("3")} +
            QString::fromLatin1(route.keys).split(u' '),
        route.pace));
    EXPECT_TRUE(boxes.finish(QString::fromLatin1(route.keys) + QStringLiteral(" typed at once")));
    ASSERT_TRUE(WaitForXQueue());
    ASSERT_TRUE(WaitUntil([&] { return !IsCommandRunning() && !edit->grd->IsCommitting(); }));
    EXPECT_EQ(HeldText(edit, row, route.column), QString::fromLatin1(route.held))
        << "the box took a key typed before it";
    EXPECT_EQ(beeps.count(), 1) << "the keys dropped beep once";
}

// S-1 Part I line 13 from Yes to No asks "Proceed?" inside the entry's commit (Yes, the
// default, would remove the site lines); in A, "1-2" in Salaries is refused by an "Entry
// Error" box.
const TypedBeforeBox kTypedBeforeBox[] = {
    {"S1ProceedQueued", "S1p1", "13", kS1Answer, "Yes", "N o Tab Return", "Proceed?", "No", "Yes",
     XInputPace::Queued},
    {"S1ProceedLive", "S1p1", "13", kS1Answer, "Yes", "N o Tab Return", "Proceed?", "No", "Yes",
     XInputPace::Live},
    {"AEntryErrorQueued", "A", "23", 2, nullptr, "1 minus 2 Tab Return", "", "OK", "",
     XInputPace::Queued},
    {"AEntryErrorLive", "A", "23", 2, nullptr, "1 minus 2 Tab Return", "", "OK", "",
     XInputPace::Live},
};
INSTANTIATE_TEST_SUITE_P(Boxes, TypedAheadBeforeBox, ::testing::ValuesIn(kTypedBeforeBox),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
