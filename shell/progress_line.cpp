/*
 * Passes progress texts to the installed hooks and, separately, limits how often a line is
 * repainted. Show either paints at once or leaves the newest text in wanted_ for the single-shot
 * timer, which runs PaintWanted.
 */
#include "shell/progress_line.h"

#include <utility>

namespace {
ProgressLineHooks gHooks;
}

ProgressLineHooks SetProgressLineHooks(ProgressLineHooks hooks) {
    return std::exchange(gHooks, std::move(hooks));
}

void ShowProgress(const QString& text) {
    if (gHooks.show)
        gHooks.show(text);
}

void HideProgress() {
    if (gHooks.hide)
        gHooks.hide();
}

ProgressLinePainter::ProgressLinePainter(std::function<void(const QString& text)> paint,
                                         int frameMs)
    : paint_(std::move(paint)), frameMs_(frameMs) {
    frameEnd_.setSingleShot(true);
    QObject::connect(&frameEnd_, &QTimer::timeout, [this] { PaintWanted(); });
}

void ProgressLinePainter::Show(const QString& text) {
    wanted_ = text;
    if (visible_ && text == painted_) {
        frameEnd_.stop(); // a text waiting has been replaced by the one on the line
        return;
    }
    // With 16 ms frames, a text 5 ms after the last paint starts an 11 ms timer. Later texts only
    // replace wanted_ and don't restart it, so a steady stream still gets painted.
    const qint64 sincePaint = lastPaint_.isValid() ? lastPaint_.elapsed() : frameMs_;
    if (!visible_ || sincePaint >= frameMs_)
        PaintWanted();
    else if (!frameEnd_.isActive())
        frameEnd_.start(static_cast<int>(frameMs_ - sincePaint));
}

void ProgressLinePainter::Hide() {
    frameEnd_.stop();
    // painted_ keeps the old text, but with visible_ false the next Show paints even that same
    // text again.
    visible_ = false;
}

void ProgressLinePainter::PaintWanted() {
    frameEnd_.stop();
    if (visible_ && wanted_ == painted_)
        return;
    paint_(wanted_);
    painted_ = wanted_;
    visible_ = true;
    lastPaint_.start();
}
