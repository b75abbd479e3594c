#pragma once
// The cell rules of the edit windows of worksheets E, E-1 and F-1 as plain functions: the
// lines each window shows, what the current line opens, and the checks of a typed entry
// with the box each one shows. The windows apply the results; nothing here touches a
// widget. The numeric check of amounts is the window base's.

#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/field_value.h"
#include "platform/msgbox.h"

#include <QString>
#include <array>
#include <optional>

// A record source with its bound line numbers.
struct LineQuery {
    QString sql;
    SqlParams params;
};

// The box an entry shows: "Entry Error" with the critical icon.
MessageBoxRequest EntryErrorBox(const QString& text);
// Shows it through the program's message box.
void ShowEntryBox(const MessageBoxRequest& box);

// ---- E ------------------------------------------------------------------------------------

// The lines the user enters: 1, 4, 6, 8, 10, 12, 13.5, 14 with its sub-lines, 16.5 and 21,
// and line 16 from a period end of 2020-05-01 on.
LineQuery EditLinesE();

// A typed description: trimmed, and cut to 36 characters with an error box.
struct DescriptionEntryE {
    QString text;
    std::optional<MessageBoxRequest> message;
};
DescriptionEntryE CheckDescriptionE(const FieldValue& entered);

// The description line 14 or a sub-line gets when its amount changes from `previous` to
// `amount`: Null when the first amount replaces the placeholder, the placeholder again when
// line 14's amount goes back to 0; nothing when it stays.
std::optional<FieldValue> PlaceholderDescriptionE(const Currency& line, const FieldValue& previous,
                                                  const FieldValue& amount,
                                                  const FieldValue& description);

// ---- E-1 ----------------------------------------------------------------------------------

// A report is amended when S Part I line 3 counts a resubmission. A report without S Part
// I (the worksheet is not built yet) counts as not amended, as a new report is.
bool IsReportAmendedE1();
// Lines 1, 2 and the lump sums; for an amended report also the tentative settlements and
// the net settlement lines.
LineQuery EditLinesE1(bool amended);

// A typed date: kept as typed (trimmed) when it is a report date of at most 10 characters;
// refused with a box otherwise. An emptied cell is accepted.
struct DateEntryE1 {
    bool accepted = true;
    FieldValue value;
    std::optional<MessageBoxRequest> message;
};
DateEntryE1 CheckDateEntryE1(const FieldValue& entered);

// ---- F-1 ----------------------------------------------------------------------------------

// Every line but the computed 3, 4, 17, 18, 32 and 33.
LineQuery EditLinesF1();

// What the current line opens: the description, the three amount columns.
struct CellLocksF1 {
    bool description = true;
    bool column1 = true;
    bool column2 = true;
    bool column3 = true;
    bool operator==(const CellLocksF1&) const = default;
};
CellLocksF1 CellLocksForF1(const Currency& line);

// The column captions (number label, caption) of grid columns 2 to 5 on the line.
struct CaptionF1 {
    QString number;
    QString text;
};
std::array<CaptionF1, 4> CaptionsForF1(const Currency& line);

// Decimal places an amount of the line may have: 6 on line 2, else 0.
int AmountPlacesF1(const Currency& line);
// Lines 1 and 5 to below 17 take positive amounts only: a negative one is made positive
// after a box.
std::optional<MessageBoxRequest> MakePositiveF1(const Currency& line, FieldValue& amount);
// As for E: the placeholder texts of the specified lines of F-1's three blocks.
std::optional<FieldValue> PlaceholderDescriptionF1(const Currency& line, const FieldValue& previous,
                                                   const FieldValue& amount,
                                                   const FieldValue& description);
