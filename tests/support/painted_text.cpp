#include "tests/support/painted_text.h"

#include "platform/grid/data_grid.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QWidget>

namespace wintest {

namespace {

// A paint engine that draws nothing and notes every text item it is given.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QTransform toDevice = painter()->deviceTransform();
        const QRectF logical(baseline.x(), baseline.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        PaintedRun run{item.text(), toDevice.mapRect(logical), std::nullopt};
        if (painter()->hasClipping())
            run.clip = toDevice.mapRect(painter()->clipBoundingRect());
        runs.append(run);
    }
    Type type() const override { return QPaintEngine::User; }

    QList<PaintedRun> runs;
};

// A device of the widget's size and resolution, so that text is laid out as on the screen.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget* widget) : widget_(widget) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QList<PaintedRun> runs() const { return engine_.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget_->width();
        case PdmHeight:
            return widget_->height();
        case PdmWidthMM:
            return widget_->widthMM();
        case PdmHeightMM:
            return widget_->heightMM();
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return widget_->logicalDpiX();
        case PdmDpiY:
            return widget_->logicalDpiY();
        case PdmPhysicalDpiX:
            return widget_->physicalDpiX();
        case PdmPhysicalDpiY:
            return widget_->physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget* widget_;
    mutable TextRecorder engine_;
};

QString WithoutBlanks(QString text) {
    text.remove(QChar(u' '));
    text.remove(QChar(u'\n'));
    text.remove(QChar(u'\t'));
    text.remove(QChar(0x2028)); // the line separator a layout puts for a line end
    text.remove(QChar(0x200B)); // a break the grid allows within a word, painted as nothing
    return text;
}

// Whether the inner rectangle lies within the outer one, to within the rounding of a pixel.
// (QRectF::contains takes a run of no width, such as a break, for outside anything.)
bool Within(const QRectF& inner, const QRectF& outer) {
    constexpr qreal kRounding = 0.5;
    return inner.left() >= outer.left() - kRounding && inner.right() <= outer.right() + kRounding &&
           inner.top() >= outer.top() - kRounding && inner.bottom() <= outer.bottom() + kRounding;
}

} // namespace

QList<PaintedRun> PaintedRuns(QWidget* widget, const QRect& region) {
    RecordingDevice device(widget);
    // The region is painted with its top left corner at the device's origin: the runs are
    // moved back to where the widget paints them.
    widget->render(&device, QPoint(), QRegion(region), QWidget::RenderFlags());
    QList<PaintedRun> runs = device.runs();
    for (PaintedRun& run : runs) {
        run.rect.translate(region.topLeft());
        if (run.clip)
            run.clip->translate(region.topLeft());
    }
    return runs;
}

bool ShowsWholeText(DataGrid* grid, const QModelIndex& index, QString* why) {
    grid->scrollTo(index);
    QCoreApplication::processEvents();
    const QRect cell = grid->visualRect(index);
    const QList<PaintedRun> runs = PaintedRuns(grid->viewport(), cell);
    QString painted;
    bool inside = true;
    for (const PaintedRun& run : runs) {
        painted += run.text;
        if (!Within(run.rect, cell) || (run.clip && !Within(run.rect, *run.clip)))
            inside = false;
    }
    const bool whole = inside && WithoutBlanks(painted) == WithoutBlanks(index.data().toString());
    if (!whole && why) {
        QStringList parts;
        for (const PaintedRun& run : runs)
            parts << QStringLiteral("\"%1\" at %2,%3 %4x%5%6")
                         .arg(run.text)
                         .arg(run.rect.x())
                         .arg(run.rect.y())
                         .arg(run.rect.width())
                         .arg(run.rect.height())
                         .arg(run.clip ? QStringLiteral(" clipped to %1,%2 %3x%4")
                                             .arg(run.clip->x())
                                             .arg(run.clip->y())
                                             .arg(run.clip->width())
                                             .arg(run.clip->height())
                                       : QString());
        *why = QStringLiteral("cell %1,%2 %3x%4 painted %5%6")
                   .arg(cell.x())
                   .arg(cell.y())
                   .arg(cell.width())
                   .arg(cell.height())
                   .arg(parts.isEmpty() ? QStringLiteral("nothing") : parts.join(u", "))
                   .arg(inside ? QStringLiteral(", which reads another text")
                               : QStringLiteral(", not all within the cell and its clip"));
    }
    return whole;
}

} // namespace wintest
