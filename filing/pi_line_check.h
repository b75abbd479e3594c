#pragma once
// The PI file's gate, as the ECR records have theirs (ecr_record.h): no line of the print the
// build seals holds a control character. A page starts on a line of its own with a form feed
// and its orientation code, the print's own layout; any other control character came with a
// text stored by another tool: a line break would split a print line, a tab, a NUL or an
// escape reach the agency as a byte the print does not show.

#include "platform/engine_error.h"
#include "store/print_file.h"

#include <QString>

// A print that holds a control character: the PI file that holds it is not sealed.
class PiLineMisfit : public EngineError {
public:
    using EngineError::EngineError;
};

// The sentence of a print holding the control character: the worksheet, line and column of
// the first text of the report that holds it, or, when no worksheet's text does, the line of
// the PI file.
QString PiControlSentence(const PrintedControl& control);
