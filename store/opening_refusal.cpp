#include "store/opening_refusal.h"

#include "shell/globals.h"

QString OpeningRefusalAdvice() {
    return QStringLiteral("Open a backup copy of the report, or undo the change made to the "
                          "file outside this program.");
}

OpeningRefusal RefuseOpening(const QString& what) {
    return OpeningRefusal(what + u' ' + OpeningRefusalAdvice());
}

QString WorksheetTableLabel(const QString& item) {
    return QStringLiteral("Worksheet %1 (table %2)").arg(GetWorksheetTitle(item), item);
}
