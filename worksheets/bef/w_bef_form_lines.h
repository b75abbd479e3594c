#pragma once
// The forms of worksheets B, B-1, E, E-1 and F-1 beside their new tables
// (shell/form_lines.h): where their windows add lines, and F-1's total and older layout.

#include "shell/form_lines.h"

// B Part I and II and B-1: fixed lines only.
void InstallFormLinesFamilyB();
// E's other adjustments 14.01 to 14.99; E-1's four blocks; F-1's three blocks of whole and
// sub-lines before its total.
void InstallFormLinesFamilyEF();
