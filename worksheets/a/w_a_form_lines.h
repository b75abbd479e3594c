#pragma once
// The forms of worksheets A, A-1, A-2 and A-2-1 beside their new tables (shell/form_lines.h):
// where their windows add lines, the lines the upgrade keeps, their total lines.

#include "shell/form_lines.h"

// A's "specify" groups 12, 69 and 79 take sub-lines .01 to .09.
FormLines FormLinesA();
// A-2's free lines 14 to 49.99, which its window adds and deletes.
FormLines FormLinesA2();

// Sets the forms of A, A-1, A-2, A-2-1 Part I and Part II.
void InstallFormLinesFamilyA();
