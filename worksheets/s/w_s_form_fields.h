#pragma once
// The fields worksheets S, S-2 and S-3 file their cells in, and the answers S-2's cells take
// (shell/form_fields.h).

#include <QStringList>

void InstallFormFieldsFamilyS();

// The answers of an S-2 question as its entry stores them: Yes, No, Y or N.
const QStringList& S2QuestionAnswers();
