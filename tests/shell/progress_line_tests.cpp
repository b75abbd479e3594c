#include "shell/progress_line.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Lets the events run for a while, the painter's frame end among them.
void RunEventsFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A long frame, so that the texts shown one after another surely fall within one frame.
constexpr int kTestFrameMs = 300;

TEST(ProgressLinePainterTests, PaintsOncePerFrameAndOnlyChangedTextsTheNewestWinning) {
    QStringList painted;
    ProgressLinePainter painter([&painted](const QString& text) { painted << text; }, kTestFrameMs);
    painter.Show(QStringLiteral("level 0: A"));
    painter.Show(QStringLiteral("level 0: A"));
    painter.Show(QStringLiteral("level 9: A1"));
    painter.Show(QStringLiteral("level 13: B"));
    EXPECT_EQ(painted, QStringList({"level 0: A"})) << "the first text at once, then no more";
    RunEventsFor(kTestFrameMs + 100);
    EXPECT_EQ(painted, QStringList({"level 0: A", "level 13: B"}))
        << "at the frame's end the newest text, once";

    // A text that goes back to the one on the line before the frame ends paints nothing.
    painter.Show(QStringLiteral("level 18: E"));
    painter.Show(QStringLiteral("level 13: B"));
    RunEventsFor(kTestFrameMs + 100);
    EXPECT_EQ(painted.size(), 2);

    // Hidden, the line shows its next text at once; a text waiting at the hide is dropped.
    painter.Show(QStringLiteral("completed"));
    painter.Show(QStringLiteral("level 20: F1"));
    painter.Hide();
    RunEventsFor(kTestFrameMs + 100);
    EXPECT_EQ(painted.last(), "completed");
    painter.Show(QStringLiteral("Performing Edit Checks"));
    EXPECT_EQ(painted.last(), "Performing Edit Checks");
}

} // namespace
