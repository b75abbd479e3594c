// The data-bound grid with real keys on the xcb platform: a box that a cell check opens while
// the entry is written deactivates the window; the entry is still written when it closes.

#include "platform/grid/data_grid.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "tests/platform/grid_fixture.h"
#include "tests/support/window_test_helper.h"

#include <QVBoxLayout>
#include <QWidget>

using namespace wintest;

namespace {

class GridEntries : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        previous_ = SetMessageBoxHandler(ShowQtMessageBox);
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new DataGrid(&window_);
        layout->addWidget(grid_);
        grid_->SetDataSource(&dat);
        grid_->ReBind();
        // The check of the amount column warns of every entry, as a rounding check does.
        grid_->Events().BeforeColUpdate = [](BeforeColUpdateArgs& args) {
            MsgBox(QStringLiteral("Your entry is being rounded."), vb::Information | vb::OKOnly,
                   QStringLiteral("Entry Warning"));
            args.newValue = 42.0;
        };
        window_.resize(600, 300);
        ASSERT_TRUE(ShowAndActivate(&window_));
    }
    void TearDown() override {
        SetMessageBoxHandler(previous_);
        GridFixture::TearDown();
    }
    QWidget window_;
    DataGrid* grid_ = nullptr;
    MessageBoxHandler previous_;
};

TEST_F(GridEntries, ABoxOfTheCellCheckDoesNotLoseTheEditor) {
    const GridUnderTest target{
        grid_, [](const QString& line) { return line.toInt() - 1; },
        [this](const CellEntry& entry) { return stored(entry.row.toInt(), "Col_2").toText(); }};
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Tab}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ShowAndActivate(&window_));
        RunCellEntries(target, {{"2", kCol2, "41.7", key, {{"being rounded", "OK"}}, "42"}});
        db->Execute("UPDATE A SET Col_2 = NULL");
        dat.Refresh();
    }
}

} // namespace
