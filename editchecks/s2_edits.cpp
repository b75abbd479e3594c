// Worksheet S-2: every question answered "Y" or "N", the columns of an answer filled in
// exactly when it is "Y", questions 3 and 5 in step with worksheets A-2-1 and A, and the
// preparer contact lines filled in.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/a/w_a_family_lines.h"

#include <cmath>

namespace {

const QString kHeading = QStringLiteral("Worksheet S-2: ");

// Builds the field name from the number, so Column(row, 3) reads Col_3. Callers test the result
// with isEmpty() to tell a blank column from a filled one.
QString Column(const Recordset& row, int column) {
    return NzText(row.Field(QStringLiteral("Col_%1").arg(column)));
}

// The first character of the trimmed column, upper-cased: "Yes", "yes" and "Y" give "Y".
QString Answer(const Recordset& row) {
    return Column(row, 1).left(1).toUpper();
}

// The comparison is exact, so callers pass the upper-cased text from Answer(); an empty answer or
// any other letter gives false.
bool IsYesOrNo(const QString& answer) {
    return answer == u"Y" || answer == u"N";
}

// One pass over the questions: what a line leaves for the lines after it.
struct QuestionPass {
    // Held by reference, so the pass must not outlive the run. Messages go straight into it, under
    // the SectionHeading in force when they are added.
    EditCheckRun& run;
    QString carriedAnswer;  // of lines 1 to 8, 11 and 12; read by lines 9 and 10
    bool psrReport = false; // line 11 or 12 answered "Y"
    // Set by any line that lacks a proper answer and never cleared, so EditCheckS2 adds one 1400S
    // after the loop however many lines fail.
    bool answerMissing = false;

    void NonFatal(const QString& code, const QString& text) {
        run.AddNonFatalError(code, run.SectionHeading + text);
    }
    void RequireAnswer(const QString& answer) {
        if (!IsYesOrNo(answer))
            answerMissing = true;
    }
    // A follow-up question: answered when its lead question is "Y", empty otherwise.
    void CheckFollowUp(const Recordset& row, bool leadIsYes) {
        // With a "Y" lead, an empty answer or an "X" sets the flag. With any other lead, whatever
        // text is in column 1 sets it, even a plain "N".
        if (leadIsYes ? !IsYesOrNo(Answer(row)) : !Column(row, 1).isEmpty())
            answerMissing = true;
    }
    void CheckLine1(const Recordset& row);
    void CheckLine2(const Recordset& row);
    void CheckLine3(const QString& answer);
    void CheckLine4(const Recordset& row);
    void CheckLine5(const QString& answer);
    void CheckPsrLine(const Recordset& row, int line);
};

void QuestionPass::CheckLine1(const Recordset& row) {
    const QString answer = Answer(row);
    const FieldValue date = row.Field(QStringLiteral("Col_2"));
    // An answer that is neither "Y" nor "N" passes both branches without a 1405S; RequireAnswer
    // picks it up for the closing 1400S instead.
    if (answer == u"Y" && !IsValidReportDate(date))
        NonFatal(QStringLiteral("1405S"),
                 QStringLiteral("Line 1, Column 2, must contain a valid date when Column 1 is "
                                "\"Y\"."));
    else if (answer == u"N" && !IsBlank(date))
        NonFatal(QStringLiteral("1405S"),
                 QStringLiteral("Line 1, Column 2, must be empty when Column 1 is not \"Y\"."));
}

void QuestionPass::CheckLine2(const Recordset& row) {
    const QString answer = Answer(row);
    const QString kind = Column(row, 3).left(1).toUpper();
    // A bad date and a bad kind share one message, so a line failing both gets a single 1410S. The
    // kind is judged by its first letter in either case: "initial" counts as "I".
    if (answer == u"Y" &&
        (!IsValidReportDate(row.Field(QStringLiteral("Col_2"))) || (kind != u"I" && kind != u"V")))
        NonFatal(QStringLiteral("1410S"),
                 QStringLiteral("Line 2, Column 2 & 3, must be completed when Column 1 is "
                                "\"Y\"."));
    else if (answer == u"N" && (!Column(row, 2).isEmpty() || !Column(row, 3).isEmpty()))
        NonFatal(QStringLiteral("1410S"),
                 QStringLiteral("Line 2, Column 2 & 3, must be empty when Column 1 is not "
                                "\"Y\"."));
}

// Related organizations: worksheet A-2-1 shows them exactly when the answer is "Y". These
// messages name both worksheets and go without the heading.
void QuestionPass::CheckLine3(const QString& answer) {
    // Leaves before A21p1 is read: without a clear answer there is nothing to hold the totals
    // against, and the missing answer is reported through RequireAnswer.
    if (!IsYesOrNo(answer))
        return;
    const Recordset totals = ReadWorksheetLine(
        QStringLiteral("A21p1"), QStringLiteral("Worksheet A-2-1 Part I"), kTotalLineA21p1);
    const double allowable = Amount(totals, QStringLiteral("Col_4"));
    const double included = Amount(totals, QStringLiteral("Col_5"));
    if (answer == u"N") {
        // Any amount other than zero counts here, a negative one included: -50 in column 4
        // contradicts an "N".
        if (allowable != 0 || included != 0)
            run.AddNonFatalError(
                QStringLiteral("1420S"),
                QStringLiteral("Worksheet A-2-1 Part I, Line 5, Columns 4 and 5 must be zero "
                               "when Worksheet S-2, Line 3, Column 1 is \"N\"."));
        return;
    }
    // One positive column is enough: 0 and 250 pass, while -10 and 0 do not. There is no return
    // after the message, so the symbol check below still runs and a second 1430S can follow.
    if (allowable <= 0 && included <= 0)
        run.AddNonFatalError(
            QStringLiteral("1430S"),
            QStringLiteral("Worksheet A-2-1 Part I, Line 5, Columns 4 or 5 must be greater than "
                           "zero when Worksheet S-2, Line 3, Column 1 is \"Y\"."));
    // The symbols compare without regard to case, as the report file's texts always have.
    const Recordset related = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A21p2 WHERE Col_1 COLLATE JETTEXT >= ? AND "
                       "Col_1 COLLATE JETTEXT <= ? LIMIT 1"),
        {QStringLiteral("A"), QStringLiteral("G")});
    // The query stops at one row because only existence matters: a single related organization
    // with a symbol in the range satisfies the rule, whatever the other rows hold.
    if (related.Eof())
        run.AddNonFatalError(
            QStringLiteral("1430S"),
            QStringLiteral("Worksheet A-2-1 Part II, Line 6-10, Columns 1 must be \"A\" through "
                           "\"G\" when Worksheet S-2, Line 3, Column 1 is \"Y\"."));
}

// Financial statements: the kind of engagement and the date they will be available.
void QuestionPass::CheckLine4(const Recordset& row) {
    const QString differs = Column(row, 4).left(1);
    // Stands before the test of column 1, so column 4 is required whether or not the line is
    // answered "Y".
    if (differs != u"Y" && differs != u"N")
        NonFatal(QStringLiteral("1400S"), QStringLiteral("Line 4, Column 4, must be filled in."));
    const QString kind = Column(row, 2).left(1);
    // Anything but "Y" takes this branch, a blank answer too. Column 2 must then be empty, and
    // column 3 is not looked at.
    if (Answer(row) != u"Y") {
        if (!kind.isEmpty()) {
            NonFatal(QStringLiteral("1440S"),
                     QStringLiteral("Line 4, Column 2 must be empty when Column 1 is not "
                                    "\"Y\"."));
            answerMissing = true;
        }
        return;
    }
    if (kind != u"A" && kind != u"C" && kind != u"R")
        NonFatal(QStringLiteral("1440S"),
                 QStringLiteral("Line 4, Column 2, must contain either \"A\", \"C\" or \"R\" "
                                "when Column 1 is \"Y\"."));
    const FieldValue available = row.Field(QStringLiteral("Col_3"));
    // The date is optional: a blank one ends the check without a message, and only a filled one is
    // tested for validity and then for lying ahead.
    if (IsBlank(available))
        return;
    if (!IsValidReportDate(available))
        NonFatal(QStringLiteral("KSI"), QStringLiteral("Line 4, Column 3, must be a valid future "
                                                       "date."));
    else if (std::floor(*DateOfValue(FieldValue(NzText(available)))) <= Clock::TodayValue())
        run.AddPotentialError(QStringLiteral("KSI"),
                              run.SectionHeading +
                                  QStringLiteral("Line 4, Column 3, should be in the future."));
}

// Intern-resident costs: claimed exactly when worksheet A line 47 carries them.
void QuestionPass::CheckLine5(const QString& answer) {
    const Recordset gme = ReadWorksheetLine(QStringLiteral("A"), QStringLiteral("Worksheet A"),
                                            Currency::fromWhole(47));
    const double costs = Amount(gme, QStringLiteral("Col_3"));
    // Any answer other than "Y" is treated as "N" here, a blank one included, so costs of 1200
    // beside an empty answer give this message.
    if (answer != u"Y" && costs != 0)
        run.AddPotentialError(QStringLiteral("KSI"),
                              run.SectionHeading +
                                  QStringLiteral("Line 5 is \"N\", then Worksheet A, Cost Center "
                                                 "47 must be zero."));
    else if (answer == u"Y" && costs == 0)
        run.AddPotentialError(QStringLiteral("KSI"),
                              run.SectionHeading +
                                  QStringLiteral("Line 5 is \"Y\", then Worksheet A, Cost Center "
                                                 "47 must not be zero."));
}

// Lines 11 and 12: a report prepared from the PS&R gives its paid-through date.
void QuestionPass::CheckPsrLine(const Recordset& row, int line) {
    const QString answer = Answer(row);
    const QString code = QStringLiteral("14") + QString::number(line - 4) + QStringLiteral("0S");
    const FieldValue date = row.Field(QStringLiteral("Col_2"));
    if (answer == u"Y" && !IsValidReportDate(date))
        NonFatal(code, QStringLiteral("Line %1, Column 2 must contain a valid date when Column 1 "
                                      "is \"Y\".")
                           .arg(line));
    else if (answer == u"N" && !IsBlank(date))
        NonFatal(code,
                 QStringLiteral("Line %1, Column 2, must be empty when Column 1 is not \"Y\".")
                     .arg(line));
}

// The whole line number of a question (1 to 16), or 0 for any other line.
int QuestionLine(const Recordset& row) {
    const Currency line = row.Field(QStringLiteral("LineNum")).toCurrency();
    // Sub-lines are dropped as well as lines out of range: 3 gives 3, while 3.01 and 17 both give
    // 0 and the caller skips them.
    if (line.fractionTicks() != 0 || line.wholePart() < 1 || line.wholePart() > 16)
        return 0;
    return static_cast<int>(line.wholePart());
}

} // namespace

void EditCheckS2(EditCheckRun& run) {
    run.SectionHeading = kHeading;
    QuestionPass pass{run, {}, false, false};
    Recordset rows = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S2 ORDER BY LineNum"));
    for (; !rows.Eof(); rows.MoveNext()) {
        const int line = QuestionLine(rows);
        if (line == 0)
            continue;
        const QString answer = Answer(rows);
        switch (line) {
        case 1:
            pass.CheckLine1(rows);
            break;
        case 2:
            pass.CheckLine2(rows);
            break;
        // A worksheet the question reads that fails is reported, and the questions go on.
        case 3:
            // The lambda holds references to the pass and to this row's answer, so it has to run
            // before the loop moves on.
            run.RunRuleGroup([&pass, &answer] { pass.CheckLine3(answer); });
            break;
        case 4:
            pass.CheckLine4(rows);
            break;
        case 5:
            run.RunRuleGroup([&pass, &answer] { pass.CheckLine5(answer); });
            break;
        case 9:
        case 10:
            pass.CheckFollowUp(rows, pass.carriedAnswer == u"Y");
            break;
        case 11:
        case 12:
            if (answer == u"Y")
                pass.psrReport = true;
            pass.CheckPsrLine(rows, line);
            break;
        case 13:
        case 14:
        case 15:
            pass.CheckFollowUp(rows, pass.psrReport);
            break;
        default:
            break;
        }
        // Lines 9 and 10 answer line 8 and 13 to 15 the PS&R lines; line 4's answer may be
        // missing while its column 2 is empty; line 5 is held against worksheet A alone.
        const bool carriesAnswer = line <= 12 && line != 5 && line != 9 && line != 10;
        if ((carriesAnswer && line != 4) || line == 16)
            pass.RequireAnswer(answer);
        if (carriesAnswer)
            pass.carriedAnswer = answer;
    }
    if (pass.answerMissing)
        pass.NonFatal(QStringLiteral("1400S"),
                      QStringLiteral(" there must be a \"Y\" or \"N\" response for lines 1 - 8, "
                                     "11, 12, and 16. If line 8 is \"Y\" then lines 9 and 10 "
                                     "must be \"Y\" or \"N\". If line 11 or 12 is \"Y\" then "
                                     "lines 13, 14, and 15 must be \"Y\" or \"N\"."));
}

void EditCheckS2Contacts(EditCheckRun& run) {
    run.SectionHeading = kHeading;
    Recordset rows =
        gDB->OpenSnapshot(QStringLiteral("SELECT * FROM S2 WHERE LineNum >= ? ORDER BY LineNum"),
                          {Currency::fromWhole(17)});
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
        // Captures the recordset by reference, so each call reads the row the loop stands on.
        const auto empty = [&rows](int column) { return Column(rows, column).isEmpty(); };
        QString text;
        // Whole line numbers are compared exactly, so a sub-line such as 17.01 or any line after
        // 19 leaves the text empty and gives no message.
        if (line == Currency::fromWhole(17) && (empty(1) || empty(2) || empty(3)))
            text = QStringLiteral("Line %1, Column 1, 2 and 3 must be completed.");
        else if (line == Currency::fromWhole(18) && empty(1))
            text = QStringLiteral("Line %1, Column 1 must be completed.");
        else if (line == Currency::fromWhole(19) && (empty(1) || empty(2)))
            text = QStringLiteral("Line %1, Column 1 and 2 must be completed.");
        if (!text.isEmpty())
            run.AddPotentialError(QStringLiteral("2220S"),
                                  run.SectionHeading + text.arg(line.toString()));
    }
}
