/*
 * Defines table S2 and fills it with the 19 questions of the questionnaire and their default
 * answers. TableDefS2 gives the columns, and MakeTableS2 creates the table from them, inserts one
 * row per entry of kS2Lines, presets No where it applies and then adds the unique index. A
 * question's place in the array is its line number, so the array order is part of the data.
 */
#include "worksheets/s/w_s2.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/core_tables.h"

#include <array>

const QString kS2Line15Text =
    QStringLiteral("If line 11 or 12 is yes, were adjustments made to the PS&R report data for "
                   "Other? (Y/N) If yes, describe the other adjustments.");

namespace {

// Entry i holds the text of line i + 1, so inserting or removing an entry renumbers every line
// after it. A null entry is replaced by kS2Line15Text, which would also happen to entries left off
// the end, since the array size is fixed at 19.
const std::array<const char*, 19> kS2Lines{
    "Has the FQHC changed ownership immediately prior to the begining of the cost reporting "
    "period? (Y/N) If yes, enter the date.",
    "Has the FQHC terminated participation in the Medicare program? (Y/N) If yes, enter the "
    "termination date in column 2 and (V)oluntary or (I)nvoluntary in column 3.",
    "Is the FQHC involved in business transactions, including management contracts, with "
    "individuals or entities (e.g., chain home offices, drug or medical supply companies) that "
    "were related to the provider or its officers, medical staff, management personnel, or "
    "members of the board of directors through ownership, control, or family and other similar "
    "relationships? (Y/N)",
    "Were the financial statements prepared by a certified public accountant? (Y/N) If yes, "
    "enter (A)udited, (C)ompiled, or (R)eviewed in column 2. Submit complete copy of financial "
    "statements or enter date available in column 3. Column 4: are the cost report total "
    "expenses and total revenues different from those on the filed financial statements? If "
    "yes, submit reconciliation.",
    "Are the costs for Intern-Resident programs claimed on the current cost report? (Y/N)",
    "Was an Intern-Resident program initiated or renewed in the current cost reporting period? "
    "(Y/N) If yes, see instructions.",
    "Are GME costs directly assigned to cost centers other than Allowable Intern and Resident "
    "Costs on Worksheet A? (Y/N) If yes, see instructions.",
    "Is the FQHC seeking reimbursement for bad debts? (Y/N) If yes, see instructions.",
    "If line 8 is yes, did the FQHC's bad debt collection policy change during this cost "
    "reporting period? (Y/N) If yes, submit copy.",
    "If line 8 is yes, were patient coinsurance amounts waived? (Y/N) If yes, see instructions.",
    "Was the cost report prepared using the PS&R report only? (Y/N) If yes, enter the "
    "paid-through date.",
    "Was the cost report prepared using the PS&R report for totals and the provider's records "
    "for allocation? (Y/N) If yes, enter the paid-through date.",
    "If line 11 or 12 is yes, were adjustments made to the PS&R report data for additional "
    "claims that have been billed but are not included on the PS&R? (Y/N) If yes, see "
    "instructions.",
    "If line 11 or 12 is yes, were adjustments made to the PS&R report data for corrections of "
    "other PS&R report information? (Y/N) If yes, see instructions",
    nullptr, // line 15: kS2Line15Text
    "Was the cost report prepared only using the FQHC's records? (Y/N) If yes, see "
    "instructions.",
    "First name/Last name.",
    "Employer.",
    "Telephone number/Email address.",
};

} // namespace

TableDef TableDefS2() {
    TableDef def(QStringLiteral("S2"));
    def.currency(QStringLiteral("LineNum")).memo(QStringLiteral("Description"));
    // Every answer column is text, dates included, which is why readers of the table parse dates
    // from the cell.
    for (int col = 1; col <= 4; ++col)
        def.text(QStringLiteral("Col_%1").arg(col), 255).allowZeroLength();
    return def;
}

void MakeTableS2() {
    gDB->CreateTable(TableDefS2());
    // The transaction opens after the table is created and covers the inserts and the update, so
    // the rows and their default answers are committed together.
    Transaction lines(*gDB);
    for (int line = 1; line <= static_cast<int>(kS2Lines.size()); ++line) {
        const char* text = kS2Lines[line - 1];
        gDB->Execute(QStringLiteral("INSERT INTO S2 (LineNum, Description) VALUES (?, ?)"),
                     {Currency::fromWhole(line), text ? QString::fromUtf8(text) : kS2Line15Text});
    }
    gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = 'No' WHERE LineNum < ? OR LineNum = ?"),
                 {Currency::fromWhole(13), Currency::fromWhole(16)});
    lines.Commit();
    // The unique index allows one row per line number.
    gDB->CreateIndex(QStringLiteral("S2"), QStringLiteral("ndxS2"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    // Stands last, so an exception from a step above leaves the Make unrecorded.
    RecordWorksheetAction(QStringLiteral("S2"), QStringLiteral("Make"), 0);
}
