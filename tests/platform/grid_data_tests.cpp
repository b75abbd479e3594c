/*
 * Tests the data control and the grid model above it against a real table of three records. An
 * entry goes from the model through the column events into the control's row buffer, and reaches
 * the table when the record moves, the control reloads or an update is asked for. Most checks
 * therefore compare the buffer (Value) with the table (stored). The later tests turn to the other
 * direction, listening to what the model signals to its views after a reload or a new column
 * layout.
 */
#include "grid_fixture.h"
#include "platform/db/statement_count.h"
#include "platform/grid/grid_model.h"
#include "tests/support/model_texts.h"

#include <QAbstractItemModelTester>
#include <QStringList>
#include <utility>

namespace {

using DataControlTest = GridFixture;

// The two number types must reach the table as numbers, not as text: a whole Currency amount is
// held there as an integer, a double with a fraction as a real.
TEST_F(DataControlTest, EditedRowIsWrittenWhenTheRecordMovesAndNumbersStayNumbers) {
    ASSERT_EQ(dat.RecordCount(), 3);
    ASSERT_EQ(dat.CurrentRow(), 0);
    dat.SetValue(kCol1, Currency::fromWhole(500));
    dat.SetValue(kCol2, 2.5);
    EXPECT_TRUE(dat.EditPending());
    EXPECT_EQ(dat.Value(0, kCol1), FieldValue(Currency::fromWhole(500)));
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(100))); // not yet written

    ASSERT_TRUE(dat.MoveTo(1));
    EXPECT_FALSE(dat.EditPending());
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(500)));
    EXPECT_EQ(storedType(1, "Col_1"), "integer");
    EXPECT_EQ(storedType(1, "Col_2"), "real");
}

TEST_F(DataControlTest, RefreshWritesTheEditedRowBeforeReloading) {
    ASSERT_TRUE(dat.MoveTo(2));
    dat.SetValue(kCostCenter, QStringLiteral("Changed"));
    // This record is inserted behind the control's back, so the count of four below proves that
    // the rows were read again, and the changed name that the edit was written first.
    db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Currency::parse(u"2.01").value()});
    dat.Refresh();
    EXPECT_FALSE(dat.EditPending());
    EXPECT_EQ(stored(3, "CostCenter"), FieldValue("Changed"));
    EXPECT_EQ(dat.RecordCount(), 4);
    // Without a place given, a reload goes to the first row, although the edit was on the third.
    EXPECT_EQ(dat.CurrentRow(), 0);
}

// A reload reads its rows in one pass: the statements it runs do not grow with the rows.
TEST_F(DataControlTest, RefreshReadsItsRowsInOnePassWhateverTheirNumber) {
    // StatementsRun is a running total, so the difference counts the reload alone and leaves out
    // the inserts made between the two calls.
    const auto refreshStatements = [this] {
        const uint64_t before = StatementsRun();
        dat.Refresh();
        return StatementsRun() - before;
    };
    const uint64_t few = refreshStatements();
    Transaction more(*db);
    for (int line = 4; line <= 50; ++line)
        db->Execute("INSERT INTO A (LineNum, CostCenter) VALUES (?, ?)",
                    {Currency::fromWhole(line), QStringLiteral("Name %1").arg(line)});
    more.Commit();
    // A statement for each row would make this count larger by at least the 47 rows added.
    EXPECT_EQ(refreshStatements(), few);
    ASSERT_EQ(dat.RecordCount(), 50);
    EXPECT_EQ(dat.StoredValue(49, kCostCenter), FieldValue("Name 50"));
    EXPECT_EQ(dat.StoredValue(0, kCol1), FieldValue(Currency::fromWhole(100)));
}

TEST_F(DataControlTest, RefusedWriteIsShownAndKeepsTheTypedValues) {
    ASSERT_TRUE(dat.MoveTo(1));
    dat.SetValue(kCostCenter, QStringLiteral("Far too long a name"));
    dat.SetValue(kCol1, Currency::fromWhole(7));

    // Scripted before the move, because the box comes up while MoveTo is still running.
    boxes.expect(QString());
    EXPECT_FALSE(dat.MoveTo(2));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon(), vb::Critical);
    EXPECT_EQ(dat.CurrentRow(), 1);
    EXPECT_TRUE(dat.EditPending());
    EXPECT_EQ(dat.Value(1, kCol1), FieldValue(Currency::fromWhole(7)));
    // The row is written whole or not at all: the 7 would have been accepted by itself, but the
    // long name beside it keeps it out of the table.
    EXPECT_EQ(stored(2, "Col_1"), FieldValue(Currency::fromWhole(200)));

    // A reload cannot write it either; the edit stays on its record, which stays current.
    boxes.expect(QString());
    dat.Refresh();
    EXPECT_EQ(dat.CurrentRow(), 1);
    EXPECT_EQ(dat.PendingRow(), 1);
    EXPECT_EQ(dat.Value(1, kCostCenter), FieldValue("Far too long a name"));

    // Only the name is typed again. The 7 has waited in the row buffer since the first refusal and
    // is written with it.
    dat.SetValue(kCostCenter, QStringLiteral("Short"));
    EXPECT_TRUE(dat.UpdateRecord());
    EXPECT_EQ(stored(2, "CostCenter"), FieldValue("Short"));
    EXPECT_EQ(stored(2, "Col_1"), FieldValue(Currency::fromWhole(7)));
}

TEST_F(DataControlTest, RowEventsCancelAndFollowTheWrite) {
    QStringList log;
    bool refuse = true;
    // Setting cancel stops both the write and the move that caused it, and the edit stays pending
    // for another try.
    dat.BeforeUpdate = [&](bool& cancel) {
        log << "before";
        cancel = refuse;
    };
    // The event reads the table and not the buffer, so "after 9" shows that the write was finished
    // before the event ran.
    dat.AfterUpdate = [&] { log << QStringLiteral("after %1").arg(stored(1, "Col_1").toText()); };
    dat.SetValue(kCol1, Currency::fromWhole(9));
    EXPECT_FALSE(dat.MoveTo(1));
    EXPECT_TRUE(dat.EditPending());
    refuse = false;
    EXPECT_TRUE(dat.MoveTo(1));
    // The first "before" belongs to the refused move, which has no "after".
    EXPECT_EQ(log, QStringList({"before", "before", "after 9"}));
}

TEST_F(DataControlTest, FindAndWriteFieldWorkOnTheCurrentRecord) {
    dat.SetValue(kCol1, Currency::fromWhole(11));
    EXPECT_TRUE(dat.FindLast("LineNum <= ?", {Currency::parse(u"2.5").value()}));
    EXPECT_EQ(dat.CurrentRow(), 1);
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(11))); // written on the move

    // A search without a match sets NoMatch and leaves the current record where it was.
    EXPECT_FALSE(dat.FindFirst("LineNum = ?", {Currency::fromWhole(9)}));
    EXPECT_TRUE(dat.NoMatch());
    EXPECT_EQ(dat.CurrentRow(), 1);

    // A field written at once leaves the other edits of the row pending.
    dat.SetValue(kCol1, Currency::fromWhole(22));
    dat.WriteField(kCostCenter, QStringLiteral("Direct"));
    EXPECT_EQ(stored(2, "CostCenter"), FieldValue("Direct"));
    EXPECT_EQ(stored(2, "Col_1"), FieldValue(Currency::fromWhole(200)));
    EXPECT_TRUE(dat.EditPending());
    EXPECT_EQ(dat.Value(1, kCostCenter), FieldValue("Direct"));
    // Cancelling drops the pending 22, so the value falls back to the stored 200. The name was
    // already written and is not undone.
    dat.CancelUpdate();
    EXPECT_EQ(dat.Value(1, kCol1), FieldValue(Currency::fromWhole(200)));
}

// Runs the model on top of the fixture's data control. The tester is declared after the model
// because it needs it constructed, and it listens before SetUp attaches the data, so the signals
// of that step are checked too. In Fatal mode a model that breaks Qt's rules ends the test run at
// once.
class GridModelTest : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        model.SetDataSource(&dat);
    }
    GridTableModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GridModelTest, ColumnsFollowTheQueryAndSurviveAReloadOfTheSameFields) {
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.Column(kCol1).dataField, "Col_1");
    model.RemoveColumn(kCostCenter);
    // With the cost center column removed, Col_1 has moved from index 2 to 1, so kCol1 no longer
    // addresses it.
    model.UpdateColumn(1, [](GridColumn& c) {
        c.numberFormat = "#,##0.00";
        c.caption = "Salaries\r1\r";
    });
    // A carriage return in a caption starts a new header line, and one at the end is dropped.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Salaries\n1");
    EXPECT_EQ(model.index(0, 1).data().toString(), "100.00");
    // The editor gets the plain number, so the pattern's decimals and separators do not come back
    // as typed text.
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole).toString(), "100");
    EXPECT_TRUE(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);

    // The query's fields are unchanged, so the removed column stays away and the number format
    // stays set.
    dat.Refresh();
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.Column(1).numberFormat, "#,##0.00");

    // A different list of fields discards the layout and builds the columns anew from the query.
    dat.SetRecordSource("SELECT LineNum, CostCenter FROM A");
    dat.Refresh();
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.Column(1).dataField, "CostCenter");
}

TEST_F(GridModelTest, TypedEntryRunsTheColumnEventsIntoTheRowBuffer) {
    QStringList log;
    // The handler may refuse the entry or put another value in its place. It runs before the value
    // is converted for the column, which is why "abc" arrives here as text in a number column.
    model.Events().BeforeColUpdate = [&](BeforeColUpdateArgs& a) {
        log << QStringLiteral("before %1 %2 %3")
                   .arg(a.col)
                   .arg(a.oldValue.toText(), a.newValue.toText());
        if (a.newValue.isText() && a.newValue.textValue() == "abc")
            a.cancel = true;
        else if (a.newValue.isNumber())
            a.newValue = Currency::fromWhole(std::lround(a.newValue.toDouble())); // rounded
    };
    model.Events().AfterColUpdate = [&](int col) { log << QStringLiteral("after %1").arg(col); };

    EXPECT_FALSE(model.setData(model.index(0, kCol1), "abc"));
    EXPECT_FALSE(dat.EditPending());
    EXPECT_EQ(model.index(0, kCol1).data().toString(), "100");

    EXPECT_TRUE(model.setData(model.index(0, kCol1), "1234.56"));
    // The buffer holds the value the handler left, 1234.56 rounded to 1235, and not the one typed.
    EXPECT_EQ(dat.Value(0, kCol1), FieldValue(Currency::fromWhole(1235)));
    EXPECT_TRUE(model.setData(model.index(0, kCol1), "1235")); // unchanged text: no events
    // Columns are logged by index. The refused entry has no "after", and the repeated 1235 left no
    // line at all.
    EXPECT_EQ(log, QStringList({"before 2 100 abc", "before 2 100 1234.56", "after 2"}));

    // An entry in another row moves there first, writing this one.
    EXPECT_TRUE(model.setData(model.index(2, kCostCenter), "Third"));
    EXPECT_EQ(dat.CurrentRow(), 2);
    EXPECT_EQ(stored(1, "Col_1"), FieldValue(Currency::fromWhole(1235)));
}

TEST_F(GridModelTest, EntriesThatCannotBeStoredAreRefused) {
    // A lock is kept in both places: the flags stop a view from opening an editor, and setData
    // refuses a caller that does not ask for the flags.
    model.UpdateColumn(kLineNum, [](GridColumn& c) { c.locked = true; });
    EXPECT_FALSE(model.flags(model.index(0, kLineNum)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, kLineNum), "9"));

    boxes.expect("Data type conversion error.");
    EXPECT_FALSE(model.setData(model.index(0, kCol2), "abc"));
    EXPECT_FALSE(dat.EditPending());
    // Nor does a Currency column take a number beyond Currency's range.
    boxes.expect("Data type conversion error.");
    EXPECT_FALSE(model.setData(model.index(0, kCol1), "1e300"));
    EXPECT_FALSE(dat.EditPending());
    EXPECT_EQ(model.index(0, kCol1).data().toString(), "100");

    // This refusal is silent: no box is scripted for it, unlike the two failed conversions above.
    model.SetAllowUpdate(false);
    EXPECT_FALSE(model.setData(model.index(0, kCostCenter), "x"));
}

// The model's signals to its views, one text each, and the rows it then shows.
class ModelSignals {
public:
    // Each signal becomes one text in the order sent, with first and last row both included:
    // "insert 1-1" is a single row.
    explicit ModelSignals(GridTableModel& model) : model_(model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { log << "reset"; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             log << QStringLiteral("insert %1-%2").arg(first).arg(last);
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             log << QStringLiteral("remove %1-%2").arg(first).arg(last);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             log << QStringLiteral("change %1-%2").arg(from.row()).arg(to.row());
                         });
        QObject::connect(&model, &QAbstractItemModel::headerDataChanged,
                         [this](Qt::Orientation orientation, int first, int last) {
                             log << QStringLiteral("%1 header %2-%3")
                                        .arg(orientation == Qt::Horizontal ? "column" : "row")
                                        .arg(first)
                                        .arg(last);
                         });
        QObject::connect(&model, &GridTableModel::columnLayoutChanged,
                         [this](int col) { log << QStringLiteral("layout %1").arg(col); });
    }
    QStringList Rows() const { return ModelTexts(model_); }
    // Empties the log as it hands it over, so the next comparison sees only signals sent since.
    QStringList Take() { return std::exchange(log, {}); }
    QStringList log;

private:
    GridTableModel& model_;
};

// A reload of the same fields tells the views only of the rows inserted, removed or changed
// (records matched by their rowid), and resets them only when the records kept change order.
TEST_F(GridModelTest, ReloadTellsTheViewsOnlyOfTheRowsThatDiffer) {
    model.RemoveColumn(kCol2);
    ModelSignals heard(model);
    const auto line = [](double value) { return FieldValue(Currency::fromDouble(value)); };
    // The steps build on each other: each one changes the records the step before it left, so
    // their order matters.
    struct Step {
        QString change;
        SqlParams params;
        QStringList told; // the current row's marks (row header 0) left out
        QStringList rows;
    };
    const QList<Step> steps{
        {"", {}, {}, {"1|Name 1|100", "2|Name 2|200", "3|Name 3|300"}},
        {"UPDATE A SET CostCenter = 'Two' WHERE LineNum = ?",
         {line(2)},
         {"change 1-1", "row header 1-1"},
         {"1|Name 1|100", "2|Two|200", "3|Name 3|300"}},
        {"INSERT INTO A (LineNum, CostCenter) VALUES (?, 'New'), (?, 'End')",
         {line(1.5), line(9)},
         {"insert 1-1", "insert 4-4"},
         {"1|Name 1|100", "1.50|New|", "2|Two|200", "3|Name 3|300", "9|End|"}},
        {"DELETE FROM A WHERE LineNum IN (?, ?, ?)",
         {line(1), line(2), line(3)},
         {"remove 2-3", "remove 0-0"},
         {"1.50|New|", "9|End|"}},
        {"UPDATE A SET LineNum = LineNum + ?", // renumbered in place
         {line(1)},
         {"change 0-0", "change 1-1", "row header 1-1"},
         {"2.50|New|", "10|End|"}},
        {"UPDATE A SET LineNum = ? - LineNum", {line(12)}, {"reset"}, {"2|End|", "9.50|New|"}},
        {"DELETE FROM A", {}, {"remove 0-1"}, {}},
    };
    for (const Step& step : steps) {
        // The first step changes nothing and expects silence from the reload.
        if (!step.change.isEmpty())
            db->Execute(step.change, step.params);
        dat.Refresh();
        QStringList shown = heard.Take();
        shown.removeAll(QStringLiteral("row header 0-0")); // the current row's mark
        EXPECT_EQ(shown, step.told) << qPrintable(step.change);
        EXPECT_EQ(heard.Rows(), step.rows) << qPrintable(step.change);
        EXPECT_EQ(model.columnCount(), 3) << "the layout survives";
    }
}

TEST_F(GridModelTest, ReloadKeepsTheCurrentRecordWhenAskedOtherwiseGoesToTheFirstRow) {
    ASSERT_TRUE(dat.MoveTo(1));
    db->Execute("INSERT INTO A (LineNum) VALUES (?)", {Currency::fromDouble(0.5)});
    dat.Refresh(DataControl::RefreshPlace::KeepCurrent);
    EXPECT_EQ(dat.CurrentRow(), 2);
    EXPECT_EQ(dat.Value(2, kLineNum), FieldValue(Currency::fromWhole(2)));
    db->Execute("DELETE FROM A WHERE LineNum = ?", {Currency::fromWhole(2)});
    dat.Refresh(DataControl::RefreshPlace::KeepCurrent); // the record is gone
    // With its record deleted, KeepCurrent has nothing to return to and falls back to the first
    // row.
    EXPECT_EQ(dat.CurrentRow(), 0);
    ASSERT_TRUE(dat.MoveTo(2));
    dat.Refresh();
    EXPECT_EQ(dat.CurrentRow(), 0);
}

// While a window lays its columns out again the views keep the layout they show, and at the
// end hear only of the columns that differ.
TEST_F(GridModelTest, ColumnLayoutTellsTheViewsOnlyWhatDiffersAtItsEnd) {
    // Lays the columns out from the start, as a window would, and returns whether the views had to
    // be reset. ReBind brings back the query's columns, so each run must remove the last one again
    // if it is to stay away.
    const auto layOut = [this](const QString& caption, bool removeLast) {
        const int shown = model.columnCount();
        model.BeginColumnLayout();
        model.ReBind();
        model.UpdateColumn(kCostCenter, [&](GridColumn& c) { c.caption = caption; });
        model.UpdateColumn(kCol1, [](GridColumn& c) { c.numberFormat = "#,##0"; });
        // The index counts in the layout being built. From the second run on, the views still show
        // three columns, in which kCol2 has no place.
        if (removeLast)
            model.RemoveColumn(kCol2);
        EXPECT_EQ(model.columnCount(), shown) << "the views' count meanwhile";
        return model.EndColumnLayout();
    };
    EXPECT_TRUE(layOut("Name", true)); // a column went: the views are reset
    ModelSignals heard(model);
    // The same layout built again compares equal at the end, so the rebinding in between stays
    // unheard.
    EXPECT_FALSE(layOut("Name", true));
    EXPECT_EQ(heard.Take(), QStringList());
    EXPECT_FALSE(layOut("Cost Center", true));
    // A new caption alone costs the views one header change and one layout signal for that column,
    // not a reset.
    EXPECT_EQ(heard.Take(), QStringList({"column header 1-1", "layout 1"}));
    EXPECT_EQ(model.headerData(kCostCenter, Qt::Horizontal).toString(), "Cost Center");
    EXPECT_EQ(model.index(0, kCol1).data().toString(), "100");
    EXPECT_TRUE(layOut("Cost Center", false));
    // Keeping the last column takes the count from three to four, which needs a reset. The layout
    // signal then carries -1 in place of a single column's index.
    EXPECT_EQ(heard.Take(), QStringList({"reset", "layout -1"}));
}

} // namespace
