// The lines a word-wrapped cell breaks its text into are the lines the style lays out: over
// every room from narrow to wide, no line the grid breaks is wrapped again by the style (which
// would show one line more than the row was sized for and push the last out of the cell),
// nor the last line a row shows, ended with an ellipsis.

#include "platform/grid/laid_out_measure.h"

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

constexpr QChar kSep(QChar::LineSeparator);

// The height the style gives a word-wrapped cell of `room` pixels of text holding `text`.
int StyleHeight(const QFont& font, int room, const QString& text) {
    QStyle* style = QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    QStyleOptionViewItem option;
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.rect = QRect(0, 0, room + 2 * margin, 20);
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.text = text;
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize()).height();
}

TEST(LaidOutMeasure, TheStyleLaysOutEachBrokenLineAsOneLine) {
    QFont italic = QApplication::font();
    italic.setItalic(true);
    const QList<std::pair<const char*, QFont>> fonts = {{"plain", QApplication::font()},
                                                        {"italic", italic}};
    QStringList described;
    for (int line = 0; line < 6; ++line)
        described << QStringLiteral("Line %1 of the description, words to fill the cell.")
                         .arg(line, 5, 10, QChar(u'0'));
    const QList<std::pair<const char*, QString>> texts = {
        {"description", described.join(u' ')},
        {"words ending in overhanging letters",
         "If staff of the clinic chief, half of it off; jeff's wolf elf turf proof lay awry."},
        {"numbers and signs", "1,234,567.89 (12.5%) -77 [A/B] 'quoted' \"twice\" f/j/y 11 17"},
    };
    for (const auto& [fontName, font] : fonts)
        for (const auto& [textName, text] : texts)
            for (int room = 40; room <= 400; ++room)
                for (int maxLines : {2, 1000}) { // the last line cut with an ellipsis, or none
                    const ShownLines shown =
                        BreakIntoLines(text, LaidOutMeasure(font, room), room, maxLines);
                    ASSERT_TRUE(maxLines == 2 || !shown.cut);
                    const QString sameCount =
                        QStringList(shown.text.count(kSep) + 1, QStringLiteral("x")).join(kSep);
                    ASSERT_EQ(StyleHeight(font, room, shown.text),
                              StyleHeight(font, room, sameCount))
                        << fontName << " font, " << textName << ", room " << room << ": "
                        << shown.text.toStdString();
                }
}

} // namespace
