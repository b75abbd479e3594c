#include "shell/form_fields.h"

#include "shell/worksheet_registry.h"

#include <utility>

namespace {

QHash<QString, FormFieldRule>& Rules() {
    static QHash<QString, FormFieldRule> rules;
    return rules;
}

FormFieldCheck& Check() {
    static FormFieldCheck check;
    return check;
}

FormFieldRule RuleOf(const QString& item) {
    const std::optional<WorksheetLookup> found = LookupWorksheetItem(item);
    return found ? Rules().value(found->item->code) : FormFieldRule();
}

} // namespace

FormFieldRule SameFieldOnEveryLine(const QHash<QString, QString>& fieldOfColumn) {
    QHash<QString, QString> byLowerName;
    for (auto at = fieldOfColumn.cbegin(); at != fieldOfColumn.cend(); ++at)
        byLowerName.insert(at.key().toLower(), at.value());
    return [byLowerName](const Currency&, const QString& column) {
        return byLowerName.value(column.toLower());
    };
}

void SetFormFields(const QString& code, FormFieldRule rule) {
    Rules()[code] = std::move(rule);
}

FormFieldRule FormFieldsOf(const QString& code) {
    return Rules().value(code);
}

QString FormFieldOf(const QString& item, const Currency& line, const QString& column) {
    const FormFieldRule rule = RuleOf(item);
    return rule ? rule(line, column) : QString();
}

int ColumnNumber(const QString& column) {
    if (!column.startsWith(u"Col_", Qt::CaseInsensitive))
        return 0;
    bool number = false;
    const int value = column.mid(4).toInt(&number);
    return number && value > 0 ? value : 0;
}

bool HasFormFields(const QString& item) {
    return static_cast<bool>(RuleOf(item));
}

void SetFormFieldCheck(FormFieldCheck check) {
    Check() = std::move(check);
}

std::optional<QString> FormFieldProblem(const FieldValue& value, const QString& code) {
    return Check() && !code.isEmpty() ? Check()(value, code) : std::nullopt;
}
