/*
 * Decides, from a line number and its cell texts, how a row of the S-2 questionnaire may be
 * edited. Captions come first: an answer column without one stays locked. S2UnlockedColumns then
 * closes empty cells that a No leaves without purpose, asking table S2 when the deciding answer
 * sits on another line. Pick lists, typing completion and the entry check all draw on the answers
 * FormAnswersOf states for a cell. Table S2 is only read here; CheckS2Entry hands back either the
 * value to store or the text of a refusal.
 */
#include "worksheets/s/w_s2_edit_rules.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "worksheets/s/w_s_form_fields.h"

#include <QDate>
#include <algorithm>

namespace {

bool IsLine(const Currency& line, int whole) {
    return line == Currency::fromWhole(whole);
}

bool StartsWithYes(const QString& text) {
    return text.startsWith(u'Y', Qt::CaseInsensitive);
}

// One Yes among the selected rows is enough, and a result without rows counts as No. The query
// must put the answer in its first field.
bool StoredAnswerIsYes(const QString& sql, const SqlParams& lines) {
    Recordset rs = gDB->OpenSnapshot(sql, lines);
    for (; !rs.Eof(); rs.MoveNext())
        if (StartsWithYes(NzText(rs.Field(0))))
            return true;
    return false;
}

S2EntryCheck Refused(const QString& title, const QString& message, bool beep = false) {
    S2EntryCheck check;
    check.accepted = false;
    check.beep = beep;
    check.title = title;
    check.message = message;
    return check;
}

// Relies on S2EntryCheck starting out with accepted set to true.
S2EntryCheck Accepted(const QString& value) {
    S2EntryCheck check;
    check.value = FieldValue(value);
    return check;
}

// The form's answers of the cell (Yes, No, Y or N), in any case, stored as the form states
// them.
S2EntryCheck CheckYesNo(const QStringList& answers, const QString& typed, const QString& text) {
    if (const std::optional<QString> answer = StatedAnswer(answers, text))
        return Accepted(*answer);
    return Refused(QStringLiteral("Error: Invalid Yes/No Entry"),
                   QStringLiteral("You're attempting to enter invalid data ['") + typed +
                       QStringLiteral("'].  The cell you're attempting to input or modify only "
                                      "accepts Yes or No ('Y' or 'N') data.  Your entry or "
                                      "modification is being discarded.  Select OK to continue."),
                   /*beep=*/true);
}

S2EntryCheck DateRefused() {
    return Refused(QStringLiteral("Entry Error"), QStringLiteral("Please enter a valid date."));
}

// The one answer the typed text begins, in any case (line 2's Voluntary or Involuntary, line
// 4's Audited, Compiled or Reviewed), stored as the form states it.
S2EntryCheck CheckKind(const QStringList& answers, const QString& text) {
    // The text must not be empty: every answer starts with an empty string, so the first would
    // win. CheckS2Entry returns before that can happen. With Voluntary and Involuntary stated,
    // "inv" is stored as Involuntary, while "vx" begins neither and is refused.
    for (const QString& answer : answers)
        if (answer.startsWith(text, Qt::CaseInsensitive))
            return Accepted(answer);
    // The refusal lists initials: Audited, Compiled and Reviewed become A/C/R.
    QStringList letters;
    for (const QString& answer : answers)
        letters.append(answer.left(1));
    return Refused(QStringLiteral("Entry Error"),
                   QStringLiteral("This field only accepts %1 for input.").arg(letters.join(u'/')));
}

// January 1, 1966 itself passes; text that does not parse as a date fails.
bool IsDateFrom1966(const QString& text) {
    const std::optional<double> date = ParseDateText(text);
    return date && *date >= DateValueOf(1966, 1, 1);
}

// Turns a grid column into the table's field name: kS2Col3 is 4, and 4 - 2 + 1 gives Col_3.
QString ColumnOf(int col) {
    return QStringLiteral("Col_%1").arg(col - kS2Col1 + 1);
}

// The cells the form files as a date.
bool IsDateCell(const Currency& line, int col) {
    return FormFieldOf(QStringLiteral("S2"), line, ColumnOf(col)).startsWith(u'D');
}

QStringList AnswersOf(const Currency& line, int col) {
    return FormAnswersOf(QStringLiteral("S2"), line, ColumnOf(col));
}

bool IsQuestion(const QStringList& answers) {
    return answers == S2QuestionAnswers();
}

} // namespace

// S2UnlockedColumns tests these captions for emptiness, so giving a column a caption here also
// opens its cell for editing.
std::array<S2Heading, kS2ColumnCount> S2LineHeadings(const Currency& line) {
    std::array<S2Heading, kS2ColumnCount> headings;
    headings[kS2TextColumn] = {QStringLiteral("0"), QStringLiteral("Description")};
    headings[kS2Col1] = {QStringLiteral("1"), QStringLiteral("(Y/N)")};
    const auto set = [&headings](int col, const char* number, const char* caption) {
        headings[col] = {QString::fromLatin1(number), QString::fromLatin1(caption)};
    };
    if (IsLine(line, 1) || IsLine(line, 11) || IsLine(line, 12)) {
        set(kS2Col2, "2", "Date");
    } else if (IsLine(line, 2)) {
        set(kS2Col2, "2", "Date");
        set(kS2Col3, "3", "V/I");
    } else if (IsLine(line, 4)) {
        set(kS2Col2, "2", "A/C/R");
        set(kS2Col3, "3", "Date");
        set(kS2Col4, "4", "Different (Y/N)");
    } else if (IsLine(line, 17)) {
        set(kS2Col1, "1", "First");
        set(kS2Col2, "2", "Last");
        set(kS2Col3, "3", "Title");
    } else if (IsLine(line, 18)) {
        set(kS2Col1, "1", "Employer");
    } else if (IsLine(line, 19)) {
        set(kS2Col1, "1", "Telephone");
        set(kS2Col2, "2", "Email");
    }
    return headings;
}

std::array<bool, kS2ColumnCount> S2UnlockedColumns(const S2LineState& state) {
    std::array<bool, kS2ColumnCount> unlocked{};
    const auto headings = S2LineHeadings(state.line);
    // Starting at the first answer column leaves the line number and the description locked unless
    // a rule below opens them.
    for (int col = kS2Col1; col < kS2ColumnCount; ++col)
        unlocked[col] = !headings[col].caption.isEmpty();
    const QString& answer = state.cells[kS2Col1];
    const bool answeredYes = StartsWithYes(answer);
    // Line 15's text may be replaced by a description of the other adjustments.
    if (state.line.wholePart() == 15 && answeredYes)
        unlocked[kS2TextColumn] = true;
    // An empty cell that a No answer makes superfluous cannot be filled; a filled one can
    // still be changed or cleared.
    const auto lockWhenEmpty = [&](int col) {
        if (state.cells[col].isEmpty())
            unlocked[col] = false;
    };
    if (state.line >= Currency::fromWhole(1) && state.line <= Currency::fromWhole(7)) {
        if (!answeredYes)
            for (int col = kS2Col2; col <= (IsLine(state.line, 4) ? kS2Col3 : kS2Col4); ++col)
                lockWhenEmpty(col);
    } else if (IsLine(state.line, 9) || IsLine(state.line, 10)) {
        if (!StoredAnswerIsYes(QStringLiteral("SELECT Col_1 FROM S2 WHERE LineNum = ?"),
                               {Currency::fromWhole(8)}))
            lockWhenEmpty(kS2Col1);
    } else if (state.line >= Currency::fromWhole(13) && state.line <= Currency::fromWhole(15)) {
        if (!StoredAnswerIsYes(QStringLiteral("SELECT Col_1 FROM S2 WHERE LineNum IN (?, ?)"),
                               {Currency::fromWhole(11), Currency::fromWhole(12)}) &&
            state.currentColumn >= 0 && state.currentColumn < kS2ColumnCount)
            lockWhenEmpty(state.currentColumn);
    }
    return unlocked;
}

QStringList S2PickListOf(const Currency& line, int col) {
    const QStringList answers = AnswersOf(line, col);
    QStringList offered;
    // A letter that stands for another answer ("Y" for "Yes") is no item of its own.
    for (const QString& answer : answers) {
        // Of Yes, No, Y and N, the single letters drop out because a longer answer begins with
        // them. Without the inequality each answer would match itself and the list would come out
        // empty.
        const bool standsForAnother =
            std::any_of(answers.begin(), answers.end(), [&answer](const QString& other) {
                return other != answer && other.startsWith(answer);
            });
        if (!standsForAnother)
            offered.append(answer);
    }
    return offered;
}

bool S2ShowsPickButton(const Currency& line, int col) {
    return !S2PickListOf(line, col).isEmpty();
}

QStringList S2PickListCaptions(const QStringList& list) {
    QStringList captions;
    // Captions keep the order and number of the answers, so a position in one list is valid in the
    // other.
    for (const QString& answer : list)
        captions.append(answer.left(1) + QStringLiteral(" - ") + answer);
    return captions;
}

std::optional<QString> S2QuestionCompletion(const Currency& line, int col, const QString& text) {
    if (text.isEmpty() || !IsQuestion(AnswersOf(line, col)))
        return std::nullopt;
    // Only the first character counts, so "yx" also completes to Yes. Searching the pick list and
    // not the raw answers gives the full word, never a bare Y.
    for (const QString& answer : S2PickListOf(line, col))
        if (answer.startsWith(text.at(0), Qt::CaseInsensitive))
            return answer;
    return std::nullopt;
}

S2EntryCheck CheckS2Entry(const Currency& line, int col, const FieldValue& entry) {
    const QString text = NzText(entry);
    S2EntryCheck unchecked;
    unchecked.value = entry;
    if (text.isEmpty() || col < kS2Col1 || col > kS2Col4)
        return unchecked;
    // Stated answers take precedence over the date rule; a cell with neither is accepted
    // unchanged.
    const QStringList answers = AnswersOf(line, col);
    if (!answers.isEmpty())
        return IsQuestion(answers) ? CheckYesNo(answers, entry.toText(), text)
                                   : CheckKind(answers, text);
    if (IsDateCell(line, col)) {
        // The date line 4's report became available on may be any date since 1966; the others
        // are dates of the report's own time.
        const bool date =
            IsLine(line, 4) ? IsDateFrom1966(text) : IsValidReportDate(FieldValue(text));
        if (!date)
            return DateRefused();
        // The date is judged as typed, before WithYearOfEntry is applied. The original FieldValue
        // is kept unless that call changes the text.
        if (const QString complete = WithYearOfEntry(text); complete != text)
            unchecked.value = FieldValue(complete);
        return unchecked;
    }
    return unchecked;
}
