/*
 * Words the message for a print that holds a control character. PiControlSentence searches the
 * worksheets' stored texts for the same character and names the cell, falling back on the line of
 * the print. RunSealOnPrintImage calls it when a print has such a character and throws the
 * sentence as a PiLineMisfit.
 */
#include "filing/pi_line_check.h"

#include "filing/ecr_dispatch.h"
#include "filing/ecr_record.h"
#include "platform/db/database.h"
#include "platform/db/open_report.h"

#include <QRegularExpression>
#include <optional>

namespace {

// "Column 1", "Column 8.01" for the form's columns (Col_1, Col_801); a column of another name
// by its name ("Description").
QString ColumnText(const QString& name) {
    static const QRegularExpression formColumn(QStringLiteral("^Col_([0-9]+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = formColumn.match(name);
    if (!m.hasMatch())
        return name;
    // The last two of three or more digits are decimals: "801" gives "8.01", while "12" stays
    // "12".
    const QString digits = m.captured(1);
    return QStringLiteral("Column ") +
           (digits.size() > 2 ? digits.chopped(2) + u'.' + digits.right(2) : digits);
}

// The place of the first text cell of the table, in line order, that holds the character.
std::optional<QString> CellHolding(const QString& table, const QString& worksheet, char16_t c) {
    // The query below selects and sorts by LineNum, so a table without it cannot be searched.
    if (!gDB->FieldExists(table, QStringLiteral("LineNum")))
        return std::nullopt;
    for (const FieldDef& column : gDB->Fields(table)) {
        if (column.type != DaoType::Text && column.type != DaoType::Memo)
            continue;
        const QString name = Database::QuoteIdentifier(column.name);
        // SQLite types each value, not just the column; typeof leaves out nulls and numbers.
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum, %1 FROM %2 WHERE typeof(%1) = 'text' ORDER BY LineNum")
                .arg(name, Database::QuoteIdentifier(table)));
        for (; !rows.Eof(); rows.MoveNext())
            if (rows.Field(1).toText().contains(QChar(c)))
                return QStringLiteral("Worksheet %1, Line %2, %3")
                    .arg(worksheet, rows.Field(0).toCurrency().toString(), ColumnText(column.name));
    }
    return std::nullopt;
}

std::optional<QString> WorksheetCellHolding(char16_t c) {
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(*gDB))
        if (gDB->TableExists(worksheet.item))
            if (std::optional<QString> place = CellHolding(worksheet.item, worksheet.itemName, c))
                return place;
    return std::nullopt;
}

} // namespace

QString PiControlSentence(const PrintedControl& control) {
    const QString held =
        QStringLiteral("%1 (character %2), which no PI line may hold")
            .arg(ControlCharacterName(control.character), QString::number(control.character));
    // The search goes by character alone, so it names the first cell holding one like it, and
    // control.line serves only when no cell does.
    if (const std::optional<QString> place = WorksheetCellHolding(control.character))
        return QStringLiteral("%1 cannot be printed into the PI file: its text holds %2.")
            .arg(*place, held);
    return QStringLiteral("Line %1 of the PI file cannot be written: it holds %2.")
        .arg(QString::number(control.line), held);
}
