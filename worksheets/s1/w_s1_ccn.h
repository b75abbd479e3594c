#pragma once
// The CCN of a consolidated site typed into S-1 Part I: stored as "XX-XXXX", typed with or
// without the hyphen, in either case.

#include "platform/currency.h"

#include <QString>

// Normalises the entry and checks it; true when it is refused, after the box that says
// why. entry comes back without hyphens and in upper case after a form refusal, as
// "XX-XXXX" otherwise. line is the S-1 Part I line being edited, left out of the search
// for a CCN used twice (line 11's home office and the site lines).
bool CheckCCN(QString& entry, const Currency& line);

// A CCN as stored: "" stays "", six letters or digits (hyphens dropped, upper case) become
// "XX-XXXX", anything else is returned without hyphens in upper case.
QString NormalizedCCN(const QString& text);
