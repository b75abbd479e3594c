// The main window's progress line on a real display: during Calculate each worksheet's name
// reaches the X server while it is calculated, without the events being processed; the line
// is painted at most about once a screen frame; and showing or hiding it moves and repaints
// none of the window's other controls, in the welcome look as in the report look.

#include "app/frm_main.h"
#include "app/main_commands.h"
#include "app/main_window_hooks.h"
#include "app/program_wiring.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/qt/qt_handlers.h"
#include "shell/app_state.h"
#include "shell/progress_line.h"
#include "store/calc_driver.h"
#include "store/new_report.h"
#include "tests/app/main_window_on_display.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/x_steps.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Counts the paint events of the widgets it watches, and notes a move or resize of any.
class PaintWatch : public QObject {
public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            ++paints[watched->objectName()];
            break;
        case QEvent::Move:
        case QEvent::Resize:
            moved << watched->objectName();
            break;
        default:
            break;
        }
        return false;
    }
    QHash<QString, int> paints;
    QStringList moved;
};

// The share of ink (dark) pixels that differ between two images of the same size: near 0 for
// one text drawn twice (whatever the antialiasing), large for two different texts.
double InkDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1;
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inkA = qGray(a.pixel(x, y)) < 128;
            const bool inkB = qGray(b.pixel(x, y)) < 128;
            ink += inkA || inkB;
            differing += inkA != inkB;
        }
    return ink == 0 ? 1 : static_cast<double>(differing) / ink;
}

class ProgressLineOnDisplay : public MainWindowOnDisplay {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnDisplay::SetUp());
        ASSERT_TRUE(BuildNewReportFile(TestReportIdentity(folder_.filePath("ONE.CRF"))));
        LeaveS2Consistent();
        main_ = std::make_unique<frmMain>();
        InstallProgramCommands(*main_);
        previousBoxes_ = SetMessageBoxHandler(ShowQtMessageBox);
        main_->ShowWelcomeState();
        ASSERT_TRUE(ShowAndActivate(main_.get()));
    }

    // Every event the X server holds for the program, and what it posted, handled.
    static void LetEventsRun() { EXPECT_TRUE(WaitForXQueue()); }
    void ShowReportLook() {
        main_->ShowReportState();
        main_->lblHelp->show();
        main_->Form_Activate();
        QApplication::processEvents();
    }

    // The line as the X server holds it now, and as the line paints its text.
    QImage LineOnScreen() const {
        QLineEdit* line = main_->txtCalcMsg;
        const QRect inner = line->rect().adjusted(3, 3, -3, -3);
        const QPoint at = line->mapTo(main_.get(), inner.topLeft());
        return main_->screen()
            ->grabWindow(main_->winId(), at.x(), at.y(), inner.width(), inner.height())
            .toImage();
    }
    QImage LineAsPainted() const {
        QLineEdit* line = main_->txtCalcMsg;
        QPixmap painted(line->size());
        painted.fill(line->palette().window().color());
        line->render(&painted);
        return painted.copy(line->rect().adjusted(3, 3, -3, -3)).toImage();
    }

    // Shows and hides the line; no other control of the window may move or be repainted.
    void ExpectLineAloneChanges(const char* look) {
        LetEventsRun();
        PaintWatch watch;
        const QList<QWidget*> others = main_->centralWidget()->findChildren<QWidget*>();
        for (QWidget* widget : others)
            if (widget != main_->txtCalcMsg && widget->isVisible())
                watch.Watch(widget);
        ShowProgress(QStringLiteral(" Performing Edit Checks"));
        ASSERT_TRUE(WaitUntil([&] {
            return InkDifference(LineOnScreen(), LineAsPainted()) < 0.05;
        })) << look
            << ": the shown text never reached the screen";
        HideProgress();
        EXPECT_TRUE(main_->txtCalcMsg->isHidden());
        LetEventsRun();
        EXPECT_TRUE(watch.moved.isEmpty())
            << look << ": moved " << watch.moved.join(", ").toStdString();
        EXPECT_TRUE(watch.paints.isEmpty())
            << look << ": repainted " << QStringList(watch.paints.keys()).join(", ").toStdString();
    }
};

TEST_F(ProgressLineOnDisplay, ShowingAndHidingTheLineMovesAndRepaintsNothingElse) {
    ASSERT_TRUE(main_->fraWelcome->isVisible());
    ExpectLineAloneChanges("welcome look");
    ShowReportLook();
    ExpectLineAloneChanges("report look");
}

// A long run, each worksheet taking longer than a frame: the name of each is on the screen
// while it is calculated (the run processes events only between worksheets). A short run
// paints the line about once a frame, not once a worksheet.
TEST_F(ProgressLineOnDisplay, EachWorksheetNameReachesTheScreenOnALongRun) {
    ShowReportLook();
    QStringList seen;
    SetCalculationStepHook([&](const QString& item) {
        const QString text = main_->txtCalcMsg->text();
        EXPECT_TRUE(text.startsWith(u" Calculating level ") &&
                    text.endsWith(QStringLiteral(": ") + item))
            << "the line holds \"" << text.toStdString() << "\" while " << item.toStdString()
            << " is calculated";
        EXPECT_LT(InkDifference(LineOnScreen(), LineAsPainted()), 0.05)
            << item.toStdString() << ": the screen does not show \"" << text.toStdString() << '"';
        seen << item;
        QThread::msleep(ProgressLinePainter::kFrameMs + 4);
    });
    {
        BoxAnswerer none({});
        main_->RunCommand(QStringLiteral("mnuReportCalculate"));
        none.finish(QStringLiteral("Calculate"));
    }
    EXPECT_GT(seen.size(), 10) << "every worksheet of the report is calculated";
    EXPECT_TRUE(main_->txtCalcMsg->isHidden());

    SetCalculationStepHook({});
    PaintWatch watch;
    watch.Watch(main_->txtCalcMsg);
    QElapsedTimer run;
    run.start();
    {
        BoxAnswerer none({});
        main_->RunCommand(QStringLiteral("mnuReportCalculate"));
        none.finish(QStringLiteral("Calculate"));
    }
    const int frames = static_cast<int>(run.elapsed() / ProgressLinePainter::kFrameMs);
    const int paints = watch.paints.value(QStringLiteral("txtCalcMsg"));
    EXPECT_GE(paints, 1);
    EXPECT_LE(paints, frames + 3) << "in " << run.elapsed() << " ms, " << seen.size()
                                  << " worksheets";
}

} // namespace
