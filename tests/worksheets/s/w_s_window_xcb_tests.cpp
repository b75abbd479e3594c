// The entry checks of the S-2 and S-3 Part I edit windows as a user meets them: keys typed
// into the real grid on a real display, the real boxes answered by clicking.

#include "tests/worksheets/s/family_s_window_fixture.h"

using namespace wintest;

namespace {

class WorksheetSWindowsOnScreen : public FamilySWindowsOnScreen {
protected:
    static WorksheetWindow* OpenEdit(const char* code) { return Open("edit", code); }
};

enum S2Column { kAnswer = 2, kCol2 = 3, kCol3 = 4, kCol4 = 5 };

TEST_F(WorksheetSWindowsOnScreen, S2AnswersAreExpandedOrRefused) {
    for (const char* line : {"1", "2", "4"})
        SetCell("S2", line, "Col_1", "Yes");
    WorksheetWindow* edit = OpenEdit("S2");
    ASSERT_NE(edit, nullptr);
    // Today is 03/15/2024 by the test clock: two years on is the last valid report date.
    RunEntries(edit, "S2",
               {
                   {"4", kCol2, "c", Qt::Key_Down, {}, "Compiled"},
                   {"4", kCol2, "aud", Qt::Key_Down, {}, "Audited"},
                   {"4",
                    kCol2,
                    "x",
                    Qt::Key_Return,
                    {{"This field only accepts A/C/R for input."}},
                    "Audited"},
                   // A kind with more after it is none.
                   {"4",
                    kCol2,
                    "reviewed/",
                    Qt::Key_Return,
                    {{"This field only accepts A/C/R for input."}},
                    "Audited"},
                   // Typed beside the column's pick-list button, in a row grown high.
                   {"4", kCol4, "No", Qt::Key_Down, {}, "No"},
                   {"2", kCol3, "v", Qt::Key_Down, {}, "Voluntary"},
                   {"2", kCol3, "inv", Qt::Key_Down, {}, "Involuntary"},
                   {"2",
                    kCol3,
                    "n",
                    Qt::Key_Return,
                    {{"This field only accepts V/I for input."}},
                    "Involuntary"},
                   {"5", kAnswer, "maybe", Qt::Key_Return, {{"only accepts Yes or No"}}, "No"},
                   {"1", kCol2, "03/16/2026", Qt::Key_Return, {{"Please enter a valid date."}}, ""},
                   {"1", kCol2, "03/15/2026", Qt::Key_Down, {}, "03/15/2026"},
                   {"4", kCol3, "03/16/2026", Qt::Key_Down, {}, "03/16/2026"},
                   {"4",
                    kCol3,
                    "12/31/1965",
                    Qt::Key_Return,
                    {{"Please enter a valid date."}},
                    "03/16/2026"},
               });
}

TEST_F(WorksheetSWindowsOnScreen, S3PartOneVisitsAreWholeNumbersWithinTheColumnsRange) {
    WorksheetWindow* edit = OpenEdit("S3p1");
    ASSERT_NE(edit, nullptr);
    RunEntries(edit, "S3p1",
               {
                   {"1", 3, "abc", Qt::Key_Return, {{"only accepts numeric data"}}, ""},
                   {"1", 3, "12.5", Qt::Key_Down, {{"being rounded"}}, "13"},
                   {"1.01", 4, "-2.5", Qt::Key_Down, {{"being rounded"}}, "-3"},
                   {"3", 6, "3000000000", Qt::Key_Down, {{"Overflow"}}, ""},
               });
}

} // namespace
