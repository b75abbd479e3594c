/*
 * Decides which pick list an S-1 cell offers and what a chosen item stores. PickListS1p1 or
 * PickListS1p2 finds the list from line and column, PickListItems gives its texts for the window,
 * and PickListValue cuts the value out of the chosen text, so item texts and cutting rules must
 * change together. Counties take another path: CountyItems reads them from gCBSA by state,
 * FindCountyRecord finds the record again by state and name, and RuralUrbanOf turns its flag into
 * a word.
 */
#include "worksheets/s1/w_s1_lists.h"

#include "platform/msgbox.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

bool Among(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// PickListValue keeps the first two characters, so each item must begin with its state code; what
// follows the code is for display, which is why "NE Nebraska" works without a hyphen.
QStringList StateItems() {
    return {"AL - Alabama",        "AK - Alaska",       "AZ - Arizona",      "AR - Arkansas",
            "CA - California",     "CO - Colorado",     "CT - Connecticut",  "DE - Delaware",
            "FL - Florida",        "GA - Georgia",      "HI - Hawaii",       "ID - Idaho",
            "IL - Illinois",       "IN - Indiana",      "IA - Iowa",         "KS - Kansas",
            "KY - Kentucky",       "LA - Louisiana",    "ME - Maine",        "MD - Maryland",
            "MA - Massachusetts",  "MI - Michigan",     "MN - Minnesota",    "MS - Mississippi",
            "MO - Missouri",       "MT - Montana",      "NE Nebraska",       "NV - Nevada",
            "NH - New Hampshire",  "NJ - New Jersey",   "NM - New Mexico",   "NY - New York",
            "NC - North Carolina", "ND - North Dakota", "OH - Ohio",         "OK - Oklahoma",
            "OR - Oregon",         "PA - Pennsylvania", "RI - Rhode Island", "SC - South Carolina",
            "SD - South Dakota",   "TN - Tennessee",    "TX - Texas",        "UT - Utah",
            "VT - Vermont",        "VA - Virginia",     "WA - Washington",   "WV - West Virginia",
            "WI - Wisconsin",      "WY - Wyoming"};
}

QStringList ControlTypeItems() {
    return {"1 - Voluntary Non-Profit - Corporation",
            "2 - Voluntary Non-Profit - Other (Specify)",
            "3 - Proprietary - Individual",
            "4 - Proprietary - Corporation",
            "5 - Proprietary - Partnership",
            "6 - Proprietary - Other (Specify)",
            "7 - Government - Federal",
            "8 - Government - State",
            "9 - Government - County",
            "10 - Government - City",
            "11 - Government - Other (Specify)"};
}

// The windows differ in wording and in whether "5 - Other" is offered, but a number means the same
// grant in each, so the stored value does not depend on the window.
QStringList GrantItems(S1Window window) {
    if (window == S1Window::View)
        return {"1 - Community", "2 - Migrant and Seasonal Agricultural Workers", "3 - Homeless",
                "4 - Residents of Public Housing"};
    return {"1 - Community", "2 - Migrant and Seasonal Agricultural Workers",
            window == S1Window::EditPart1 ? "3 - Health Care for the Homeless" : "3 - Homeless",
            "4 - Residents of Public Housing", "5 - Other"};
}

QStringList OwnedLeasedItems(S1Window window) {
    QStringList items{"1 - Owned", "2 - Leased"};
    // The period is tested at each call, so the third answer comes and goes with the period end;
    // the View window offers two answers whatever the period.
    if (window != S1Window::View && PeriodHasContractLabor())
        items << QStringLiteral("3 - Space provided at no cost");
    return items;
}

} // namespace

S1PickList PickListS1p1(const Currency& line, int column) {
    const int whole = static_cast<int>(line.wholePart());
    const bool exact = line.fractionTicks() == 0;
    switch (column) {
    case 1:
        if (Among(whole, {5, 9, 13, 16, 18, 19, 22, 23, 24, 25, 26, 28}))
            return S1PickList::YesNo;
        if (whole == 15)
            return S1PickList::Type;
        if (whole == 17)
            return S1PickList::Grant;
        if (whole == 20)
            return S1PickList::ClaimOcc;
        if (whole == 27)
            return S1PickList::OwnedLeased;
        return S1PickList::None;
    case 2:
        return exact && Among(whole, {3, 8, 12}) ? S1PickList::State : S1PickList::None;
    case 4:
        return whole == 3 ? S1PickList::County : S1PickList::None;
    case 5:
        return exact && whole == 1 ? S1PickList::ControlType : S1PickList::None;
    default:
        return S1PickList::None;
    }
}

S1PickList PickListS1p2(const Currency& line, int column, S1Window window) {
    const int whole = static_cast<int>(line.wholePart());
    const bool exact = line.fractionTicks() == 0;
    switch (column) {
    case 1:
        if (Among(whole, {5, 7, 8, 11, 12, 13, 14, 16}))
            return S1PickList::YesNo;
        if (whole == 4)
            return S1PickList::Type;
        if (whole == 6)
            return S1PickList::Grant;
        if (whole == 9)
            return S1PickList::ClaimOcc;
        if (whole == 15)
            return S1PickList::OwnedLeased;
        return S1PickList::None;
    case 2:
        // The edit windows get no list for the state cell; only View offers one.
        return exact && whole == 3 && window == S1Window::View ? S1PickList::State
                                                               : S1PickList::None;
    case 3:
        return whole == 1 ? S1PickList::ControlType : S1PickList::None;
    case 4:
        return whole == 3 ? S1PickList::County : S1PickList::None;
    case 5:
        return exact && whole == 1 ? S1PickList::Voluntary : S1PickList::None;
    default:
        return S1PickList::None;
    }
}

QStringList PickListItems(S1PickList list, S1Window window) {
    switch (list) {
    case S1PickList::YesNo:
        return {"Yes", "No"};
    case S1PickList::Type:
        return {"1 - Receiving a grant", "2 - Health Center Program Look-Alikes",
                "3 - Outpatient operated by approved entity"};
    case S1PickList::Grant:
        return GrantItems(window);
    case S1PickList::ClaimOcc:
        return {"1 - Claims-made", "2 - Occurrence"};
    case S1PickList::OwnedLeased:
        return OwnedLeasedItems(window);
    case S1PickList::ControlType:
        return ControlTypeItems();
    case S1PickList::Voluntary:
        return {"V - Voluntary", "I - Involuntary"};
    case S1PickList::State:
        return StateItems();
    // Counties depend on the state, which this function does not receive, so a caller with a
    // County cell must ask CountyItems.
    case S1PickList::County:
    case S1PickList::None:
        return {};
    }
    // Reached only by a value outside the enum, as the switch names each enumerator. Having no
    // default there lets a compiler warn when a new list is not handled.
    return {};
}

QString PickListValue(S1PickList list, const QString& item) {
    switch (list) {
    case S1PickList::Type:
    case S1PickList::Grant:
    case S1PickList::ClaimOcc:
    case S1PickList::OwnedLeased:
    case S1PickList::ControlType:
    case S1PickList::State:
        // Two characters cover both number widths: "1 - Owned" gives "1 ", trimmed to "1", and "10
        // - Government - City" gives "10". A number of three digits would be cut.
        return item.left(2).trimmed();
    case S1PickList::Voluntary:
        return item.left(1);
    default:
        return item.trimmed();
    }
}

// Nothing and an empty list differ: nothing means the state is not two characters long, an empty
// list that the table has no county for it.
std::optional<QStringList> CountyItems(const QString& state) {
    const QString wanted = state.trimmed().toUpper();
    if (wanted.size() != 2)
        return std::nullopt;
    QStringList counties;
    for (const CBSARecord& record : gCBSA) {
        // Only the wanted code is trimmed and upper-cased; the table's code is compared as it
        // stands, so it must be in upper case to match.
        if (record.StateAbbr != wanted)
            continue;
        counties << record.CountyName.trimmed();
        // Tested after each append, so the list cannot grow beyond kCountySlots.
        if (counties.size() >= kCountySlots) {
            MsgBox(QStringLiteral("CBSA's overflowed, please call Kestrelon Systems, LLC."));
            break;
        }
    }
    return counties;
}

// The state may be typed in either case, but the county must match the table's letter case, as a
// name taken from CountyItems does. Both sides are trimmed because the table's names may carry
// blanks. The record is returned as a copy.
std::optional<CBSARecord> FindCountyRecord(const QString& state, const QString& county) {
    const QString wantedState = state.trimmed().toUpper();
    const QString wantedCounty = county.trimmed();
    if (wantedState.size() != 2 || wantedCounty.isEmpty())
        return std::nullopt;
    for (const CBSARecord& record : gCBSA)
        if (record.StateAbbr == wantedState && record.CountyName.trimmed() == wantedCounty)
            return record;
    return std::nullopt;
}

// A flag other than R, an empty one included, counts as Urban.
QString RuralUrbanOf(const CBSARecord& record) {
    return record.RuralUrbanFlag == u"R" ? QStringLiteral("Rural") : QStringLiteral("Urban");
}

// Looks only at the first character, so "yes", "Y" and "Yellow" all give "Yes". An empty text or
// one with a leading blank gives nothing, which leaves a cleared cell empty.
std::optional<QString> CompleteYesNo(const QString& text) {
    if (text.startsWith(u'Y', Qt::CaseInsensitive))
        return QStringLiteral("Yes");
    if (text.startsWith(u'N', Qt::CaseInsensitive))
        return QStringLiteral("No");
    return std::nullopt;
}

// Gives the same two spellings as RuralUrbanOf, so a typed letter and a county lookup fill the
// cell alike; ApplyS1FormatRule never cuts these words.
std::optional<QString> CompleteRuralUrban(const QString& text) {
    if (text.startsWith(u'U', Qt::CaseInsensitive))
        return QStringLiteral("Urban");
    if (text.startsWith(u'R', Qt::CaseInsensitive))
        return QStringLiteral("Rural");
    return std::nullopt;
}
