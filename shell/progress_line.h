#pragma once
// The main window's progress line txtCalcMsg, where long actions say what they are doing.
// The engine links no widgets: the main window installs the hooks at start-up. Without
// them nothing is shown.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>

struct ProgressLineHooks {
    std::function<void(const QString& text)> show; // make the line visible with this text
    std::function<void()> hide;
};
// Installs the hooks; returns the previous ones.
ProgressLineHooks SetProgressLineHooks(ProgressLineHooks hooks);

void ShowProgress(const QString& text);
void HideProgress();

// Paints the texts shown on a progress line at most once per screen frame, and only when the
// text changes: a calculation names each of its fifty worksheets within a few milliseconds,
// and painting the line (and the window around it) each time costs more than the work. A
// text that comes within a frame of the last one painted is painted at the frame's end, when
// the events are next processed, unless a newer one has replaced it. The first text after the
// line was hidden is painted at once.
class ProgressLinePainter {
public:
    static constexpr int kFrameMs = 16; // a frame of a 60 Hz screen

    explicit ProgressLinePainter(std::function<void(const QString& text)> paint,
                                 int frameMs = kFrameMs);
    void Show(const QString& text);
    // The line is hidden: a text still waiting is dropped.
    void Hide();

private:
    void PaintWanted();

    std::function<void(const QString& text)> paint_;
    int frameMs_;
    QString wanted_;
    QString painted_;
    bool visible_ = false;
    QElapsedTimer lastPaint_;
    QTimer frameEnd_;
};
