#pragma once
// The fields worksheets S and S-3 file their numbers in (shell/form_fields.h).
void InstallFormFieldsFamilyS();
