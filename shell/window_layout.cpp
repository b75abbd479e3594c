#include "shell/window_layout.h"

#include "shell/globals.h"

#include <algorithm>
#include <cmath>

double gMaxFormWidth = 0;
double gMaxFormHeight = 0;

namespace {

constexpr double kBorderAllowance = 75;
constexpr double kEditTopOffset = 700;
constexpr double kViewTopOffset = 1100;
constexpr int kMinVisibleRows = 4;
constexpr double kMarginHeight = 250;
constexpr double kSplitGap = 42;
constexpr double kColumnSlack = 200;
constexpr double kFormMargins = 800;
constexpr double kButtonMargin = 240;

// Blanks only, as the headings are padded with them.
QString TrimBlanks(const QString& text) {
    return NzText(FieldValue(text));
}

// Integer division as the old \ operator did it: both sides rounded first, the quotient
// cut toward zero.
int IntegerDivide(double a, double b) {
    return RoundTwips(a) / RoundTwips(b);
}

// The blanks that centre a line of that width in a heading line of width lineWidth.
int CentringBlanks(double lineWidth, double textWidth, double space) {
    return std::max(0, IntegerDivide(RoundTwips(lineWidth - textWidth), space) - 1) / 2;
}

QString Padded(const QString& line, int blanks, bool rightAligned) {
    const QString pad(blanks, u' ');
    return rightAligned ? line + pad : pad + line;
}

// The longest head of the text narrower than the width, broken after its last blank, "-",
// "/" or ")" when it has one.
QString WrappedLine(const QString& text, double width, const TextWidthTwips& measure) {
    qsizetype k = text.size();
    while (k > 0 && measure(text.left(k)) >= width)
        --k;
    QString line = text.left(k);
    for (const QChar mark : {u' ', u'-', u'/', u')'}) {
        const qsizetype at = line.lastIndexOf(mark);
        if (at >= 0)
            return TrimBlanks(line.left(at + 1));
    }
    return line;
}

} // namespace

int RoundTwips(double twips) {
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(twips));
}

FormSize MaximizedFormSize(double outerWidth, double outerHeight, bool bordered) {
    const double allowance = bordered ? kBorderAllowance : 0;
    return {outerWidth - allowance, outerHeight - allowance};
}

bool IsEditFormName(const QString& windowName) {
    return windowName.contains(QLatin1String("edit"), Qt::CaseInsensitive);
}

VerticalPlace FitFormToGrid(const GridFit& fit) {
    const double fixedPart =
        std::max(kMarginHeight,
                 static_cast<double>(RoundTwips(fit.outerHeight - fit.gridHeight + kMarginHeight +
                                                fit.headLines * fit.rowHeight)));
    double top = std::max(0.0, fit.mainTop) + (fit.editWindow ? kEditTopOffset : kViewTopOffset);
    // A main window low on the screen would leave no room for the rows: the window then
    // opens higher, as far as its four rows need (or the whole usable height).
    const double leastHeight =
        std::min(kMinVisibleRows * fit.rowHeight + fixedPart, fit.maxFormHeight);
    top = std::max(0.0, std::min(top, fit.maxFormHeight - leastHeight));
    const int available = RoundTwips(fit.maxFormHeight - top);
    const double wanted = std::max(fit.rowsHeight, kMinVisibleRows * fit.rowHeight) + fixedPart;
    return {RoundTwips(top), RoundTwips(std::min(wanted, static_cast<double>(available)))};
}

double RequestedFormWidth(const QList<double>& visibleColumnWidths, int splitCount,
                          double maxFormWidth) {
    double width = kColumnSlack + kSplitGap * std::max(0, splitCount - 1);
    for (const double column : visibleColumnWidths)
        width += column;
    return std::min(width + kFormMargins, maxFormWidth);
}

double CenteredFormLeft(double maxFormWidth, double width) {
    return std::max(0.0, (maxFormWidth - width) / 2);
}

int MinimumFormWidth(FormKind kind, std::optional<double> previousWidth) {
    const double base = kind == FormKind::Edit ? kEditFormMinWidth : kViewFormMinWidth;
    return previousWidth ? RoundTwips(2 * *previousWidth + base) : static_cast<int>(base);
}

double WorksheetGridHeight(double innerHeight, double barHeight) {
    return innerHeight - barHeight - kGridBelowGap;
}

bool SnapToMinimumSize(const FormSizes& sizes, int minimumWidth, int minimumHeight,
                       FormSnap& snap) {
    if (sizes.minimized)
        snap.skip = true;
    else if (sizes.outerWidth < minimumWidth)
        snap.snapWidth = minimumWidth;
    else if (sizes.outerHeight < minimumHeight)
        snap.snapHeight = minimumHeight;
    else
        return false;
    return true;
}

FormLayout LayoutWorksheetForm(const FormSizes& sizes) {
    FormLayout layout;
    if (SnapToMinimumSize(sizes, MinimumFormWidth(sizes.kind, sizes.previousWidth), kMinFormHeight,
                          layout))
        return layout;
    layout.gridHeight = std::max(0.0, WorksheetGridHeight(sizes.innerHeight, sizes.barHeight));

    const int count = sizes.kind == FormKind::Edit ? 5 : 4;
    const double gaps = (count - 1) * kButtonGap;
    const int edge = sizes.previousWidth ? RoundTwips(*sizes.previousWidth) : 0;
    const int width = RoundTwips((sizes.innerWidth - 2 * kButtonMargin - 2 * edge - gaps) / count);
    int left = static_cast<int>(kButtonMargin);
    if (edge > 0) {
        layout.previousLeft = 0;
        layout.nextLeft = RoundTwips(sizes.innerWidth - sizes.nextWidth);
        left = RoundTwips(*sizes.previousWidth + kButtonMargin);
    }
    for (int k = 0; k < count; ++k)
        layout.middleButtons.append({(width + kButtonGap) * k + left, width});
    return layout;
}

QString BuildColumnCaption(const HeadingCell& heading, const TextWidthTwips& measure) {
    const double space = RoundTwips(measure(QStringLiteral("  ")) - measure(QStringLiteral(" ")));
    const double quarter = RoundTwips(space / 4);
    QString text = heading.text;
    text.replace(QChar(u'\0'), QChar(u' '));
    text = TrimBlanks(text);

    const double columnWidth = RoundTwips(std::floor(heading.columnWidth / quarter) * quarter);
    const double lineWidth = RoundTwips(columnWidth - 3.25 * space);

    QString caption;
    int lines = 0;
    QString rest = text;
    qsizetype offset = 0;
    while (!rest.isEmpty()) {
        const QString line =
            measure(rest) > lineWidth ? WrappedLine(rest, lineWidth, measure) : rest;
        caption +=
            Padded(line, CentringBlanks(lineWidth, measure(line), space), heading.rightAligned) +
            u'\r';
        ++lines;
        // The text resumes one character past the line's end, skipping the blank between
        // the words (the first line excepted, which starts the count).
        rest = TrimBlanks(text.mid(line.size() + offset));
        offset = text.size() - rest.size() + 1;
    }
    for (; lines < heading.headLines - 1; ++lines)
        caption.prepend(u'\r');
    caption += Padded(heading.number, CentringBlanks(lineWidth, measure(heading.number), space),
                      heading.rightAligned) +
               u'\r';
    return caption;
}
