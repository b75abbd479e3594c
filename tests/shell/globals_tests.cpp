#include "shell/globals.h"

#include "tests/support/fixed_clock.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/test_responder.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// GoogleTest finds this by the type of the value, so it stays outside the unnamed namespace. The
// kind is printed because values of different kinds can have the same text, such as an Integer 3
// and a Text 3. The names are indexed by the kind's number: they must keep the order of the
// enumeration and cover it to its end.
void PrintTo(const FieldValue& value, std::ostream* os) {
    static const char* const kinds[] = {"Empty",    "Null", "Integer", "Long", "Double",
                                        "Currency", "Date", "Boolean", "Text"};
    *os << kinds[static_cast<int>(value.kind())] << "(" << value.toText().toStdString() << ")";
}

namespace {

// Null is not the same as FieldValue(), which is Empty: NumericValue gives no number for Null but
// 0 for Empty.
const FieldValue kNull = FieldValue::null();

// A date as a count of days from 30 December 1899, which is day 0, so 1 January 1900 is 2. A time
// of day is added by the caller as a fraction: 1:30 PM is 13.5 / 24.
double dateValue(int y, int m, int d) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}

struct ValueCase {
    FieldValue input;
    FieldValue expected;
};

TEST(NzNumber, ReadsTheLeadingNumberOfTheTextAsADouble) {
    // Blanks, tabs and line breaks are skipped even between digits, so " 1 2" reads as 12. Reading
    // stops at the first character that cannot go on: "1,5" gives 1 and "7E", an exponent without
    // digits, gives 7. A D marks an exponent as E does. "1E400" gives 0, which the result alone
    // does not tell from a real 0; LeadingNumberOverflows does.
    const ValueCase cases[] = {
        {kNull, FieldValue::integer(0)},
        {"12abc", 12.0},
        {" 1 2", 12.0},
        {"\t-1\n5", -15.0},
        {"&H1F", 31.0},
        {"&o17", 15.0},
        {"1,5", 1.0},
        {"$5", 0.0},
        {"", 0.0},
        {FieldValue(), 0.0},
        {"1.5e2x", 150.0},
        {"2D3", 2000.0},
        {"-.5", -0.5},
        {"7E", 7.0},
        {"1.2.3", 1.2},
        {"1E400", 0.0},
        {FieldValue(Currency::fromTicks(140100)), 14.01},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(NzNumber(c.input), c.expected) << c.input.toText().toStdString();
}

// An infinity stays one, where its text ("INF") would read as 0: a sum that overflowed is
// not a 0 to add on with.
TEST(NzNumber, KeepsAnInfinity) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NzNumber(FieldValue(infinity)).toDouble(), infinity);
    EXPECT_EQ(NzNumber(FieldValue(-infinity)).toDouble(), -infinity);
}

TEST(LeadingNumberOverflows, OnlyWhereTheNumberReadIsTooLargeForADouble) {
    const struct {
        const char* text;
        // True only when the number that NzNumber would read is too large. A number too small
        // (1e-400) does not count, nor does one behind other text ("abc9e999"), since nothing is
        // read there.
        bool overflows;
    } cases[] = {
        {"9e999", true},
        {"-1e400", true},
        {" 9 e 9 9 9 dollars", true},
        {"2D400", true},
        {"1e-400", false},
        {"1.7e308", false},
        {"-1.7976931348623157e308", false},
        {"1e", false},
        {"abc9e999", false},
        {"", false},
        {"Inf", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumberOverflows(QString::fromLatin1(c.text)), c.overflows) << c.text;
    // 300 hexadecimal digits are 1200 bits, beyond the largest double, which is just under 2 to
    // the power 1024.
    EXPECT_TRUE(LeadingNumberOverflows(QStringLiteral("&H") + QString(300, u'F')));
    EXPECT_FALSE(LeadingNumberOverflows(QStringLiteral("&HFF")));
}

// The default comes back as it was given, not turned into a number, so a caller can ask for "" in
// place of Null. It plays no part when the value is not Null: "3" still reads as 3.
TEST(NzNumber, NullGivesTheDefaultOfItsOwnKind) {
    EXPECT_EQ(NzNumber(kNull, ""), FieldValue(""));
    EXPECT_EQ(NzNumber(kNull, FieldValue::integer(7)), FieldValue::integer(7));
    EXPECT_EQ(NzNumber("3", ""), FieldValue(3.0));
}

TEST(NumericValue, AcceptsWholeNumbersWithUsGroupingOnly) {
    const struct {
        FieldValue input;
        // {} means the input is no number, which is different from 0. Unlike NzNumber, the whole
        // text must fit: "12abc" gives nothing. Commas after a digit are dropped without checking
        // groups of three, so "1,5." is 15, but ",5" is refused. Blanks around the number are
        // allowed and a tab is not. Empty counts as 0 while "" does not, and True is -1.
        std::optional<double> expected;
    } cases[] = {
        {"1,234.5", 1234.5},
        {"  -7  ", -7.0},
        {"+.5", 0.5},
        {"1e3", 1000.0},
        {"&HFF", 255.0},
        {FieldValue(), 0},
        {FieldValue(true), -1},
        {"", {}},
        {"12abc", {}},
        {"1.2.3", {}},
        {",5", {}},
        {"-", {}},
        {".", {}},
        {"&H", {}},
        {"\t5", {}},
        {"1,5.", 15.0},
        {kNull, {}},
        {FieldValue::date(45000), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumericValue(c.input), c.expected) << c.input.toText().toStdString();
}

TEST(NzText, TrimsSpacesOnlyAndNullGivesTheDefaultsText) {
    EXPECT_EQ(NzText("  x  "), "x");
    EXPECT_EQ(NzText("\tx\n "), "\tx\n");
    EXPECT_EQ(NzText(kNull), "");
    EXPECT_EQ(NzText(kNull, FieldValue(int32_t(0))), "0");
    EXPECT_EQ(NzText(FieldValue(true)), "True");
    // NullToDefault replaces Null and nothing else: other values pass through without becoming
    // text or numbers.
    EXPECT_EQ(NullToDefault(kNull, 5.0), FieldValue(5.0));
    EXPECT_EQ(NullToDefault("a", 5.0), FieldValue("a"));
}

// "abc" counts as zero because no number leads it, so a true result does not prove that a zero was
// entered. IsBlank goes by the text after blanks are trimmed: a tab is left standing and 0.0 has
// the text "0", so neither is blank.
TEST(IsZeroOrNullAndIsBlank, FollowTheNullSafeConversions) {
    for (const FieldValue& v : {kNull, FieldValue(), FieldValue(""), FieldValue("0.00"),
                                FieldValue("abc"), FieldValue(0.0)})
        EXPECT_TRUE(IsZeroOrNull(v)) << v.toText().toStdString();
    EXPECT_FALSE(IsZeroOrNull("0.01"));
    for (const FieldValue& v : {kNull, FieldValue(), FieldValue(""), FieldValue("   ")})
        EXPECT_TRUE(IsBlank(v));
    EXPECT_FALSE(IsBlank("\t"));
    EXPECT_FALSE(IsBlank(0.0));
}

// Null loses on either side, in MinVar too, so it never acts as the smallest value. On a tie the
// first operand is returned with its own kind: Integer 2 against Double 2 gives the Integer.
TEST(MaxVarMinVar, NullLosesAndTiesKeepTheFirstOperand) {
    EXPECT_EQ(MaxVar(kNull, int32_t(3)), FieldValue(int32_t(3)));
    EXPECT_EQ(MaxVar(int32_t(3), kNull), FieldValue(int32_t(3)));
    EXPECT_EQ(MaxVar(FieldValue::integer(2), 2.0), FieldValue::integer(2));
    EXPECT_EQ(MaxVar(2.0, 2.5), FieldValue(2.5));
    EXPECT_EQ(MinVar(2.0, 2.5), FieldValue(2.0));
    EXPECT_EQ(MinVar(kNull, "b"), FieldValue("b"));
    EXPECT_EQ(MaxVar("abc", "abd"), FieldValue("abd"));
    // Across kinds a number is below a text, and Empty counts as 0 against numbers.
    EXPECT_EQ(MaxVar(int32_t(5), "1"), FieldValue("1"));
    EXPECT_EQ(MinVar(FieldValue(), -1.0), FieldValue(-1.0));
    EXPECT_EQ(MaxVar(FieldValue(Currency::fromTicks(140100)), Currency::fromTicks(140200)),
              FieldValue(Currency::fromTicks(140200)));
}

// Negative places round to the left of the point: 1250 to -2 places is 12.5 hundreds, which gives
// 1300. Text is read whole with its commas, so "1,000.5" gives 1001. Text that is no number, Null
// and a date give Null instead of 0, while Empty counts as 0.
TEST(RoundTo, RoundsHalvesAwayFromZeroToTheNearestDouble) {
    const struct {
        FieldValue value;
        int16_t places;
        FieldValue expected;
    } cases[] = {
        {12.345, 2, 12.35}, // held as 12.34499999...; plain rounding gives 12.34
        {2.675, 2, 2.68},     {-1.5, 0, -2.0},
        {2.5, 0, 3.0},        {-2.5, 0, -3.0},
        {1.234, 2, 1.23},     {-1.26, 1, -1.3},
        {0.25, 1, 0.3},       {1250.0, -2, 1300.0},
        {"1.235", 2, 1.24},   {"1,000.5", 0, 1001.0},
        {int32_t(7), 2, 7.0}, {FieldValue(), 2, 0.0},
        {"abc", 2, kNull},    {"", 2, kNull},
        {kNull, 2, kNull},    {FieldValue::date(1.5), 0, kNull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTo(c.value, c.places), c.expected)
            << c.value.toText().toStdString() << " to " << c.places;
}

TEST(FitsDecimalPlaces, AllowsBinaryNoiseButNotAnExtraDecimal) {
    EXPECT_TRUE(FitsDecimalPlaces(1.23, 2));
    // 0.1 + 0.2 is held as 0.30000000000000004 and must still pass as one decimal.
    EXPECT_TRUE(FitsDecimalPlaces(0.1 + 0.2, 1));
    EXPECT_TRUE(FitsDecimalPlaces(5, 0));
    EXPECT_FALSE(FitsDecimalPlaces(1.234, 2));
    EXPECT_FALSE(FitsDecimalPlaces(0.5, 0));
}

// The text is trimmed before it is centered: "  x " in 3 gives " x ". "ab" in 5 leaves three
// blanks, two of them on the left. Text that is too long loses its end, and a negative width gives
// an empty text.
TEST(CenterText, ReturnsExactlyTheWidthWithTheOddBlankOnTheLeft) {
    const struct {
        const char* text;
        int16_t width;
        const char* expected;
    } cases[] = {
        {"ab", 5, "  ab "}, {"abcdef", 4, "abcd"}, {"", 0, ""},    {"  x ", 3, " x "},
        {"", 3, "   "},     {"ab", 4, " ab "},     {"ab", -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CenterText(c.text, c.width), FieldValue(c.expected)) << c.text << "/" << c.width;
}

// Digits after the letter are joined one by one with dashes, so "A21p1" becomes "A-2-1  Part-1".
// Two blanks stand before Part and Report, and the report number keeps both digits, as in "Report
// 00". A second capital letter names a part: "CA" is "C  Part-A".
TEST(GetWorksheetTitle, GivesThePrintedDesignationOfEveryItemCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"},
        {"A1", "A-1"},
        {"A2", "A-2"},
        {"A21p1", "A-2-1  Part-1"},
        {"A21p2", "A-2-1  Part-2"},
        {"Bp1", "B  Part-1"},
        {"Bp2", "B  Part-2"},
        {"B1", "B-1"},
        {"E", "E"},
        {"E1", "E-1"},
        {"F1", "F-1"},
        {"Sp1", "S  Part-1"},
        {"Sp2", "S  Part-2"},
        {"Sp3", "S  Part-3"},
        {"S1p1", "S-1  Part-1"},
        {"S1p2r00", "S-1  Part-2  Report 00"},
        {"S1p2r07", "S-1  Part-2  Report 07"},
        {"S2", "S-2"},
        {"S3p1", "S-3  Part-1"},
        {"S3p2", "S-3  Part-2"},
        {"S3p3", "S-3  Part-3"},
        {"X9", "X-9"},
        {"CA", "C  Part-A"},
        {"", ""},
    };
    ScriptedMessageBoxes boxes; // none expected
    for (const auto& [code, title] : cases)
        EXPECT_EQ(GetWorksheetTitle(code), title) << code;
}

TEST(GetWorksheetTitle, AnUnreadableCodeIsReportedAndGivesNothing) {
    ScriptedMessageBoxes boxes;
    boxes.expect("Unknown Worksheet name (Ax), please call KSI.");
    EXPECT_EQ(GetWorksheetTitle("Ax"), "");
    // Stops the test when no box came, since the lines below read the first one.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style, vb::Critical | vb::OKOnly);
    EXPECT_EQ(boxes.shown()[0].title, kProgramTitle);
}

// Differs from GetWorksheetTitle in the part: one blank before it and Roman numerals, so "A21p1"
// is "A-2-1 Part I" here and "A-2-1  Part-1" there.
TEST(WorksheetName, NamesTheWorksheetAsTheMenusDo) {
    const std::pair<const char*, const char*> cases[] = {
        {"A", "A"},           {"B1", "B-1"},         {"A21p1", "A-2-1 Part I"},
        {"Bp2", "B Part II"}, {"Sp3", "S Part III"}, {"S1p2r07", "S-1 Part II Report 07"},
        {"CA", "C Part A"},
    };
    ScriptedMessageBoxes boxes; // none expected
    for (const auto& [code, name] : cases)
        EXPECT_EQ(WorksheetName(code), name) << code;
}

TEST(ParseDateText, ReadsUsDatesWithAnOptionalTime) {
    // "4/22" has no year and takes 2024 from this clock.
    FixedClock clock(QDate(2024, 2, 29));
    // Two-digit years split between centuries: 24 is 2024 but 30 is 1930. Impossible dates are
    // refused, not carried over or read day first (2/30, 13/1), and so is an hour of 13 with PM.
    // Plain numbers such as "45000" are no dates, though they could be day counts.
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"4/22/2024", dateValue(2024, 4, 22)},
        {"04-22-2024", dateValue(2024, 4, 22)},
        {"2024-04-22", dateValue(2024, 4, 22)},
        {"4/22/24", dateValue(2024, 4, 22)},
        {"1/1/30", dateValue(1930, 1, 1)},
        {"Apr 22, 2024", dateValue(2024, 4, 22)},
        {"22-April-2024", dateValue(2024, 4, 22)},
        {"4/22", dateValue(2024, 4, 22)},
        {" 4/22/2024 1:30:00 PM ", dateValue(2024, 4, 22) + 13.5 / 24},
        {"4/22/2024 0:00", dateValue(2024, 4, 22)},
        {"2/30/2024", {}},
        {"13/1/2024", {}},
        {"4/22/2024 13:00 PM", {}},
        {"1.5", {}},
        {"45000", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDateText(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// A date typed without its year is kept with the year it was read in: the clock moving on
// neither moves it nor makes "2/29" no date.
TEST(WithYearOfEntry, GivesADateWithoutItsYearTheYearItReadsInNow) {
    // 2028 is a leap year, so "2/29" is a date when it is entered; in 2029, where the loop moves
    // the clock, it would not be.
    FixedClock clock(QDate(2028, 3, 1));
    // The year goes in right after the day, ahead of any time, and a leading blank is kept. Text
    // that already has a year or is no date comes back unchanged.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"12/31", "12/31/2028"},
        {"2/29", "2/29/2028"},
        {" 2/29 9:30 PM", " 2/29/2028 9:30 PM"},
        {"12/31/2024", "12/31/2024"},
        {"12-31", "12-31"}, // no date: as typed
        {"2/30", "2/30"},
        {"12/31x", "12/31x"},
        {"Dec 31, 2024", "Dec 31, 2024"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString kept = WithYearOfEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(kept, QString::fromLatin1(c.kept)) << c.typed;
        clock.set(QDateTime(QDate(2029, 3, 1), QTime(0, 0)));
        EXPECT_EQ(ParseDateText(kept), ParseDateText(QString::fromLatin1(c.kept))) << c.typed;
        // Back to the year of entry, or the next case would be given 2029.
        clock.set(QDateTime(QDate(2028, 3, 1), QTime(0, 0)));
    }
}

TEST(IsValidReportDate, AcceptsFrom1966ToTwoYearsAfterToday) {
    // Two calendar years after a leap day is 28 February.
    FixedClock clock(QDate(2024, 2, 29), QTime(15, 0));
    // The upper limit is the start of the day, whatever the clock's time: noon on 2/28/2026 is
    // refused although the clock stands at 15:00. The lower limit, 1/1/1966, is itself accepted. A
    // day count passes only as a Date value, not as a plain number.
    const struct {
        FieldValue value;
        bool expected;
    } cases[] = {
        {"12/31/1965", false},
        {"01/01/1966", true},
        {" 1966-01-01 ", true},
        {"2/28/2026", true},
        {"3/1/2026", false},
        {FieldValue::date(dateValue(2026, 2, 28)), true},
        {FieldValue::date(dateValue(2026, 2, 28) + 0.5), false},
        {"2/28/2026 12:00:00 PM", false},
        {FieldValue::date(dateValue(2024, 4, 22)), true},
        {"", false},
        {kNull, false},
        {"abc", false},
        {dateValue(2024, 4, 22), false}, // a plain number is no date text
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidReportDate(c.value), c.expected) << c.value.toText().toStdString();
}

// StripChar minds upper and lower case and changes nothing when given no character to strip.
// IsAlphanumeric is true for an empty text, so a caller that needs an entry must test for that
// itself, and accented letters do not count. IsValidZip goes by 5 or 9 digits and not by where the
// dash stands: "1234-5" passes, "12345-678" with 8 digits fails.
TEST(TextTests, StripCharIsAlphanumericAndIsValidZip) {
    EXPECT_EQ(StripChar("12-3456", "-"), "123456");
    EXPECT_EQ(StripChar("--", "-"), "");
    EXPECT_EQ(StripChar("a-b-c", "-"), "abc");
    EXPECT_EQ(StripChar("aAa", "a"), "A");
    EXPECT_EQ(StripChar("abc", ""), "abc");

    EXPECT_TRUE(IsAlphanumeric("AB12"));
    EXPECT_TRUE(IsAlphanumeric(""));
    EXPECT_FALSE(IsAlphanumeric("AB-12"));
    EXPECT_FALSE(IsAlphanumeric(QStringLiteral("\u00C9T\u00C9")));

    for (const char* zip : {"12345-6789", "12345", "123456789", "1234-5"})
        EXPECT_TRUE(IsValidZip(zip)) << zip;
    for (const char* zip : {"1234", "12345-678", "ABCDE", "", "1234567890"})
        EXPECT_FALSE(IsValidZip(zip)) << zip;
}

// Compared word for word with the returned message, including the two blanks between sentences. %1
// is the entry as typed and %2 the number of places allowed.
const QString kRounded = QStringLiteral(
    "You're attempting to enter invalid data ['%1'].  The cell you're attempting to input or "
    "modify only accepts %2 digits to the right of the decimal point.  Your entry or "
    "modification is being rounded.");
const QString kDiscarded = QStringLiteral(
    "You're attempting to enter invalid data ['%1'].  The cell you're attempting to input or "
    "modify only accepts numeric data.  Your entry or modification is being discarded.");

// The message is returned for the caller to show. An entry with too many decimals is replaced by
// its rounded number, and one that fits stays the text it was ("1,000"). An entry that is no
// number is left as it was, and the places come back as -1 to mark it. Blank text and Empty become
// 0 without a message, but Null is discarded.
TEST(CheckNumericEntry, RoundsDiscardsOrClearsTheEntry) {
    const struct {
        FieldValue entry;
        int16_t places;
        FieldValue value;
        int16_t placesAfter;
        QString message;
    } cases[] = {
        {"1.234", 2, 1.23, 2, kRounded.arg("1.234").arg(2)},
        {"1.235", 2, 1.24, 2, kRounded.arg("1.235").arg(2)},
        {"2.5", 0, 3.0, 0, kRounded.arg("2.5").arg(0)},
        {"1.5", 2, "1.5", 2, ""},
        {"1,000", 0, "1,000", 0, ""},
        {"x", 2, "x", -1, kDiscarded.arg("x")},
        {"12abc", 2, "12abc", -1, kDiscarded.arg("12abc")},
        {kNull, 2, kNull, -1, kDiscarded.arg("")},
        {"  ", 2, FieldValue::integer(0), 2, ""},
        {FieldValue(), 2, FieldValue::integer(0), 2, ""},
    };
    ScriptedMessageBoxes boxes; // the check shows nothing itself
    for (const auto& c : cases) {
        FieldValue value = c.entry;
        int16_t places = c.places;
        EXPECT_EQ(CheckNumericEntry(value, places), c.message) << c.entry.toText().toStdString();
        EXPECT_EQ(value, c.value) << c.entry.toText().toStdString();
        EXPECT_EQ(places, c.placesAfter) << c.entry.toText().toStdString();
    }
}

// A wrong sign is corrected and accepted, with a beep; only the change to negative also shows a
// message. Too many decimals are refused without a beep and the value stays. Places of 2.7 check
// as 2, so "1.255" fails, though the message still says 2.7. "" becomes 0, while " " is refused as
// not numeric.
TEST(CheckSignedEntry, ForcesTheSignAndChecksTheDecimals) {
    const struct {
        FieldValue entry;
        std::optional<double> sign;
        std::optional<double> places;
        bool ok;
        FieldValue value;
        int beeps;
        const char* message; // "" when none
    } cases[] = {
        {int32_t(5),
         -1,
         {},
         true,
         FieldValue(Currency::fromWhole(-5)),
         1,
         "This field must contain a negative amount. The value has been changed to negative"},
        {int32_t(-5), 1, {}, true, FieldValue(Currency::fromWhole(5)), 1, ""},
        {"-3.5", -1, {}, true, "-3.5", 0, ""},
        {1.234, {}, 2, false, 1.234, 0, "This field must contain 2 decimal places"},
        {"1.25", {}, 2.7, true, "1.25", 0, ""},
        {"1.255", {}, 2.7, false, "1.255", 0, "This field must contain 2.7 decimal places"},
        {"x", -1, 2, false, "x", 1, "This field may only contain numeric values"},
        {kNull, {}, {}, false, kNull, 1, "This field may only contain numeric values"},
        {"", -1, 2, true, FieldValue::integer(0), 0, ""},
        {" ", {}, {}, false, " ", 1, "This field may only contain numeric values"},
        {"1E20", {}, {}, false, "1E20", 1, "This field may only contain numeric values"},
    };
    for (const auto& c : cases) {
        const std::string label = c.entry.toText().toStdString();
        ScriptedMessageBoxes boxes;
        if (*c.message)
            boxes.expect(c.message);
        // Made anew for each case, so the count holds only that case's beeps.
        BeepCounter beeps;
        FieldValue value = c.entry;
        EXPECT_EQ(CheckSignedEntry(value, c.sign, c.places), c.ok) << label;
        EXPECT_EQ(value, c.value) << label;
        EXPECT_EQ(beeps.count(), c.beeps) << label;
        for (const MessageBoxRequest& box : boxes.shown())
            EXPECT_EQ(box.style, vb::OKOnly) << label;
    }
}

// The text has the form of the system's mount table: device, mount point, type and options, with a
// blank in a path written as \040, which must come back as a blank. The device mounted twice is
// listed once, at its first place.
TEST(RemovableMountPoints, ListsRemovableDevicesInMountOrder) {
    const QString mounts = QStringLiteral("sysfs /sys sysfs rw,nosuid 0 0\n"
                                          "/dev/sda1 / ext4 rw,relatime 0 0\n"
                                          "/dev/sdc1 /media/ann/USB\\040STICK vfat rw 0 0\n"
                                          "tmpfs /run tmpfs rw 0 0\n"
                                          "/dev/mmcblk0p1 /mnt/card exfat rw 0 0\n"
                                          "/dev/sdc1 /media/ann/USB\\040STICK vfat rw 0 0\n"
                                          "/dev/sdb1 /srv ext4 rw 0 0\n"
                                          "\n");
    QStringList asked;
    const auto removable = [&](const QString& device) {
        asked << device;
        return device == "/dev/sdc1" || device == "/dev/mmcblk0p1";
    };
    EXPECT_EQ(RemovableMountPoints(mounts, removable),
              QStringList({"/media/ann/USB STICK", "/mnt/card"}));
    // The test for removable devices is also asked about names that are no device paths, which is
    // why IsRemovableBlockDevice must answer false for "tmpfs".
    EXPECT_TRUE(asked.contains("sysfs"));
    EXPECT_TRUE(RemovableMountPoints(QString(), removable).isEmpty());
    EXPECT_FALSE(IsRemovableBlockDevice("tmpfs"));
    EXPECT_FALSE(IsRemovableBlockDevice("/dev/no-such-device"));
}

} // namespace
