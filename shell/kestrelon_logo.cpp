/*
 * Paints a round logo at any pixel size, a shaded disc crossed by a wing under a letter, and
 * collects four sizes of it into an icon.
 */
#include "shell/kestrelon_logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap KestrelonLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The rim's pen straddles this edge, so at size 100 the disc spans 4 to 96 and the rim reaches
    // 2 to 98, inside the pixmap.
    const QRectF disc(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QLinearGradient shade(disc.topLeft(), disc.bottomRight());
    shade.setColorAt(0, QColor(0x2f, 0x6d, 0xb5));
    shade.setColorAt(1, QColor(0x12, 0x2f, 0x5c));
    painter.setPen(QPen(QColor(0xd9, 0xa4, 0x2b), size * 0.04));
    painter.setBrush(shade);
    painter.drawEllipse(disc);

    // A stylised kestrel's wing across the disc, under the maker's initial.
    QPainterPath wing;
    wing.moveTo(size * 0.18, size * 0.70);
    wing.quadTo(size * 0.50, size * 0.52, size * 0.84, size * 0.60);
    wing.quadTo(size * 0.52, size * 0.66, size * 0.18, size * 0.70);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd9, 0xa4, 0x2b));
    painter.drawPath(wing);

    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    // The floor of 6 pixels takes effect below size 11.
    font.setPixelSize(qMax(6, size * 11 / 20));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size * 0.02, size, size * 0.66), Qt::AlignCenter,
                     QStringLiteral("K"));
    return pixmap;
}

QIcon KestrelonIcon() {
    QIcon icon;
    // Each size is painted afresh rather than scaled from one picture.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(KestrelonLogo(size));
    return icon;
}
