#pragma once
// Geometry of the certification and copy windows, in twips, as plain functions of numbers.
// The windows read their sizes, call these and apply the results (shell/window_layout.h
// holds the worksheet windows' geometry).

#include "shell/window_layout.h"

#include <optional>

// The certification window's design: margin and gap, control heights, the inner size it
// opens with and its minimum outer size.
constexpr int kCertMargin = 119;
constexpr int kCertButtonHeight = 483;
constexpr int kCertSignHeight = 721;
constexpr int kCertCaptionHeight = 252;
constexpr int kCertBoxHeight = 324;
constexpr int kCertInnerWidth = 7545;
constexpr int kCertInnerHeight = 7290;
constexpr int kCertMinWidth = 7620;
constexpr int kCertMinHeight = 6000;
constexpr int kCertAcceptNoteLeft = 2737;
constexpr int kCertManuallyNoteLeft = 2856;

// The snap (at the minimum outer size above), or else the controls' places.
struct CertificationLayout : FormSnap {
    int statementWidth = 0; // the statement and the signing text
    int statementHeight = 0;
    int boxWidth = 0;
    int boxLefts[3] = {}; // first name, last name, title; their captions alike
    int boxTop = 0;
    int captionTop = 0;
    int signTop = 0;
    int signHeight = 0;
    int acceptTop = 0;
    int manuallyTop = 0;
    int cancelTop = 0;
    int acceptNoteWidth = 0;
    int manuallyNoteWidth = 0;
};
// The statement takes the height the stack of boxes, captions, signing text and buttons
// leaves free; the boxes share the width in three. The signing text is signHeight tall
// (its lines in the font used), at least its design height.
CertificationLayout LayoutCertificationForm(const FormSizes& sizes,
                                            int signHeight = kCertSignHeight);

// The copy window: widened on loading, and never smaller than its minimum.
constexpr int kCopyLoadWidth = 7560;
constexpr int kCopyMinWidth = 2000;
constexpr int kCopyMinHeight = 3000;

struct OuterSizeSnap {
    std::optional<int> width;
    std::optional<int> height;
};
// The outer width and height a resize of the copy window raises to its minimum; none when
// minimised or large enough.
OuterSizeSnap CopyFormSizeSnap(const FormSizes& sizes);
