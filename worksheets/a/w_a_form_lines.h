#pragma once
// The forms of worksheets A, A-1, A-2 and A-2-1 beside their new tables (shell/form_lines.h):
// where their windows add lines, the lines the upgrade keeps, their total lines.

// Sets the forms of A, A-1, A-2, A-2-1 Part I and Part II.
void InstallFormLinesFamilyA();
