#pragma once
// The page orientation the print files are written in, kept apart from the page layout so
// that the printer's output reads it without the layout's routines.

extern int PageOrientation; // 1 portrait, 2 landscape
// The orientation code last written into the print file being written; 0 when none has
// been since the last file went to the printer.
extern int LastPageOrientation;
