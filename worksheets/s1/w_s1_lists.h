#pragma once
// The pick lists of the S-1 windows: which list a cell's button opens, the items each
// window offers, the value a chosen item stands for, the county list of a state from the
// CBSA table, and the completion of a typed first letter.

#include "platform/currency.h"
#include "shell/cbsa_table.h"

#include <QString>
#include <QStringList>
#include <optional>

enum class S1PickList {
    None,
    YesNo,
    Type,
    Grant,
    ClaimOcc,
    OwnedLeased,
    ControlType,
    Voluntary,
    State,
    County
};
enum class S1Window { EditPart1, EditPart2, View };

// The list of a cell (form column 1 to 6). For columns 1, 3 and 4 a line's rule covers its
// sub-lines; columns 2 and 5 name lines exactly.
S1PickList PickListS1p1(const Currency& line, int column);
S1PickList PickListS1p2(const Currency& line, int column, S1Window window);

// The items a window offers, in order. The edit windows' owned/leased list has the third
// answer only from a period end of 2017-12-31.
QStringList PickListItems(S1PickList list, S1Window window);

// The value a chosen item stores: the leading number ("10" of "10 - Government - City"),
// the leading letter ("V" of "V - Voluntary"), the state code ("NE" of "NE Nebraska"), or
// the item itself (Yes, No, a county).
QString PickListValue(S1PickList list, const QString& item);

// The counties the CBSA table lists for a state (trimmed, upper-cased; not two characters
// long: nothing), in table order, one per record. At most 300: past that the overflow box
// is shown and the rest left out.
constexpr int kCountySlots = 300;
std::optional<QStringList> CountyItems(const QString& state);

// The first CBSA record of the state and county; nothing when there is none.
std::optional<CBSARecord> FindCountyRecord(const QString& state, const QString& county);
// "Rural" for a record flagged R, "Urban" otherwise.
QString RuralUrbanOf(const CBSARecord& record);

// Typing completion: a first letter Y/N in a column captioned "(Y/N)" gives Yes/No, a first
// letter U/R in line 3's rural/urban cell gives Urban/Rural; nothing when the text stays.
std::optional<QString> CompleteYesNo(const QString& text);
std::optional<QString> CompleteRuralUrban(const QString& text);
