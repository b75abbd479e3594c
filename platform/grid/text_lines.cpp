#include "platform/grid/text_lines.h"

#include <algorithm>
#include <vector>

namespace {

constexpr QChar kEllipsis(0x2026);
// Room the first measure of a line gives it; each next measure doubles it.
constexpr qsizetype kFirstProbe = 16;

bool EndsParagraph(QChar c) {
    return c == u'\n' || c == QChar::LineSeparator;
}

// Whether `at` lies between the two halves of a character outside the basic plane.
bool SplitsPair(const QString& text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() &&
           text.at(at - 1).isHighSurrogate();
}

// The part without the blanks at its end.
QString WithoutEndBlanks(QStringView part) {
    qsizetype size = part.size();
    while (size > 0 && part.at(size - 1).isSpace())
        --size;
    return part.left(size).toString();
}

qsizetype NextCharacter(const QString& text, qsizetype at) {
    return SplitsPair(text, at + 1) ? at + 2 : at + 1;
}

// The ends of the characters after `from` and before `to`, in order.
std::vector<qsizetype> CharacterEnds(const QString& text, qsizetype from, qsizetype to) {
    std::vector<qsizetype> ends;
    for (qsizetype at = NextCharacter(text, from); at < to; at = NextCharacter(text, at))
        ends.push_back(at);
    return ends;
}

// The last of `ends` for which `fits` holds, `otherwise` when none does; `fits` holds for a
// first part of them and not after.
qsizetype LastFitting(const std::vector<qsizetype>& ends, qsizetype otherwise,
                      const std::function<bool(qsizetype)>& fits) {
    qsizetype last = otherwise;
    for (size_t low = 0, high = ends.size(); low < high;) {
        const size_t middle = (low + high) / 2;
        if (fits(ends[middle])) {
            last = ends[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return last;
}

class LineBreaker {
public:
    LineBreaker(const QString& text, const TextMeasure& measure, qreal width)
        : text_(text), measure_(measure), width_(std::max<qreal>(width, 0)) {}

    // Where the line from `start` ends: the longest part of its paragraph that is no wider
    // than the room, ended after a blank where a whole word fits, else where the room ends (at
    // least one character a line). Its measures grow from a short part, doubling, until one
    // is too wide: they cover about twice the line, never the rest of the text.
    qsizetype LineEnd(qsizetype start) const {
        qsizetype scanned = start; // no paragraph ends in [start, scanned)
        const auto fits = [&](qsizetype at) {
            qsizetype last = at;
            while (last > start && text_.at(last - 1).isSpace())
                --last;
            return measure_(QStringView(text_).mid(start, last - start)) <= width_;
        };
        qsizetype fitting = start;
        qsizetype over = start;
        for (qsizetype room = kFirstProbe;; room *= 2) {
            const qsizetype limit = std::min({text_.size(), start + room, start + kLongestLine});
            while (scanned < limit && !EndsParagraph(text_.at(scanned)))
                ++scanned;
            const bool paragraphEnds = scanned < limit || scanned == text_.size();
            const qsizetype probe = SplitsPair(text_, scanned) ? scanned - 1 : scanned;
            if (probe == start)
                return start; // an empty paragraph
            if (!fits(probe)) {
                over = probe;
                break;
            }
            if (paragraphEnds || limit == start + kLongestLine)
                return probe;
            fitting = probe;
        }
        qsizetype longest = LastFitting(CharacterEnds(text_, fitting, over), fitting, fits);
        if (longest == start)
            longest = NextCharacter(text_, start);
        if (longest < over && text_.at(longest).isSpace())
            return longest + 1;
        for (qsizetype at = longest; at > start + 1; --at)
            if (text_.at(at - 1).isSpace())
                return at;
        return longest;
    }

    // The end of the longest first part of [start, end) that an ellipsis after it leaves in
    // the room (`start` when none does).
    qsizetype EndBeforeEllipsis(qsizetype start, qsizetype end) const {
        const auto fits = [&](qsizetype at) {
            return measure_(WithoutEndBlanks(QStringView(text_).mid(start, at - start)) +
                            kEllipsis) <= width_;
        };
        std::vector<qsizetype> ends = CharacterEnds(text_, start, end);
        ends.push_back(end);
        return LastFitting(ends, start, fits);
    }

private:
    const QString& text_;
    const TextMeasure& measure_;
    qreal width_;
};

} // namespace

ShownLines BreakIntoLines(const QString& text, const TextMeasure& measure, qreal width,
                          int maxLines) {
    const LineBreaker breaker(text, measure, width);
    ShownLines shown;
    qsizetype start = 0;
    for (int lines = 1;; ++lines) {
        const qsizetype to = breaker.LineEnd(start);
        const bool paragraphEnds = to < text.size() && EndsParagraph(text.at(to));
        const qsizetype next = paragraphEnds ? to + 1 : to;
        if (next < text.size() && lines >= std::max(1, maxLines)) {
            // The last line the row shows, with a sign that the text goes on.
            const qsizetype end = breaker.EndBeforeEllipsis(start, to);
            shown.text += WithoutEndBlanks(QStringView(text).mid(start, end - start)) + kEllipsis;
            shown.end = end;
            shown.cut = true;
            return shown;
        }
        shown.text += QStringView(text).mid(start, to - start);
        shown.end = next;
        if (next >= text.size()) {
            if (paragraphEnds)
                shown.text += text.at(to);
            return shown;
        }
        shown.text += paragraphEnds ? text.at(to) : QChar(QChar::LineSeparator);
        start = next;
    }
}

QString CutText(const QString& text, qsizetype maxCharacters) {
    if (text.size() <= maxCharacters)
        return text;
    const qsizetype at = SplitsPair(text, maxCharacters) ? maxCharacters - 1 : maxCharacters;
    return text.left(at) + kEllipsis;
}
