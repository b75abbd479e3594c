#pragma once
// The fields worksheets A, A-1, A-2 and A-2-1 file their amounts and texts in
// (shell/form_fields.h).
void InstallFormFieldsFamilyA();
