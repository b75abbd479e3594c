#include "shell/message_log.h"

// Message-log sessions come with the session tables; until then every message is a box.
int ShowMessage(const QString& prompt, int style, const QString& title) {
    return MsgBox(prompt, style, title);
}
