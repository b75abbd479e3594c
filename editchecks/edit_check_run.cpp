/*
 * Applies the twenty steps of kRunOrder to the open report file and stores what they find.
 * RunEditChecks puts up the progress line and calls RunSteps; the steps collect their findings in
 * one EditCheckRun, and StoreFindings writes them to the Error table only after the last step,
 * just before the commit. Failures take two ways: RunRuleGroup turns the failure of a group of
 * rules into a finding and the run goes on, while an ErrorTableFailure passes through it and ends
 * the run with a message box. The windows take part only through two callbacks that can be
 * replaced.
 */
#include "editchecks/edit_check_run.h"

#include "editchecks/edit_check_steps.h"
#include "editchecks/error_table.h"
#include "editchecks/s1_edit_steps.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/progress_line.h"
#include "shell/work_scope.h"
#include "store/missing_worksheet.h"

#include <utility>

namespace {

WorksheetFormsCloser gCloser;
EditCheckResultsHandler gResultsHandler;

// The steps in run order; a step without a routine would be skipped.
const std::array<EditCheckStepEntry, 20> kRunOrder{{
    {1, "CheckNumericFieldWidths", "numeric field widths", CheckNumericFieldWidths},
    {2, "EditCheckSp1", "worksheet S Part I", EditCheckSp1},
    {3, "EditCheckS1p1", "worksheet S-1 Part I, lines 1 to 12", EditCheckS1p1},
    {4, "EditCheckS1p1", "the consolidated sites of worksheet S-1 Part I", EditCheckS1p1Sites},
    {5, "EditCheckS1p1Questions", "worksheet S-1 Part I, lines 13 to 28", EditCheckS1p1Questions},
    {6, "EditCheckS1p2", "the S-1 Part II reports", EditCheckS1p2},
    {7, "EditCheckS2", "worksheet S-2", EditCheckS2},
    {8, "EditCheckS3", "worksheet S-3", EditCheckS3},
    {9, "EditCheckA", "worksheet A", EditCheckA},
    {10, "EditCheckA1", "worksheets A-1, A-2 and A-2-1 Part I", EditCheckA1A2A21p1},
    {11, "EditCheckBp1", "worksheet B Part I", EditCheckBp1},
    {12, "EditCheckB1", "worksheet B-1", EditCheckB1},
    {13, "EditCheckBp1Visits", "the visit totals of worksheet B Part I", EditCheckBp1Visits},
    {14, "EditCheckE", "worksheet E", EditCheckE},
    {15, "EditCheckSpecifyLines", "the described lines", EditCheckSpecifyLines},
    {16, "EditCheckNegativeAmounts", "negative amounts", EditCheckNegativeAmounts},
    {17, "EditCheckPeriodLength", "the length of the cost reporting period", EditCheckPeriodLength},
    {18, "EditCheckS2Contacts", "the contact lines of worksheet S-2", EditCheckS2Contacts},
    {19, "EditCheckE1", "worksheet E-1", EditCheckE1},
    {20, "EditCheckF1", "worksheet F-1", EditCheckF1},
}};

// Hides the progress line however the run ends.
struct ProgressLine {
    ProgressLine() { ShowProgress(QStringLiteral(" Performing Edit Checks")); }
    ~ProgressLine() { HideProgress(); }
    // Not copyable: the destructor of a copy would hide the line while the run still works.
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
};

// A worksheet that Calculate and the ECR build would refuse is named even when no rule
// reads it; a missing table once.
void NameIncompleteWorksheets(EditCheckRun& run) {
    std::vector<IncompleteWorksheet> incomplete;
    try {
        incomplete = IncompleteWorksheets();
    } catch (const DbError&) {
        // The numeric-width step has reported the directory's failure.
    }
    // A missing table is left out when a failure finding has named its worksheet already; the
    // other kinds are added regardless. After a failed read the list is empty and nothing is
    // added.
    for (const IncompleteWorksheet& worksheet : incomplete)
        if (worksheet.kind != IncompleteWorksheet::Kind::NoTable ||
            !run.missingWorksheetsNamed.contains(worksheet.item))
            run.AddNonFatalError(QStringLiteral("KSI"), IncompleteWorksheetMessage(worksheet));
}

int RunSteps() {
    EditCheckRun run;
    // The user may be asked here to close the worksheet windows, so this comes before the
    // transaction below is opened.
    try {
        IndexWorksheetTables(run);
    } catch (const DbError&) {
        // The numeric-width step reads the directory again and reports the failure.
    }
    // The run reads and writes in one transaction: one lock of the file, at most one wait
    // for the disk.
    Transaction rows(*gDB);
    // The table has to exist before StoreFindings. One that is there keeps its old rows, because
    // StoreFindings compares them with the new findings.
    if (!gDB->TableExists(QStringLiteral("Error")))
        CreateErrorTable();
    for (const EditCheckStepEntry& step : kRunOrder) {
        if (!step.routine)
            continue;
        // Set before the step starts: RunRuleGroup puts both into the finding it makes of a
        // failure.
        run.stepOrder = step.order;
        run.stepSubject = QString::fromLatin1(step.subject);
        // The whole step is a group itself, around the groups it may run inside. A failure in an
        // inner group lets the step go on; one outside them ends this step, and the next step
        // still runs.
        run.RunRuleGroup([&run, &step] { step.routine(run); });
    }
    NameIncompleteWorksheets(run);
    // Pushed directly and not through an Add method, so the level returned stays 0. The blank
    // level keeps the results window from counting this row as a finding.
    if (run.EditCheckLevel == kEditCheckClean)
        run.findings.push_back(
            {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("No errors found")});
    StoreFindings(run.findings);
    try {
        rows.Commit();
    } catch (const DbError& error) {
        throw ErrorTableFailure(error.description());
    }
    return run.EditCheckLevel;
}

} // namespace

void EditCheckRun::AddNonFatalError(const QString& code, const QString& message) {
    findings.push_back({kNonFatalErrorLevel, code, message});
    EditCheckLevel = kEditCheckNonFatal;
}

void EditCheckRun::AddPotentialError(const QString& code, const QString& message) {
    findings.push_back({kPotentialErrorLevel, code, message});
    // Raises 0 to 2 but leaves 3 alone: a potential error found after a non-fatal one still gives
    // 3. AddNonFatalError needs no such test, as 3 is the highest level.
    if (EditCheckLevel < kEditCheckPotential)
        EditCheckLevel = kEditCheckPotential;
}

void EditCheckRun::RunRuleGroup(const std::function<void()>& rules) {
    try {
        rules();
    } catch (const ErrorTableFailure&) {
        // This handler must stand before the next one, since ErrorTableFailure is an EngineError
        // too. Caught there, a table that cannot be written would become one more finding to write
        // into it.
        throw;
    } catch (const EngineError& error) {
        if (const std::optional<QString> item = MissingWorksheetOf(error))
            missingWorksheetsNamed << *item;
        // A failure in the last step reads "Edit check step 20 (worksheet F-1) could not be
        // completed: ...". Subject and description go in through one arg call, so a "%1" inside
        // the description is not taken for a place to fill.
        AddNonFatalError(QStringLiteral("KSI"),
                         QStringLiteral("Edit check step %1 (%2) could not be completed: %3")
                             .arg(stepOrder)
                             .arg(stepSubject, FailureDescription(error)));
    }
}

const std::array<EditCheckStepEntry, 20>& EditCheckRunOrder() {
    return kRunOrder;
}

int RunEditChecks() {
    const WorkScope work;
    if (!gDB)
        return kEditCheckClean;
    int level = kEditCheckNonFatal;
    {
        // Lives in a block of its own so that the progress line is gone before the results handler
        // runs.
        const ProgressLine progress;
        try {
            level = RunSteps();
        } catch (const EngineError& error) {
            MsgBox(QStringLiteral("The edit checks could not record their findings: %1")
                       .arg(error.description()),
                   vb::OKOnly | vb::Critical, QStringLiteral("Edit Checks"));
            // Leaves without calling the results handler, because the Error table may not hold the
            // findings of this run.
            return kEditCheckNonFatal;
        }
    }
    if (gResultsHandler)
        gResultsHandler();
    return level;
}

// Hands back the closer set before, so that a caller can put it back later.
WorksheetFormsCloser SetWorksheetFormsCloser(WorksheetFormsCloser closer) {
    return std::exchange(gCloser, std::move(closer));
}

EditCheckResultsHandler SetEditCheckResultsHandler(EditCheckResultsHandler handler) {
    return std::exchange(gResultsHandler, std::move(handler));
}

bool CloseWorksheetFormsForEditChecks() {
    return gCloser ? gCloser() : false;
}
