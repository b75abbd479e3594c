/*
 * Creates the table of custom header lines when it is absent and judges a new line's length before
 * it is stored.
 */
#include "store/header_lines.h"

#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/message_log.h"
#include "store/core_tables.h"

void EnsureHeaderLinesTable() {
    if (!gDB->TableExists(QStringLiteral("HeaderLines")))
        BuildHeaderLinesTable();
}

bool AcceptHeaderLineText(const FieldValue& text) {
    // A text of exactly 60 characters passes, and so does an empty one.
    if (text.toText().size() <= kMaxHeaderLineLength)
        return true;
    Beep();
    ShowMessage(QStringLiteral("The maximum length of a custom header line is 60 characters"),
                vb::OKOnly);
    return false;
}
