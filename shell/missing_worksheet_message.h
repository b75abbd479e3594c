#pragma once

#include <QString>

// "The report file has no table of Worksheet E. Rebuild it with "ReBuild A Worksheet" and
// calculate again.": what every command that needs a worksheet's missing table says, its
// window included.
QString MissingWorksheetMessage(const QString& item);
