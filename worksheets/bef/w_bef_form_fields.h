#pragma once
// The fields worksheets B Part I and B-1 (B), and E, E-1 and F-1 (EF) file their amounts in
// (shell/form_fields.h).
void InstallFormFieldsFamilyB();
void InstallFormFieldsFamilyEF();
