#include "store/filed_number_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

#include <cmath>

namespace {

constexpr qsizetype kShownCharacters = 40;

QString NoNumber(const QString& text, const QString& code) {
    return QStringLiteral("\"%1\" is no number for its field %2")
        .arg(text.left(kShownCharacters), code);
}

// An emptied cell holds no answer; a text in another case is none, as the entry stores each
// as the form states it.
bool IsNoneOfTheAnswers(const FieldValue& value, const QStringList& answers) {
    return !answers.isEmpty() && !value.isNull() && !value.toText().isEmpty() &&
           !answers.contains(value.toText());
}

bool IsNumberField(const EcrFieldCode& field) {
    return field.letter == u'I' || field.letter == u'M' || field.letter == u'F';
}

// Below this magnitude a number surely fits the field: its largest value with room for a
// minus sign and the point, less a tenth for the rounding of the last decimal.
double SurelyFitsBelow(const EcrFieldCode& field) {
    const int decimals = field.letter == u'F' && field.hasPoint ? field.decimals + 1 : 0;
    return 0.9 * std::pow(10.0, field.width - 1 - decimals);
}

bool IsTextColumn(const FieldDef& column) {
    return column.type == DaoType::Text || column.type == DaoType::Memo;
}

// The columns whose cells may be filed: not the line number, a date or a flag.
QList<FieldDef> FiledColumns(const QString& table, const TableDef& columns) {
    QList<FieldDef> filed;
    for (const FieldDef& column : columns.fields())
        if (column.name.compare(u"LineNum", Qt::CaseInsensitive) != 0 &&
            column.type != DaoType::Date && column.type != DaoType::Boolean &&
            gDB->FieldExists(table, column.name))
            filed << column;
    return filed;
}

// The lines of a column whose cells satisfy the SQL condition on the (quoted) column, each
// with its value.
Recordset CellsWhere(const QString& table, const FieldDef& column, const QString& condition) {
    const QString name = Database::QuoteIdentifier(column.name);
    return gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE %3 ORDER BY LineNum")
                                 .arg(name, Database::QuoteIdentifier(table), condition.arg(name)));
}

bool Applies(const QString& item, const QString& table, const TableDef& columns) {
    return HasFormFields(item) && gDB->FieldExists(table, QStringLiteral("LineNum")) &&
           !columns.fields().isEmpty();
}

} // namespace

std::optional<QString> FiledNumberProblem(const FieldValue& value, const QString& code) {
    const EcrFieldCode field = ParseEcrFieldCode(code);
    if (field.letter != u'I' && field.letter != u'M' && field.letter != u'F')
        return std::nullopt;
    if (value.isNull() || (value.isText() && value.textValue().trimmed().isEmpty()))
        return std::nullopt;
    // A text is a number only as the entry reads one: the leading number the field would
    // take of "1.#INF", or the 0 it would take of a decimal too small for a double
    // ("1e-400"), is no number the user could have typed.
    const std::optional<double> number = NumericValue(value);
    if (!number || !std::isfinite(*number))
        return NoNumber(value.toText(), code);
    const std::optional<QString> digits = EcrNumberText(value, code);
    if (!digits)
        return NoNumber(value.toText(), code);
    if (digits->size() <= field.width)
        return std::nullopt;
    return QStringLiteral("%1 takes %2 positions where its field %3 has %4")
        .arg(digits->left(kShownCharacters), QString::number(digits->size()), code,
             QString::number(field.width));
}

std::optional<QString> FiledFieldProblem(const FieldValue& value, const QString& code) {
    if (!code.startsWith(u'D', Qt::CaseInsensitive))
        return FiledNumberProblem(value, code);
    const QString text = NzText(value).trimmed();
    // The date entries read the text as typed; a stored text that is none would be filed as
    // it stands in the date's place. A date is typed on one line: Calculate takes the line
    // breaks out of texts, which would leave "Jan\n1, 2024" no date.
    const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r');
    if (text.isEmpty() || (oneLine && ParseDateText(text)))
        return std::nullopt;
    return QStringLiteral("\"%1\" is no date for its field %2")
        .arg(text.left(kShownCharacters), code);
}

std::optional<QString> UnreadableFieldProblem(const FieldValue& value, const QString& code) {
    if (code.startsWith(u'D', Qt::CaseInsensitive))
        return FiledFieldProblem(value, code);
    if (!IsNumberField(ParseEcrFieldCode(code)) || !value.isText() ||
        value.textValue().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> number = NumericValue(value);
    if (!number || !std::isfinite(*number) || !EcrNumberText(value, code))
        return NoNumber(value.toText(), code);
    return std::nullopt;
}

std::optional<QString> WiderThanItsField(const FieldValue& value, const QString& code) {
    const EcrFieldCode field = ParseEcrFieldCode(code);
    if (!IsNumberField(field) || value.isNull())
        return std::nullopt;
    const std::optional<double> number = NumericValue(value);
    if (!number || !std::isfinite(*number) || std::abs(*number) < SurelyFitsBelow(field))
        return std::nullopt;
    const std::optional<QString> problem = FiledNumberProblem(value, code);
    // A text that is no number is the opening's to refuse, not a width.
    return problem && !UnreadableFieldProblem(value, code) ? problem : std::nullopt;
}

std::optional<CellBeyondItsField> FirstUnreadableCell(const QString& table, const QString& item,
                                                      const TableDef& columns) {
    if (!Applies(item, table, columns))
        return std::nullopt;
    for (const FieldDef& column : FiledColumns(table, columns)) {
        // A number column holds no text: the opening refuses it before this.
        if (!IsTextColumn(column))
            continue;
        for (Recordset rows = CellsWhere(table, column, QStringLiteral("typeof(%1) = 'text'"));
             !rows.Eof(); rows.MoveNext()) {
            const Currency line = rows.Field(0).toCurrency();
            const FieldValue value = rows.Field(1);
            const QString field = FormFieldOf(item, line, column.name);
            if (!field.isEmpty())
                if (const std::optional<QString> problem = UnreadableFieldProblem(value, field))
                    return CellBeyondItsField{line, column.name, value, *problem, {}};
            const QStringList answers = FormAnswersOf(item, line, column.name);
            if (IsNoneOfTheAnswers(value, answers))
                return CellBeyondItsField{line, column.name, value, QString(), answers};
        }
    }
    return std::nullopt;
}

QList<CellBeyondItsField> EntriesWiderThanTheirFields(const QString& table, const QString& item,
                                                      const TableDef& columns) {
    QList<CellBeyondItsField> wide;
    if (!Applies(item, table, columns))
        return wide;
    const FormFieldRule filedFields = FormFieldRuleOf(item);
    for (const FieldDef& column : FiledColumns(table, columns)) {
        // SQLite compares the stored form, ten-thousandths for a Currency column, which lets
        // more through, never fewer; a text is read as the field reads it.
        const QString candidates =
            IsTextColumn(column)
                ? QStringLiteral("typeof(%1) = 'text'")
                : QStringLiteral("abs(%1) >= %2")
                      .arg(QStringLiteral("%1"), QString::number(kFitsEveryNumberField));
        for (Recordset rows = CellsWhere(table, column, candidates); !rows.Eof(); rows.MoveNext()) {
            const Currency line = rows.Field(0).toCurrency();
            const FieldValue value = rows.Field(1);
            const FormField field = filedFields(line, column.name);
            // Calculate writes such a cell again from the entries.
            if (field.calculated)
                continue;
            if (const std::optional<QString> problem =
                    WiderThanItsField(value, field.checkedCode()))
                wide << CellBeyondItsField{line, column.name, value, *problem, {}};
        }
    }
    return wide;
}

void InstallFiledFieldCheck() {
    SetFormFieldCheck(FiledFieldProblem);
}
