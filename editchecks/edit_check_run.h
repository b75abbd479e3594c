#pragma once
// The edit-check run: one pass over the open report file that applies the rules of every
// worksheet in a fixed order, records each finding as a row of the Error table (level,
// code, message) and returns the worst level found. The run lets no window events through
// while it works; the progress line is repainted once, when it is set.

#include "editchecks/error_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct EditCheckReads;

// The worst level of a run: nothing found, only potential errors, a non-fatal error (the
// report may then not be filed).
constexpr int kEditCheckClean = 0;
constexpr int kEditCheckPotential = 2;
constexpr int kEditCheckNonFatal = 3;

// The state one run shares among its steps; every run starts from a fresh one.
class EditCheckRun {
public:
    // The heading of the rules being applied; most messages begin with it.
    QString SectionHeading;
    // 0, 2 or 3; only rises during the run.
    int EditCheckLevel = kEditCheckClean;
    // Left by the S-1 Part I steps for the later S-1 steps.
    std::optional<double> S1p1CertifiedDate;
    std::array<bool, 7> S1p1AnswerFlags{}; // S-1 Part I lines 22 to 28
    std::array<bool, 7> S1p2AnswerFlags{}; // S-1 Part II lines 10 to 16 of the current report
    bool Rule1520Reported = false;
    bool Rule1525Reported = false;
    // The Medicare visits of worksheet S-3 Part I, worked out by the B-1 step for worksheet E.
    double medicareVisitSum = 0;
    // Empty until the run has asked the user to close the worksheet windows (once a run);
    // true when the user declined.
    std::optional<bool> windowsKeptOpen;

    // The findings in the order found; the Error table gets them at the end of the run.
    std::vector<ErrorFinding> findings;

    // The only ways a rule records a finding. The message is stored exactly as given.
    void AddNonFatalError(const QString& code, const QString& message);
    void AddPotentialError(const QString& code, const QString& message);

    // Runs one group of rules of the current step. A failure of the group (a database
    // error, a row the rules need that is missing) becomes one non-fatal "KSI" finding
    // that names the step and the cause (a missing worksheet table by its worksheet, with
    // the way to make it again); the step then goes on with its next group.
    void RunRuleGroup(const std::function<void()>& rules);

    // The worksheets whose missing tables failure findings have named.
    QStringList missingWorksheetsNamed;

    // The step being applied, as the failure findings name it.
    int stepOrder = 0;
    QString stepSubject;

    // What the steps read alike, kept for the run (editchecks/run_reads.h).
    std::shared_ptr<EditCheckReads> reads;
};

// One step of the run: reads the report and the run's state and records findings.
using EditCheckStep = void (*)(EditCheckRun& run);

struct EditCheckStepEntry {
    int order;
    const char* name;      // the routine's name
    const char* subject;   // what it checks, as failure findings name it
    EditCheckStep routine; // null while the step's rules are not built; the run skips it
};

// The twenty steps in run order.
const std::array<EditCheckStepEntry, 20>& EditCheckRunOrder();

// Checks the open report file and returns its level (0, 2 or 3). With no report file open
// it does nothing and returns 0. A failure of the Error table itself is shown in a box
// and gives 3.
int RunEditChecks();

// What the windows supply. Without them the run closes no window and shows no results.
// The closer closes every worksheet window (asking the user first) and returns true when
// the user declined.
using WorksheetFormsCloser = std::function<bool()>;
WorksheetFormsCloser SetWorksheetFormsCloser(WorksheetFormsCloser closer);
// Shows the results of the run just made, or reloads the window that shows them.
using EditCheckResultsHandler = std::function<void()>;
EditCheckResultsHandler SetEditCheckResultsHandler(EditCheckResultsHandler handler);
// Asks the windows to close the worksheet windows; false (nothing declined) without a closer.
bool CloseWorksheetFormsForEditChecks();
