#pragma once
// The fields worksheets S, S-2 and S-3 file their cells in (shell/form_fields.h).
void InstallFormFieldsFamilyS();
