#pragma once
// Globals: the shared conversions, comparisons and cell-entry checks every module uses on
// database fields and grid cells that may be Null, empty, or text where a number is
// expected. The routines hold no state. Numbers and dates are read and written in US form
// ("." decimal point, "," digit grouping, m/d/yyyy) whatever the machine's locale, because
// stored report files and the ECR must read the same on every machine.

#include "platform/field_value.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

// ---- Reading numbers and dates from text -------------------------------------------------

// Reads a number from the start of a text as the old Val did: blanks, tabs and line feeds
// are skipped wherever they occur, "&H"/"&O" read hexadecimal/octal integers, otherwise a
// sign, digits, one '.', and an exponent ("E" or "D") are read up to the first other
// character. Nothing readable (or a number too large for a double) gives 0.
double ReadLeadingNumber(QStringView text);
// Whether the number a text starts with, read as ReadLeadingNumber reads it, is too large
// for a double ("9e999", "-1e400"), which ReadLeadingNumber reads as 0.
bool LeadingNumberOverflows(QStringView text);

// The number a value stands for when it is numeric: numbers and booleans (True is -1),
// Empty (0), and a text that, less leading and trailing blanks, is one whole number
// (sign, digits with "," grouping, one '.', exponent, or the "&H"/"&O" forms).
// Null, dates, "" and other texts are not numeric.
std::optional<double> NumericValue(const FieldValue& value);
inline bool IsNumeric(const FieldValue& value) {
    return NumericValue(value).has_value();
}

// Reads a date (and an optional time of day) from a text: m/d/yyyy, m-d-yy, m/d (this
// year), yyyy-m-d, "Apr 22, 2024", "22-Apr-2024", with "h:mm[:ss] [AM|PM]" after it.
// Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999. Returns the date value.
std::optional<double> ParseDateText(QStringView text);

// A date entry as it reads now, kept so: a date typed without its year ("12/31", "2/29 9:30")
// gets the year it is read in ("12/31/2026", "2/29/2028 9:30"), so that it does not mean
// another day once the clock has moved on; any other text stays as it is.
QString WithYearOfEntry(const QString& text);

// A date value read as a date: a date itself, a number as the days it counts, a text
// through ParseDateText. Null, Empty and other texts give nothing.
std::optional<double> DateOfValue(const FieldValue& value);

// ---- Null-safe conversions ------------------------------------------------------------------

// Not Null: the leading number of the value's text, as a double. Null: the integer 0.
FieldValue NzNumber(const FieldValue& value);
// As above, but Null gives the default, unchanged and of its own kind.
FieldValue NzNumber(const FieldValue& value, const FieldValue& defaultValue);

// Not Null: the value's text less leading and trailing spaces. Null: "" or the default's text.
QString NzText(const FieldValue& value);
QString NzText(const FieldValue& value, const FieldValue& defaultValue);

FieldValue NullToDefault(const FieldValue& value, const FieldValue& defaultValue);

// True when NzNumber of the value is 0 (Null, Empty, "", "0.00", "abc").
bool IsZeroOrNull(const FieldValue& value);
// True when NzText of the value is "" (Null, Empty, all-space texts).
bool IsBlank(const FieldValue& value);

// Compares two values as the old Variant comparison did: numbers, booleans, dates and
// Empty numerically; texts by character code; a number is less than a text; Empty against
// a text counts as "". Nothing when either is Null. Result <0, 0 or >0.
std::optional<int> CompareValues(const FieldValue& a, const FieldValue& b);

// b when a is Null and b is not, or when b > a (b < a for MinVar); otherwise a.
FieldValue MaxVar(const FieldValue& a, const FieldValue& b);
FieldValue MinVar(const FieldValue& a, const FieldValue& b);

// ---- Rounding and layout ---------------------------------------------------------------------

// The one rounding rule: a double rounded to the places with halves away from zero, where
// anything within a millionth of a half counts as a half (so 12.345, held as
// 12.3449999..., gives 12.35). Null when the value is not numeric.
FieldValue RoundTo(const FieldValue& value, int16_t places);
double RoundToDouble(double value, int16_t places);

// False when the amount has more decimals than the places allow (beyond a ten-thousandth
// of the last place).
bool FitsDecimalPlaces(double amount, int16_t places);

// The text trimmed and cut to the width, centred in exactly width characters; an odd
// spare blank goes on the left.
FieldValue CenterText(const QString& text, int16_t width);

// The printed designation of a worksheet from its item code: "A21p1" gives
// "A-2-1  Part-1", "S1p2r07" gives "S-1  Part-2  Report 07". A code it cannot read is
// reported to the user and gives "".
QString GetWorksheetTitle(const QString& itemCode);
// The worksheet as the Edit and View menus name it: "A21p1" gives "A-2-1 Part I",
// "S1p2r07" gives "S-1 Part II Report 07". The printed designation, its parts numbered as
// on the form.
QString WorksheetName(const QString& itemCode);

// The cost-center name of worksheet A's line: its CostCenter, "" when that is Null, or
// "< Invalid Cost Center >" when A has no such line (a value that is not a number names
// none). Callers rely on the leading "<" of the last.
QString GetCostCenterName(const FieldValue& line);

// ---- Small text tests ------------------------------------------------------------------------

// The text with every occurrence of the character removed (case-sensitive).
QString StripChar(const QString& text, const QString& character);
// Every character is an ASCII letter or digit ("" counts).
bool IsAlphanumeric(const QString& text);
// Numeric and 5 or 9 characters long once every "-" is removed.
bool IsValidZip(const QString& zip);
// The trimmed text reads as a date from 1966-01-01 to today plus two years (that day's
// midnight included, any later moment not), by the program's clock.
bool IsValidReportDate(const FieldValue& value);

// ---- Cell-entry checks -------------------------------------------------------------------------

// Checks a typed numeric cell. A blank entry becomes the integer 0. An entry with too many
// decimals is rounded and the warning text returned; a non-numeric entry returns the error
// text and sets places to -1 (the caller then cancels the update). Shows nothing itself.
QString CheckNumericEntry(FieldValue& value, int16_t& places);

// Checks an amount cell: "" becomes 0; a positive amount where the sign asks for a
// negative one is negated with a message, a negative one where a positive one is asked
// is negated silently; too many decimals for the places (when given) and non-numeric
// entries are reported and give false. Beeps and messages go through Beep and ShowMessage.
bool CheckSignedEntry(FieldValue& value, std::optional<double> sign = std::nullopt,
                      std::optional<double> places = std::nullopt);

// ---- The machine -------------------------------------------------------------------------------

// The mount points of removable media, in mount order: every mounted block device whose
// disk reports /sys/block/<disk>/removable as 1. This is where the ECR and PI files are
// copied for submission.
QStringList GetRemovableDrives();

// For tests: the list GetRemovableDrives gives in place of the machine's media (empty
// function: the machine's again). Returns the previous one.
using RemovableDrivesSource = std::function<QStringList()>;
RemovableDrivesSource SetRemovableDrivesForTest(RemovableDrivesSource source);

// The parsing behind GetRemovableDrives: the mount points (octal escapes decoded) of the
// lines of a /proc/mounts text whose device the check calls removable; each mount point once.
QStringList RemovableMountPoints(const QString& mountsText,
                                 const std::function<bool(const QString& device)>& isRemovable);

// True when the block device (a /dev path, links followed; a partition counts as its disk)
// is marked removable by the kernel.
bool IsRemovableBlockDevice(const QString& device);
