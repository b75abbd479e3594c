/*
 * Keeps three program-wide stores: field rules and answer rules, both keyed by worksheet item
 * code, and one check that judges a value against a field code. Start-up code fills them through
 * the setters. Queries resolve the worksheet item to its code, copy the rule out and call it with
 * the line and column, and an unknown item or unset rule gives an empty result.
 */
#include "shell/form_fields.h"

#include "shell/worksheet_registry.h"

#include <utility>

namespace {

QHash<QString, FormFieldRule>& Rules() {
    static QHash<QString, FormFieldRule> rules;
    return rules;
}

QHash<QString, FormAnswerRule>& Answers() {
    static QHash<QString, FormAnswerRule> answers;
    return answers;
}

FormFieldCheck& Check() {
    static FormFieldCheck check;
    return check;
}

// Both stores share this lookup. An empty std::function comes back when nothing is found, so
// callers must test the rule before calling it, as calling an empty one throws.
template <typename Rule> Rule RuleOf(const QHash<QString, Rule>& rules, const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    return found ? rules.value(found->item->code) : Rule();
}

} // namespace

// The names are copied in lower case into the rule, which therefore outlives the argument. An
// unlisted column gives an empty code, meaning no field.
FormFieldRule SameFieldOnEveryLine(const QHash<QString, QString>& fieldOfColumn) {
    QHash<QString, QString> byLowerName;
    for (auto at = fieldOfColumn.cbegin(); at != fieldOfColumn.cend(); ++at)
        byLowerName.insert(at.key().toLower(), at.value());
    return [byLowerName](const Currency&, const QString& column) {
        return byLowerName.value(column.toLower());
    };
}

// Both functions must be set, as the returned rule calls them untested. The predicate is asked
// only about cells that have a field, and its answer replaces any calculated mark the inner rule
// made.
FormFieldRule WithCalculatedCells(FormFieldRule rule, FormCellPredicate calculated) {
    return [rule = std::move(rule), calculated = std::move(calculated)](const Currency& line,
                                                                        const QString& column) {
        FormField field = rule(line, column);
        field.calculated = !field.code.isEmpty() && calculated(line, column);
        return field;
    };
}

// Setting a code again replaces its rule. The code is matched exactly, case included, against the
// one the registry lookup gives.
void SetFormFields(const QString& code, FormFieldRule rule) {
    Rules()[code] = std::move(rule);
}

FormField FiledUnchecked(const QString& code) {
    FormField field(code);
    field.checked = false;
    return field;
}

FormField CalculatedField(const QString& code) {
    FormField field(code);
    field.calculated = true;
    return field;
}

FormFieldRule FormFieldRuleOf(const QString& item) {
    return RuleOf(Rules(), item);
}

QString FormFieldOf(const QString& item, const Currency& line, const QString& column) {
    const FormFieldRule rule = RuleOf(Rules(), item);
    return rule ? rule(line, column).checkedCode() : QString();
}

QString FiledFieldOf(const QString& item, const Currency& line, const QString& column) {
    const FormFieldRule rule = RuleOf(Rules(), item);
    return rule ? rule(line, column).code : QString();
}

void SetFormAnswers(const QString& code, FormAnswerRule rule) {
    Answers()[code] = std::move(rule);
}

QStringList FormAnswersOf(const QString& item, const Currency& line, const QString& column) {
    const FormAnswerRule rule = RuleOf(Answers(), item);
    return rule ? rule(line, column) : QStringList();
}

// Compares the whole text, so "yes" gives "Yes" but "Ye" gives nothing.
std::optional<QString> StatedAnswer(const QStringList& answers, const QString& typed) {
    for (const QString& answer : answers)
        if (answer.compare(typed, Qt::CaseInsensitive) == 0)
            return answer;
    return std::nullopt;
}

// "Col_12" gives 12, while "Col_0", "Col_-3" and "Col_x" all give 0, so 0 can't be a real column
// number.
int ColumnNumber(const QString& column) {
    if (!column.startsWith(u"Col_", Qt::CaseInsensitive))
        return 0;
    bool number = false;
    const int value = column.mid(4).toInt(&number);
    return number && value > 0 ? value : 0;
}

bool HasFormFields(const QString& item) {
    return static_cast<bool>(RuleOf(Rules(), item));
}

void SetFormFieldCheck(FormFieldCheck check) {
    Check() = std::move(check);
}

// Nothing is also the result while no check is installed or when the code is empty.
std::optional<QString> FormFieldProblem(const FieldValue& value, const QString& code) {
    return Check() && !code.isEmpty() ? Check()(value, code) : std::nullopt;
}
