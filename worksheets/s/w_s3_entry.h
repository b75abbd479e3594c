#pragma once
// The full-time equivalents typed into S-3 Part III, as they are stored.

#include "platform/currency.h"

#include <QString>
#include <optional>

// The typed number rounded to hundredths, an exact half to the even digit; the typed
// decimal itself is rounded, not its nearest double, so "2.675" gives 2.68. A blank entry
// is 0. Nothing when the text is no number or beyond the range of the column.
std::optional<Currency> S3p3EntryValue(const QString& typed);
