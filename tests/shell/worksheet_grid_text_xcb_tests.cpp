// What the worksheet grids show a user on a real display, in the font they use: wrapped
// descriptions whole in rows grown to their text, sub-line numbers with both decimals, and
// large amounts in digits, with the whole value in a tool tip where the column is too narrow.

#include "platform/db/database.h"
#include "platform/grid/data_grid.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_registry.h"
#include "shell/worksheet_window.h"
#include "tests/shell/whole_report_windows_fixture.h"
#include "tests/shell/worksheet_window_steps.h"
#include "tests/support/painted_text.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/window_test_helper.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Whether the field a grid column shows holds text (a description, a name, an address).
bool IsTextColumn(const DataGrid* grid, int col) {
    const std::optional<FieldDef> field =
        grid->DataSource()->FieldDefinition(grid->Column(col).field);
    return field && (field->type == DaoType::Text || field->type == DaoType::Memo);
}

// Notes the tool tip request the program makes of a widget once the mouse rests on it.
class ToolTipRequestCatcher : public QObject {
public:
    bool came = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        came = came || event->type() == QEvent::ToolTip;
        return false;
    }
};

// The tool tip a user gets who rests the mouse on the cell; "" when none shows. The grid has
// answered once the request has come to it, whether with a tip or none.
QString ToolTipOver(DataGrid* grid, const QModelIndex& index) {
    QToolTip::hideText();
    wintest::WaitUntil([] { return !QToolTip::isVisible(); });
    grid->scrollTo(index);
    ToolTipRequestCatcher request;
    grid->viewport()->installEventFilter(&request);
    QTest::mouseMove(grid->viewport(), grid->visualRect(index).center());
    const bool asked = wintest::WaitUntil([&] { return request.came; });
    grid->viewport()->removeEventFilter(&request);
    EXPECT_TRUE(asked) << "the mouse rested on the cell and no tool tip was asked for";
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

using WorksheetGridText = WholeReportWindows;

TEST_F(WorksheetGridText, EveryWrappedCellShowsItsWholeText) {
    QStringList cut;
    QStringList windowsWithWrappedText;
    for (const QString& code : WorksheetCodes()) {
        for (const char* mode : {"view", "edit"}) {
            // A window the registry lists must be registered; tables it lists without a
            // window (and the system tables) have none to open.
            const auto item = LookupWorksheetItem(code);
            if (!item ||
                (mode == std::string_view("edit") ? item->item->editWindow : item->item->viewWindow)
                    .isEmpty())
                continue;
            ASSERT_TRUE(IsWorksheetFormRegistered(QLatin1String(mode), code))
                << "no " << mode << " window registered for " << code.toStdString();
            WorksheetWindow* window = Open(mode, code);
            ASSERT_NE(window, nullptr) << mode << " " << code.toStdString();
            DataGrid* grid = window->grd;
            bool wraps = false;
            for (int col = 0; col < grid->ColumnCount(); ++col) {
                if (!grid->Column(col).visible || !grid->Column(col).wordWrap)
                    continue;
                wraps = true;
                for (int row = 0; row < grid->Model().rowCount(); ++row) {
                    const QModelIndex index = grid->Model().index(row, col);
                    QString painted;
                    if (!wintest::ShowsWholeText(grid, index, &painted))
                        cut << QStringLiteral("%1 %2 row %3 column %4: %5 (%6)")
                                   .arg(QLatin1String(mode), code)
                                   .arg(row)
                                   .arg(col)
                                   .arg(index.data().toString(), painted);
                }
            }
            if (wraps)
                windowsWithWrappedText << QLatin1String(mode) + u' ' + code;
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(cut, QStringList());
    for (const char* expected : {"edit S2", "view S2", "edit S1p1", "view S1p1", "edit S3p1",
                                 "view S3p1", "edit A1", "edit E1"})
        EXPECT_TRUE(windowsWithWrappedText.contains(QLatin1String(expected)))
            << expected << " in " << windowsWithWrappedText.join(u',').toStdString();
}

// Every text cell of every window shows whole: rows grow to their wrapped text, a column is
// as wide as its longest word, and a window shows all its rows unless it already takes the
// screen's height below its top; it opens at the same place and size the next time.
TEST_F(WorksheetGridText, NoTextIsCutInAnyWindowAndEveryRowShowsWhereTheScreenHasRoom) {
    // An address is one long word.
    gDB->Execute(
        QStringLiteral("UPDATE S2 SET Col_2 = ? WHERE LineNum = ?"),
        {QStringLiteral("cfo.office@sunnyvalecommunityhealthcenter.org"), Currency::fromWhole(19)});
    QStringList faults;
    for (const QString& code : WorksheetCodes()) {
        for (const char* mode : {"view", "edit"}) {
            if (!IsWorksheetFormRegistered(QLatin1String(mode), code))
                continue;
            const QString name = QLatin1String(mode) + u' ' + code;
            QRect firstFrame;
            for (int round = 0; round < 2; ++round) {
                WorksheetWindow* window = Open(mode, code);
                ASSERT_NE(window, nullptr) << name.toStdString();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
                const QRect frame = window->frameGeometry();
                DataGrid* grid = window->grd;
                int cut = 0;
                QString example;
                for (int col = 0; col < grid->ColumnCount(); ++col) {
                    if (!grid->Column(col).visible || !IsTextColumn(grid, col))
                        continue;
                    for (int row = 0; row < grid->Model().rowCount(); ++row) {
                        const QModelIndex index = grid->Model().index(row, col);
                        QString painted;
                        if (wintest::ShowsWholeText(grid, index, &painted))
                            continue;
                        if (cut++ == 0)
                            example = QStringLiteral("row %1 column %2: %3 (%4)")
                                          .arg(row)
                                          .arg(col)
                                          .arg(index.data().toString(), painted);
                    }
                }
                if (cut > 0)
                    faults << QStringLiteral("%1: %2 text cells cut, %3")
                                  .arg(name)
                                  .arg(cut)
                                  .arg(example);
                const int rows = grid->Model().rowCount();
                const int lastBottom =
                    rows == 0 ? 0 : grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1);
                const QRect area = window->screen()->availableGeometry();
                if (round == 0 && lastBottom > grid->viewport()->height() &&
                    frame.bottom() < area.bottom() - grid->rowHeight(rows - 1))
                    faults << QStringLiteral("%1: rows cut at %2 px with the screen's room left "
                                             "below %3")
                                  .arg(name)
                                  .arg(grid->viewport()->height())
                                  .arg(frame.bottom());
                if (round == 0)
                    firstFrame = frame;
                else if (frame != firstFrame)
                    faults << QStringLiteral("%1: opened at %2,%3 %4x%5, then at %6,%7 %8x%9")
                                  .arg(name)
                                  .arg(firstFrame.x())
                                  .arg(firstFrame.y())
                                  .arg(firstFrame.width())
                                  .arg(firstFrame.height())
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height());
                window->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
    }
    EXPECT_EQ(faults, QStringList());
}

// A value as long as its text column allows shows whole in every window: its row grows to
// it, a column widens to its longest word as far as the screen leaves room, and a word longer
// still (an e-mail address of a whole field, the worst case) breaks within the row, which the
// grid shows whole, and the column within the window. A memo is given 255 characters, a text
// field's most.
TEST_F(WorksheetGridText, AValueOfFullLengthShowsWholeInEveryTextColumn) {
    const auto fullLength = [](int length) {
        const QString mail = QStringLiteral("preparer.name@prairiehealthcenter.org");
        return mail.repeated(length / mail.size() + 1).left(length);
    };
    QStringList faults;
    for (const QString& code : WorksheetCodes()) {
        if (!gDB->TableExists(code))
            continue;
        for (const QList<FieldDef> fields = gDB->Fields(code); const FieldDef& field : fields)
            if (field.type == DaoType::Text || field.type == DaoType::Memo)
                gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ?")
                                 .arg(Database::QuoteIdentifier(code),
                                      Database::QuoteIdentifier(field.name)),
                             {fullLength(field.type == DaoType::Text ? field.size : 255)});
    }
    for (const QString& code : WorksheetCodes()) {
        for (const char* mode : {"view", "edit"}) {
            if (!IsWorksheetFormRegistered(QLatin1String(mode), code))
                continue;
            const QString name = QLatin1String(mode) + u' ' + code;
            wintest::BoxAnswerer boxes({});
            WorksheetWindow* window = Open(mode, code);
            ASSERT_NE(window, nullptr) << name.toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            DataGrid* grid = window->grd;
            grid->FittedRowsHeight();
            const QRect shown = grid->viewport()->rect();
            for (int col = 0; col < grid->ColumnCount(); ++col) {
                if (!grid->Column(col).visible || !IsTextColumn(grid, col))
                    continue;
                const int right = grid->columnViewportPosition(col) + grid->columnWidth(col);
                if (right > shown.width() + grid->horizontalScrollBar()->value())
                    faults << QStringLiteral("%1 column %2: beyond the window (%3 of %4 px)")
                                  .arg(name)
                                  .arg(col)
                                  .arg(right)
                                  .arg(shown.width());
                for (int row = 0; row < grid->Model().rowCount(); ++row) {
                    const QModelIndex index = grid->Model().index(row, col);
                    QString painted;
                    if (!wintest::ShowsWholeText(grid, index, &painted) ||
                        grid->rowHeight(row) > shown.height()) {
                        faults << QStringLiteral("%1 row %2 column %3: %4 of %5 characters cut "
                                                 "in %6x%7 px (%8)")
                                      .arg(name)
                                      .arg(row)
                                      .arg(col)
                                      .arg(index.data().toString().left(20))
                                      .arg(index.data().toString().size())
                                      .arg(grid->visualRect(index).width())
                                      .arg(grid->visualRect(index).height())
                                      .arg(painted);
                        break;
                    }
                }
            }
            window->close();
            boxes.finish(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(faults, QStringList());
}

// The line-number column shows a sub-line with both decimals, as the form and the prints do.
TEST_F(WorksheetGridText, SubLineNumbersKeepTheirSecondDecimal) {
    const struct {
        const char* mode;
        const char* code;
        const char* line;
        const char* shown;
    } cases[] = {
        {"view", "A", "31.1", "31.10"},  {"edit", "A", "49.1", "49.10"},
        {"view", "A", "31.11", "31.11"}, {"view", "A", "31", "31"},
        {"view", "Bp1", "9.1", "9.10"},  {"edit", "E1", "3.5", "3.50"},
    };
    for (const auto& c : cases) {
        WorksheetWindow* window = Open(c.mode, QLatin1String(c.code));
        ASSERT_NE(window, nullptr) << c.mode << " " << c.code;
        const int row = RowOfLine(window, QLatin1String(c.line));
        ASSERT_GE(row, 0) << c.code << " line " << c.line;
        EXPECT_EQ(window->grd->Model().index(row, 0).data().toString(), QLatin1String(c.shown))
            << c.mode << " " << c.code;
        // Only the text shown: the stored line is the same number.
        EXPECT_EQ(window->dat->StoredValue(row, window->dat->FieldIndex(QStringLiteral("LineNum"))),
                  FieldValue(*Currency::parse(QString::fromLatin1(c.line))));
    }
}

TEST_F(WorksheetGridText, LargeAmountsShowTheirDigitsAndTheWholeValueWhereTheColumnIsNarrow) {
    constexpr int kSalaries = 3, kOther = 4, kCostCenter = 2;
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                 {1e16, 123456789012345.0, Currency::fromWhole(1)});
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = ? WHERE LineNum = ?"),
                 {1500.0, Currency::fromWhole(2)});
    WorksheetWindow* view = Open("view", QStringLiteral("A"));
    ASSERT_NE(view, nullptr);
    DataGrid* grid = view->grd;
    const auto cell = [&](const char* line, int col) {
        return grid->Model().index(RowOfLine(view, QLatin1String(line)), col);
    };
    EXPECT_EQ(cell("1", kSalaries).data().toString(), "10000000000000000");
    EXPECT_EQ(cell("1", kOther).data().toString(), "123456789012345");
    EXPECT_EQ(ToolTipOver(grid, cell("1", kSalaries)), "10000000000000000");
    EXPECT_EQ(ToolTipOver(grid, cell("1", kOther)), "123456789012345");
    // A cell wide enough for its text has no tool tip.
    EXPECT_EQ(ToolTipOver(grid, cell("2", kSalaries)), "");
    EXPECT_EQ(ToolTipOver(grid, cell("1", kCostCenter)), "");
}

} // namespace
