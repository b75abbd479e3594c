#pragma once
// Window and grid geometry is kept in twips (1/1440 inch), as the windows' layout rules are
// written; the screen is taken at 96 dots per inch, so one pixel is 15 twips.

#include <cmath>

constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest (halves away from zero).
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}
