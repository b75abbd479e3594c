// The keys of the worksheet grids as a user presses them on a real display: an arrow key ends
// an entry and moves on as Tab does (in the S-2 windows on from a row's end to the next row),
// F2 opens a cell's text to be edited in place, a double click opens it with the whole value
// selected, Return ends an entry in its cell, a pick list keeps its own keys, and the cell a
// key lands on is the current one, painted highlighted, that the next key moves from. One
// table of routes, each through the edit windows of S-1 Part I, A and S-2.

#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/globals.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cctype>
#include <ostream>
#include <vector>

using namespace wintest;

namespace {

// One thing a user does: types a text, presses a key, clicks the current cell's pick-list
// button and answers the list with keys, or double-clicks the current cell.
struct Step {
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QList<Qt::Key> listKeys = {};
    bool doubleClick = false;
};
Step Typed(const char* text) {
    return {QString::fromUtf8(text)};
}
Step Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QString(), key, modifiers};
}
Step PickWith(QList<Qt::Key> keys) {
    return {QString(), Qt::Key_unknown, Qt::NoModifier, std::move(keys)};
}
Step DoubleClick() {
    return {QString(), Qt::Key_unknown, Qt::NoModifier, {}, true};
}
// The keys that land on a far cell, each checked on its own as it lands, then Ctrl+Home and
// Right: the second cell of the first row.
const QList<Step> kFarCellKeys = {
    Press(Qt::Key_End),    Press(Qt::Key_Home),     Press(Qt::Key_End, Qt::ControlModifier),
    Press(Qt::Key_PageUp), Press(Qt::Key_PageDown), Press(Qt::Key_Home, Qt::ControlModifier),
    Press(Qt::Key_Right)};

struct HeldValue {
    QString line;
    int column;
    QString value;
};

// A route: the cell clicked, what the user then does, where each entry is held (the row's
// buffer, or the file once the row is written) and the current cell afterwards; the values
// the route starts from are stored first (in an edit window), so that each route runs alone.
struct KeyRoute {
    const char* name;
    CellAt start;
    QList<Step> steps;
    QList<HeldValue> held;
    CellAt then;
    QList<HeldValue> given = {};
};

// A route through one window: the worksheet and the window's mode.
struct WindowRoute {
    const char* code;
    const char* mode;
    KeyRoute route;
};

class GridKeys : public WholeReportWindows, public ::testing::WithParamInterface<WindowRoute> {
protected:
    // The value of a cell as the grid holds it: the row's buffer, or what is stored.
    static QString Held(WorksheetWindow* edit, const QString& line, int col) {
        const int row = RowOfLine(edit, line);
        if (row < 0)
            return QStringLiteral("<no line %1>").arg(line);
        return NzText(edit->dat->Value(row, edit->grd->Column(col).field));
    }

    // Answers the pick list, once it has opened, with its keys.
    static void AnswerListWith(const QList<Qt::Key>& keys) {
        QTimer::singleShot(50, qApp, [keys] {
            QWidget* list = nullptr;
            WaitUntil([&] { return (list = QApplication::activePopupWidget()) != nullptr; });
            if (!qobject_cast<QMenu*>(list)) {
                ADD_FAILURE() << "no pick list opened";
                return;
            }
            for (const Qt::Key key : keys)
                QTest::keyClick(list, key);
        });
    }

    static void Take(DataGrid* grid, const Step& step) {
        if (step.doubleClick) {
            const QPoint at = grid->visualRect(grid->currentIndex()).center();
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else if (!step.text.isEmpty()) {
            TypeText(step.text);
        } else if (!step.listKeys.isEmpty()) {
            auto* button = grid->findChild<QToolButton*>(QStringLiteral("cellButton"));
            ASSERT_TRUE(button && button->isVisible()) << "no pick-list button on the cell";
            AnswerListWith(step.listKeys);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            PressKey(step.key, step.modifiers);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The cells painted as the current one, as the user sees the grid: the style marks the
    // current cell of a focused grid with a tinted frame, so its top left corner is not the
    // plain background that every other cell shows there.
    static QList<QModelIndex> PaintedCurrentCells(DataGrid* grid) {
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor plain = grid->palette().color(QPalette::Base);
        const QPoint corner(2, 2);
        QList<QModelIndex> cells;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int col = 0; col < grid->model()->columnCount(); ++col) {
                const QModelIndex index = grid->model()->index(row, col);
                const QPoint at = grid->visualRect(index).topLeft() + corner;
                if (grid->isColumnHidden(col) || !grid->viewport()->rect().contains(at))
                    continue;
                if (shot.pixelColor(at * shot.devicePixelRatio()) != plain)
                    cells << index;
            }
        return cells;
    }

    // The one cell painted highlighted is the current cell, from which the next key moves
    // (while an editor is open, the editor shows the cell instead).
    static void ExpectHighlightOnCurrentCell(DataGrid* grid, const std::string& what) {
        for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return;
        const QModelIndex current = grid->Model().index(grid->CurrentRow(), grid->CurrentColumn());
        const QList<QModelIndex> painted = PaintedCurrentCells(grid);
        std::string cells;
        for (const QModelIndex& index : painted)
            cells +=
                " (" + std::to_string(index.row()) + ", " + std::to_string(index.column()) + ")";
        EXPECT_TRUE(painted.size() == 1 && painted.front() == current)
            << what << ": the cells painted highlighted are" << cells << ", the current cell is ("
            << current.row() << ", " << current.column() << ")";
    }

    // The cell the grid calls current is the one it shows as current, with no editor open
    // elsewhere (Tab opens one on an entry cell), and the keyboard is in the grid.
    static void ExpectOneCurrentCell(DataGrid* grid, int row, int col, const std::string& what) {
        EXPECT_TRUE(WaitUntil(
            [&] { return grid->CurrentRow() == row && grid->CurrentColumn() == col; }, 1000))
            << what << ": the current cell is (" << grid->CurrentRow() << ", "
            << grid->CurrentColumn() << "), not (" << row << ", " << col << ")";
        EXPECT_EQ(grid->currentIndex(), grid->Model().index(row, col))
            << what << ": the highlighted cell is (" << grid->currentIndex().row() << ", "
            << grid->currentIndex().column() << ")";
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == grid || grid->isAncestorOf(focus)))
            << what << ": the keyboard focus left the grid";
        for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            EXPECT_FALSE(
                editor->isVisible() &&
                !grid->visualRect(grid->currentIndex()).contains(editor->geometry().center()))
                << what << ": an editor is open on another cell";
        ExpectHighlightOnCurrentCell(grid, what);
    }

    // Stores the given values as typed into their cells, and saves the row of each.
    static void Give(WorksheetWindow* edit, const QList<HeldValue>& given) {
        for (const HeldValue& value : given) {
            const int row = RowOfLine(edit, value.line);
            ASSERT_GE(row, 0) << "no line " << value.line.toStdString();
            ASSERT_TRUE(edit->dat->MoveTo(row));
            ASSERT_TRUE(edit->grd->Model().CommitTypedText(row, value.column, value.value));
            ASSERT_TRUE(edit->dat->UpdateRecord());
            ASSERT_EQ(Held(edit, value.line, value.column), value.value)
                << "line " << value.line.toStdString() << ", column " << value.column;
        }
    }

    void Run(const WindowRoute& target) {
        const KeyRoute& route = target.route;
        const std::string what = std::string(target.code) + ", " + route.name;
        if (QLatin1String(target.code) == QLatin1String("S1p1"))
            gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                         {Currency::fromWhole(13)});
        WorksheetWindow* edit = Open(target.mode, QLatin1String(target.code));
        ASSERT_NE(edit, nullptr) << what;
        Give(edit, route.given);
        DataGrid* grid = edit->grd;
        const int row = RowOfLine(edit, route.start.row);
        ASSERT_GE(row, 0) << what;
        BoxAnswerer boxes({});
        if (ClickCell(grid, row, route.start.column))
            for (qsizetype i = 0; i < route.steps.size(); ++i) {
                Take(grid, route.steps[i]);
                ExpectHighlightOnCurrentCell(grid, what + ", step " + std::to_string(i + 1));
            }
        boxes.finish(QString::fromStdString(what));
        for (const HeldValue& held : route.held)
            EXPECT_EQ(Held(edit, held.line, held.column).toStdString(), held.value.toStdString())
                << what << ": line " << held.line.toStdString() << ", column " << held.column;
        ExpectOneCurrentCell(grid, RowOfLine(edit, route.then.row), route.then.column, what);
    }
};

// A route as a failing test names it.
void PrintTo(const WindowRoute& target, std::ostream* out) {
    *out << target.mode << " " << target.code << ", " << target.route.name;
}

// Each window's routes, a test each: "GridKeys/S1p1.Right/0" names S-1 Part I's Right route.
std::vector<WindowRoute> RoutesOf(const char* code, const char* mode,
                                  const QList<KeyRoute>& routes) {
    std::vector<WindowRoute> cases;
    for (const KeyRoute& route : routes)
        cases.push_back({code, mode, route});
    return cases;
}

std::string RouteName(const ::testing::TestParamInfo<WindowRoute>& info) {
    std::string name = std::string(info.param.mode) + "_" + info.param.code + "_";
    for (const char c : std::string(info.param.route.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

TEST_P(GridKeys, Route) {
    Run(GetParam());
}

// The edit window of S-1 Part I, line 13 answered Yes: its dates in grid columns 3 and 4, a
// street on line 2, a Yes/No answer with its pick list on line 5.
QList<KeyRoute> SOnePartOneRoutes() {
    constexpr int kText = 1, kAnswer = 2, kRequested = 3, kApproved = 4, kCount = 5, kLast = 6;
    const Qt::Key tab = Qt::Key_Tab;
    return {
        {"Right",
         {"13", kRequested},
         {Typed("02/02/2016"), Press(Qt::Key_Right), Typed("03/03/2016"), Press(tab)},
         {{"13", kRequested, "02/02/2016"}, {"13", kApproved, "03/03/2016"}},
         {"13", kCount}},
        {"Left",
         {"13", kApproved},
         {Typed("04/04/2016"), Press(Qt::Key_Left)},
         {{"13", kApproved, "04/04/2016"}},
         {"13", kRequested}},
        {"Up",
         {"2", kRequested},
         {Typed("12"), Press(Qt::Key_Up)},
         {{"2", kRequested, "12"}},
         {"1", kRequested}},
        {"Down",
         {"2", kAnswer},
         {Typed("1 Main St"), Press(Qt::Key_Down)},
         {{"2", kAnswer, "1 Main St"}},
         {"3", kAnswer}},
        {"Tab",
         {"2", kRequested},
         {Typed("14"), Press(tab)},
         {{"2", kRequested, "14"}},
         {"2", kApproved}},
        {"Return",
         {"13", kRequested},
         {Typed("05/05/2016"), Press(Qt::Key_Return), Typed("06/06/2016"), Press(Qt::Key_Return)},
         {{"13", kRequested, "06/06/2016"}, {"13", kApproved, "04/04/2016"}},
         {"13", kRequested},
         {{"13", kApproved, "04/04/2016"}}},
        {"F2 then Left",
         {"2", kAnswer},
         {Press(Qt::Key_F2), Press(Qt::Key_Left), Press(Qt::Key_Left), Typed("x"),
          Press(Qt::Key_Return)},
         {{"2", kAnswer, "1 Main xSt"}},
         {"2", kAnswer},
         {{"2", kAnswer, "1 Main St"}}},
        {"F2 then Right",
         {"2", kAnswer},
         {Press(Qt::Key_F2), Press(Qt::Key_Home), Press(Qt::Key_Right), Typed("0"),
          Press(Qt::Key_Down)},
         {{"2", kAnswer, "10 Main xSt"}},
         {"3", kAnswer},
         {{"2", kAnswer, "1 Main xSt"}}},
        {"a double click",
         {"2", kAnswer},
         {DoubleClick(), Typed("2 Elm St"), Press(Qt::Key_Return)},
         {{"2", kAnswer, "2 Elm St"}},
         {"2", kAnswer}},
        {"Right at the row's end", {"2", kLast}, {Press(Qt::Key_Right)}, {}, {"2", kLast}},
        {"End, Home, Ctrl+End, Page Up, Page Down, Ctrl+Home then Right",
         {"2", kApproved},
         kFarCellKeys,
         {},
         {"1", kText}},
        {"Ctrl+Home then Right",
         {"13", kApproved},
         {Typed("07/07/2016"), Press(Qt::Key_Home, Qt::ControlModifier), Press(Qt::Key_Right)},
         {{"13", kApproved, "07/07/2016"}},
         {"1", kText}},
        {"a pick-list cell",
         {"5", kAnswer},
         {PickWith({Qt::Key_Down, Qt::Key_Return}), Press(Qt::Key_Right)},
         {{"5", kAnswer, "Yes"}},
         {"5", kRequested}},
    };
}

// The edit window of worksheet A: amounts in grid columns 2 and 3 of lines 23 to 27.
QList<KeyRoute> WorksheetARoutes() {
    constexpr int kLine = 0, kName = 1, kSalaries = 2, kOther = 3;
    const Qt::Key tab = Qt::Key_Tab;
    return {
        {"Right",
         {"23", kSalaries},
         {Typed("100"), Press(Qt::Key_Right), Typed("200"), Press(tab)},
         {{"23", kSalaries, "100"}, {"23", kOther, "200"}},
         {"24", kLine}},
        {"Left",
         {"24", kOther},
         {Typed("300"), Press(Qt::Key_Left)},
         {{"24", kOther, "300"}},
         {"24", kSalaries}},
        {"Up",
         {"26", kOther},
         {Typed("400"), Press(Qt::Key_Up)},
         {{"26", kOther, "400"}},
         {"25", kOther}},
        {"Down",
         {"25", kSalaries},
         {Typed("500"), Press(Qt::Key_Down)},
         {{"25", kSalaries, "500"}},
         {"26", kSalaries}},
        {"Tab",
         {"26", kSalaries},
         {Typed("600"), Press(tab)},
         {{"26", kSalaries, "600"}},
         {"26", kOther}},
        {"Return",
         {"27", kSalaries},
         {Typed("700"), Press(Qt::Key_Return), Typed("800"), Press(Qt::Key_Return)},
         {{"27", kSalaries, "800"}, {"27", kOther, ""}},
         {"27", kSalaries}},
        {"F2 then Left",
         {"27", kSalaries},
         {Press(Qt::Key_F2), Press(Qt::Key_Left), Typed("5"), Press(Qt::Key_Return)},
         {{"27", kSalaries, "8050"}},
         {"27", kSalaries},
         {{"27", kSalaries, "800"}}},
        {"F2 then Right",
         {"27", kSalaries},
         {Press(Qt::Key_F2), Press(Qt::Key_Home), Press(Qt::Key_Right), Typed("1"),
          Press(Qt::Key_Up)},
         {{"27", kSalaries, "81050"}},
         {"26", kSalaries},
         {{"27", kSalaries, "8050"}}},
        {"End, Home, Ctrl+End, Page Up, Page Down, Ctrl+Home then Right",
         {"25", kSalaries},
         kFarCellKeys,
         {},
         {"1", kName}},
        {"Ctrl+Home then Right",
         {"24", kSalaries},
         {Typed("900"), Press(Qt::Key_Home, Qt::ControlModifier), Press(Qt::Key_Right)},
         {{"24", kSalaries, "900"}},
         {"1", kName}},
    };
}

// The edit window of S-2: the telephone and e-mail of line 19 in grid columns 2 and 3, a
// Yes/No answer with its pick list on line 3, the question of line 4's grid column 5, the
// row's last; its arrow keys go on from a row's end to the next row, as Tab does.
QList<KeyRoute> STwoRoutes() {
    constexpr int kLine = 0, kDescription = 1, kCol1 = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5;
    const Qt::Key tab = Qt::Key_Tab;
    const QString mail = QStringLiteral("preparer.name@prairiehealthcenter.org");
    return {
        {"Right",
         {"19", kCol1},
         {Typed("555-0100"), Press(Qt::Key_Right), Typed(mail.toUtf8().constData()), Press(tab)},
         {{"19", kCol1, "555-0100"}, {"19", kCol2, mail}},
         {"19", kCol3}},
        {"Left",
         {"17", kCol2},
         {Typed("Lee"), Press(Qt::Key_Left)},
         {{"17", kCol2, "Lee"}},
         {"17", kCol1}},
        {"Up",
         {"18", kCol1},
         {Typed("Prairie CPA"), Press(Qt::Key_Up)},
         {{"18", kCol1, "Prairie CPA"}},
         {"17", kCol1}},
        {"Down",
         {"17", kCol1},
         {Typed("Ann"), Press(Qt::Key_Down)},
         {{"17", kCol1, "Ann"}},
         {"18", kCol1}},
        {"Tab", {"17", kCol3}, {Typed("CFO"), Press(tab)}, {{"17", kCol3, "CFO"}}, {"17", 5}},
        {"Return",
         {"19", kCol1},
         {Typed("555-0101"), Press(Qt::Key_Return), Typed("555-0102"), Press(Qt::Key_Return)},
         {{"19", kCol1, "555-0102"}, {"19", kCol2, mail}},
         {"19", kCol1},
         {{"19", kCol2, mail}}},
        {"F2 then Left",
         {"19", kCol1},
         {Press(Qt::Key_F2), Press(Qt::Key_Left), Typed("9"), Press(Qt::Key_Return)},
         {{"19", kCol1, "555-01092"}},
         {"19", kCol1},
         {{"19", kCol1, "555-0102"}}},
        {"F2 then Right",
         {"17", kCol3},
         {Press(Qt::Key_F2), Press(Qt::Key_Home), Press(Qt::Key_Right), Typed("-"),
          Press(Qt::Key_Down)},
         {{"17", kCol3, "C-FO"}},
         {"18", kCol3},
         {{"17", kCol3, "CFO"}}},
        {"End, Home, Ctrl+End, Page Up, Page Down, Ctrl+Home then Right",
         {"18", kCol1},
         kFarCellKeys,
         {},
         {"1", kDescription}},
        {"Ctrl+Home then Right",
         {"17", kCol1},
         {Typed("Anna"), Press(Qt::Key_Home, Qt::ControlModifier), Press(Qt::Key_Right)},
         {{"17", kCol1, "Anna"}},
         {"1", kDescription}},
        {"a pick-list cell",
         {"3", kCol1},
         {PickWith({Qt::Key_Down, Qt::Key_Return}), Press(Qt::Key_Right)},
         {{"3", kCol1, "Yes"}},
         {"3", kCol2}},
        {"Right at the row's end", {"17", kCol4}, {Press(Qt::Key_Right)}, {}, {"18", kLine}},
        {"Left at the row's start", {"18", kLine}, {Press(Qt::Key_Left)}, {}, {"17", kCol4}},
        {"Right at the row's end while typing",
         {"4", kCol4},
         {Typed("Y"), Press(Qt::Key_Right)},
         {{"4", kCol4, "Yes"}},
         {"5", kLine}},
        {"Left from an entry on to the row before",
         {"19", kCol1},
         {Typed("555-0103"), Press(Qt::Key_Left), Press(Qt::Key_Left), Press(Qt::Key_Left)},
         {{"19", kCol1, "555-0103"}},
         {"18", kCol4}},
    };
}

// The view window of S-2 moves as its edit window does.
QList<KeyRoute> STwoViewRoutes() {
    constexpr int kLine = 0, kCol4 = 5;
    return {
        {"Right at the row's end", {"17", kCol4}, {Press(Qt::Key_Right)}, {}, {"18", kLine}},
        {"Left at the row's start", {"18", kLine}, {Press(Qt::Key_Left)}, {}, {"17", kCol4}},
        {"Ctrl+Home then Right",
         {"17", 2},
         {Press(Qt::Key_Home, Qt::ControlModifier), Press(Qt::Key_Right)},
         {},
         {"1", 1}},
    };
}

INSTANTIATE_TEST_SUITE_P(SOnePartOne, GridKeys,
                         ::testing::ValuesIn(RoutesOf("S1p1", "edit", SOnePartOneRoutes())),
                         RouteName);
INSTANTIATE_TEST_SUITE_P(WorksheetA, GridKeys,
                         ::testing::ValuesIn(RoutesOf("A", "edit", WorksheetARoutes())), RouteName);
INSTANTIATE_TEST_SUITE_P(STwo, GridKeys, ::testing::ValuesIn(RoutesOf("S2", "edit", STwoRoutes())),
                         RouteName);
INSTANTIATE_TEST_SUITE_P(STwoView, GridKeys,
                         ::testing::ValuesIn(RoutesOf("S2", "view", STwoViewRoutes())), RouteName);

} // namespace
