#include "store/filed_number_check.h"

#include "platform/db/database.h"
#include "platform/db/open_report.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"

#include <cmath>

namespace {

constexpr qsizetype kShownCharacters = 40;

// Below this a number fits every number field of the report, whatever its decimals: only
// larger ones are laid out and measured. SQLite compares the stored form, ten-thousandths for
// a Currency column, which lets more through, never fewer.
constexpr double kFitsEveryField = 1e7;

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

std::optional<CellBeyondItsField> FirstInColumn(const QString& table, const QString& item,
                                                const FieldDef& column, FiledValueCheck check) {
    const QString name = Database::QuoteIdentifier(column.name);
    // A number column holds no text (the opening refuses it); a text column may keep a number.
    const QString candidates =
        column.type == DaoType::Text || column.type == DaoType::Memo
            ? QStringLiteral("typeof(%1) = 'text'").arg(name)
            : QStringLiteral("abs(%1) >= %2").arg(name, QString::number(kFitsEveryField));
    Recordset rows =
        gDB->OpenSnapshot(QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE %3 ORDER BY LineNum")
                              .arg(name, Database::QuoteIdentifier(table), candidates));
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(0).toCurrency();
        const QString field = FormFieldOf(item, line, column.name);
        const FieldValue value = rows.Field(1);
        if (!field.isEmpty())
            if (const std::optional<QString> problem = check(value, field))
                return CellBeyondItsField{line, column.name, value, *problem, {}};
        const QStringList answers = FormAnswersOf(item, line, column.name);
        if (IsNoneOfTheAnswers(value, answers))
            return CellBeyondItsField{line, column.name, value, QString(), answers};
    }
    return std::nullopt;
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

std::optional<CellBeyondItsField> FirstCellBeyondItsField(const QString& table, const QString& item,
                                                          const TableDef& columns,
                                                          FiledValueCheck check) {
    if (!HasFormFields(item) || !gDB->FieldExists(table, QStringLiteral("LineNum")))
        return std::nullopt;
    for (const FieldDef& column : columns.fields()) {
        if (column.name.compare(u"LineNum", Qt::CaseInsensitive) == 0 ||
            column.type == DaoType::Date || column.type == DaoType::Boolean ||
            !gDB->FieldExists(table, column.name))
            continue;
        if (std::optional<CellBeyondItsField> found = FirstInColumn(table, item, column, check))
            return found;
    }
    return std::nullopt;
}

void InstallFiledFieldCheck() {
    SetFormFieldCheck(FiledFieldProblem);
}
