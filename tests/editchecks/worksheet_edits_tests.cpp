// The rules of worksheets S Part I and F-1.

#include "tests/editchecks/edit_check_fixture.h"

namespace {

using WorksheetEdits = EditCheckReport;

const QString kUtilization = QStringLiteral(
    "Worksheet S Part I: When Line 4 is not \"F\" and not \"V\", ECR files are not permitted.");
const QString kAmended = QStringLiteral("Worksheet S Part I: Line 5. When equal 5, Amended, "
                                        "Worksheet E - 1 lines 5 through 6 must be completed.");

// The run found exactly the one finding, or nothing at all.
void ExpectOnly(const std::vector<ErrorRow>& rows, bool finding, const ErrorRow& expected) {
    // A run without findings returns one row of blanks and "No errors found", not an empty vector.
    // The expected row is ignored when no finding is due.
    if (finding)
        EXPECT_EQ(rows, std::vector<ErrorRow>{expected});
    else
        EXPECT_EQ(rows, std::vector<ErrorRow>({{" ", " ", "No errors found"}}));
}

// The entry passes on its first letter in either case, so Full, full and F are the same. Blank and
// Null count as neither letter and are findings, like Low.
TEST_F(WorksheetEdits, MedicareUtilizationMustBeFullOrVaccines) {
    const struct {
        FieldValue entry;
        bool finding;
    } cases[] = {{"Full", false}, {"full", false},
                 {"F", false},    {"Vaccines", false},
                 {"Low", true},   {"No", true},
                 {"L", true},     {"", true},
                 {" ", true},     {FieldValue::null(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toText().toStdString());
        SetCell("Sp1", "4", "Col_1", c.entry);
        ExpectOnly(Findings(), c.finding, {"Non-Fatal Error", "KSI", kUtilization});
    }
}

TEST_F(WorksheetEdits, AnAmendedReportShowsBothSettlementsOnE1) {
    struct Payment {
        const char* line;
        FieldValue date;
        double amount;
    };
    const struct {
        const char* name;
        FieldValue status;
        std::vector<Payment> payments;
        bool finding;
    } cases[] = {
        {"both dated, either sign",
         "5",
         {{"5.01", "03/15/2024", 100}, {"6.02", "06/30/2024", -40}},
         false},
        {"not amended: E-1 not looked at", FieldValue::null(), {}, false},
        {"another status", "4", {}, false},
        {"no net settlement", "5", {{"5.5", "03/15/2024", 100}}, true},
        {"net settlement undated",
         "5",
         {{"5.01", "03/15/2024", 100}, {"6.01", "", 40}, {"6.02", "13/45/2024", 40}},
         true},
        {"net settlement without an amount",
         "5",
         {{"5.01", "03/15/2024", 100}, {"6.01", "06/30/2024", 0}},
         true},
        {"only the subtotal", "5", {{"5.99", "03/15/2024", 100}, {"6.01", "06/30/2024", 7}}, true},
        {"a date beyond two years from today",
         "5",
         {{"5.01", "03/16/2026", 100}, {"6.01", "06/30/2024", 7}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one report. Without this reset, the payment on 6.02 from the first case
        // would still complete "no net settlement".
        gDB->Execute("UPDATE E1 SET Date = NULL, Amount = 0");
        SetCell("Sp1", "5", "Col_1", c.status);
        for (const Payment& payment : c.payments) {
            SetCell("E1", payment.line, "Date", payment.date);
            SetCell("E1", payment.line, "Amount", payment.amount);
        }
        // The payment lines' own rule is not this step's.
        std::vector<ErrorRow> rows = Findings();
        // The expected message survives this filter because it begins with "Worksheet S Part I"
        // and names E-1 only later.
        std::erase_if(rows,
                      [](const ErrorRow& row) { return row.message.startsWith("Worksheet E-1"); });
        // When the filter has taken every row, the clean row is put back, since ExpectOnly looks
        // for it.
        if (rows.empty())
            rows.push_back({" ", " ", "No errors found"});
        ExpectOnly(rows, c.finding, {"Non-Fatal Error", "KSI", kAmended});
    }
}

// A loss passes as well as an income, and 0.01 shows that the amount isn't rounded to whole
// dollars before the check.
TEST_F(WorksheetEdits, F1MustShowTheNetIncomeOrLoss) {
    const struct {
        FieldValue amount;
        bool finding;
    } cases[] = {{FieldValue::null(), true}, {0.0, true}, {-125.0, false}, {0.01, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount.toText().toStdString());
        SetCell("F1", "33", "Col_2", c.amount);
        int level = -1;
        ExpectOnly(
            Findings(&level), c.finding,
            {"Potential Error", "2000F", "Worksheet F-1: Line 33, Column 2 must not be zero."});
        // A potential finding alone gives level 2, a clean run 0.
        EXPECT_EQ(level, c.finding ? 2 : 0);
    }
}

} // namespace
