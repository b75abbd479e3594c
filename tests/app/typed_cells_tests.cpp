// What each worksheet's edit window keys, as the period question names it: the columns it
// heads and opens on a line; nothing for the totals and calculated columns it leaves out or
// locks, which the calculation makes again.

#include "platform/clock.h"
#include "shell/app_state.h"
#include "shell/typed_cells.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/a/family_a_windows.h"
#include "worksheets/bef/family_b_windows.h"
#include "worksheets/bef/family_ef_windows.h"
#include "worksheets/s/family_s_windows.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

TEST(TypedCells, EachEditWindowNamesWhatItKeysAndNothingElse) {
    InstallWorksheetWindowsA();
    InstallWorksheetWindowsB();
    InstallWorksheetWindowsEF();
    InstallWorksheetWindowsS();
    // A report moved from 2024 to 2023: B Part I's entries were typed in the IOP layout.
    const auto restore = qScopeGuard([periodEnd = gFYEnd] { gFYEnd = periodEnd; });
    gFYEnd = DateValueOf(2023, 12, 31);
    const struct {
        const char* item;
        const char* line;
        const char* field;
        const char* caption; // "" for a cell not typed
    } cases[] = {
        {"A", "49.1", "Col_1", "Salaries (column 1)"},
        {"A", "49.11", "Col_2", "Other (column 2)"},
        {"A", "49.1", "Col_7", ""},
        {"A", "49.1", "CostCenter", ""},
        {"A", "69.01", "CostCenter", "Cost Center"},
        {"A", "13", "Col_2", ""},
        {"A", "2", "Col_1", ""},
        {"Bp1", "9.1", "Col_801", "IOP Visits (column 8.01)"},
        {"Bp1", "9.1", "Col_1001", "Medicare IOP Visits (column 10.01)"},
        {"Bp1", "9.1", "Col_3", ""},
        {"Bp1", "9.1", "Col_0", ""},
        {"Bp1", "11", "Col_7", ""},
        {"B1", "13.01", "Col_201", "COVID-19 Vaccines (column 2.01)"},
        {"B1", "13.01", "Col_1", ""},
        {"B1", "5", "Col_1", ""},
        {"E", "13.5", "Col_1", "Amount (column 1)"},
        {"E", "16.25", "Col_1", ""},
        {"S3p1", "23.01", "Col_4", "Other (column 4)"},
        {"S3p1", "23", "Col_0", ""},
        {"S3p1", "25", "Col_1", ""},
        {"S3p1", "26", "Col_5", ""},
        {"S3p2", "9.1", "Col_2", "Benefit Cost (column 2)"},
        {"S3p2", "15", "Col_1", ""},
        {"S3p2", "1", "Col_2", ""},
        {"S3p3", "23.1", "Col_2", "Contract (column 2)"},
        {"S3p3", "23.1", "Col_3", ""},
        {"S3p3", "0", "Col_2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.line + " " + c.field);
        const TypedCellRule rule = TypedCellRuleOf(QString::fromLatin1(c.item));
        ASSERT_TRUE(rule);
        const std::optional<ColumnCaption> caption =
            rule(*Currency::parse(QString::fromLatin1(c.line)), QString::fromLatin1(c.field));
        EXPECT_EQ(caption ? ColumnCaptionText(*caption) : QString(),
                  QString::fromLatin1(c.caption));
    }
}

} // namespace
