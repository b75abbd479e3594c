/*
 * Lays a text out with word wrap and checks whether a second line was needed.
 */
#include "platform/grid/laid_out_measure.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

TextMeasure LaidOutMeasure(const QFont& font, int room) {
    return [font, room](QStringView part) -> qreal {
        QTextLayout layout(part.toString(), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(room);
        const bool oneLine = !layout.createLine().isValid();
        layout.endLayout();
        const qreal natural = first.naturalTextWidth();
        // If the text wraps, a first line of 80 pixels in a room of 100 would seem to fit, so 101
        // is returned.
        return oneLine ? natural : std::max<qreal>(natural, room + 1);
    };
}
