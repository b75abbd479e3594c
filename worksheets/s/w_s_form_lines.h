#pragma once
// The forms of worksheets S, S-2 and S-3 beside their new tables (shell/form_lines.h).

#include "shell/form_lines.h"

// Fixed lines throughout; S-3 Part I has the visit sub-lines of each consolidated site.
void InstallFormLinesFamilyS();
