/*
 * Fills the shared table gStateCodes from a text file or the built-in list and answers which state
 * a code belongs to. LoadStateCodes writes rows from the front without gaps and clears the rest,
 * because LookupStateCode stops at the first row with an empty state. Until a load has run the
 * table is empty and every lookup returns 1.
 */
#include "shell/state_codes.h"

#include "platform/msgbox.h"
#include "shell/delimited_fields.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

std::array<StateCodeRow, kStateCodeRows> gStateCodes;

namespace {

// In force when "StateCodes.txt" is absent.
constexpr std::array<std::pair<const char*, const char*>, 54> kBuiltInStateCodes{{
    {"AL", "01"},
    {"AK", "02"},
    {"AZ", "03"},
    {"AR", "04,89"},
    {"CA", "05,55,75,92,A0,A1,B2,B4"},
    {"CO", "06,91"},
    {"CT", "07,81"},
    {"DE", "08"},
    {"DC", "09"},
    {"FL", "10,68,69,A2"},
    {"GA", "11,85"},
    {"HI", "12"},
    {"ID", "13"},
    {"IL", "14,78"},
    {"IN", "15"},
    {"IA", "16,76"},
    {"KS", "17,70"},
    {"KY", "18"},
    {"LA", "19,71,95,A3"},
    {"ME", "20"},
    {"MD", "21,80"},
    {"MA", "22,82"},
    {"MI", "23,A4"},
    {"MN", "24,77"},
    {"MS", "25,A5"},
    {"MP", "66"},
    {"MO", "26,79"},
    {"MT", "27"},
    {"NE", "28"},
    {"NV", "29"},
    {"NH", "30"},
    {"NJ", "31,83"},
    {"NM", "32,96"},
    {"NY", "33"},
    {"NC", "34,86"},
    {"ND", "35"},
    {"OH", "36,72,A6"},
    {"OK", "37,90"},
    {"OR", "38,93"},
    {"PA", "39,73,A7"},
    {"PR", "40,84"},
    {"RI", "41"},
    {"SC", "42,87"},
    {"SD", "43"},
    {"TN", "44,88,A8"},
    {"TX", "45,67,74,97,A9"},
    {"UT", "46"},
    {"VT", "47"},
    {"VI", "48"},
    {"VA", "49"},
    {"WA", "50,94"},
    {"WV", "51"},
    {"WI", "52"},
    {"WY", "53"},
}};

int FillFromBuiltInList() {
    int n = 0;
    for (const auto& [state, codes] : kBuiltInStateCodes)
        gStateCodes[n++] = {QString::fromLatin1(state), QString::fromLatin1(codes)};
    return n;
}

// Returns the number of rows written, from which the caller starts clearing.
int FillFromFile(QFile& file) {
    QTextStream in(&file);
    QString line;
    int n = 0;
    while (in.readLineInto(&line)) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = SplitDelimitedLine(line);
        const QString state = fields.value(0);
        // A blank line is skipped above, but a record whose first field is empty ends the reading.
        if (state.isEmpty())
            break;
        if (state.size() != 2)
            continue;
        // Checked before the write and only for a usable record: the sixtieth one brings the
        // message, and the last row stays empty as the end mark.
        if (n == kMaxStateCodeFileRows) {
            MsgBox(QStringLiteral("Number of states excedes limit, please contact KSI."),
                   vb::OKOnly);
            break;
        }
        gStateCodes[n++] = {state, fields.value(1)};
    }
    return n;
}

// A whole code of the list: the same as a plain search of the text for any real code, but
// a code holding a comma cannot match across two neighbours.
bool ListHasCode(const QString& codes, const QString& code) {
    // Comparing whole entries matters for input such as "5,", which occurs in the text "05,55" but
    // is no code there.
    const QStringList listed = codes.split(u',');
    return std::any_of(listed.begin(), listed.end(),
                       [&code](const QString& c) { return c.trimmed() == code; });
}

} // namespace

void LoadStateCodes(const QString& programFolder) {
    QFile file(programFolder + u'/' + kStateCodesFileName);
    int filled = 0;
    // The built-in list stands in only when the file cannot be opened; a file that opens but holds
    // no usable record leaves the table empty.
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        filled = FillFromFile(file);
    else
        filled = FillFromBuiltInList();
    // Rows left from an earlier, longer load would otherwise keep codes the file dropped.
    for (int row = filled; row < kStateCodeRows; ++row)
        gStateCodes[row] = {};
}

int16_t LookupStateCode(QString& state, const QString& code) {
    if (code.size() != 2)
        return 1;
    // The first row listing the code decides. With the built-in list, "CA" and "55" return 2,
    // while "CA" and "45" return 0 and change state to "TX".
    for (const StateCodeRow& row : gStateCodes) {
        if (row.state.isEmpty())
            return 1;
        if (!ListHasCode(row.codes, code))
            continue;
        // Case counts here: "ca" with "05" returns 0 and state becomes "CA".
        if (row.state == state)
            return 2;
        state = row.state;
        return 0;
    }
    return 1;
}
