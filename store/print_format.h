#pragma once
// Fixed-width fields of the print lines. Numbers are in US form whatever the locale.

#include "platform/field_value.h"

#include <QString>

// The value's text (trimmed, "" for Null) padded on the right or cut to exactly width.
QString AlignLeft(const FieldValue& value, int width);
// The value's text (trimmed) padded on the left to width; a longer text keeps its rightmost
// width characters.
QString AlignRight(const FieldValue& value, int width);
// An amount with two decimals right-aligned in width characters; a whole amount shows
// three blanks in place of ".00" so that its digits line up with amounts that have cents.
// Null or an empty text gives width blanks.
QString FormatAmountField(const FieldValue& value, int width);
// An amount in whole dollars ("#,##0", halves away from zero) right-aligned in width;
// Null gives width blanks.
QString FormatWholeAmount(const FieldValue& value, int width);
