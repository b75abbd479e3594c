// Numeric field widths: each numeric cell formatted as the ECR file carries it must fit the
// record's field, 11 positions, or 13 on a unit cost multiplier row; and each number must fit
// the field the filed report states for its cell (shell/form_fields.h), which the ECR build
// refuses to cut.

#include "editchecks/edit_check_reading.h"
#include "editchecks/edit_check_run.h"
#include "editchecks/edit_check_steps.h"
#include "editchecks/run_reads.h"
#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"
#include "store/ecr_field_format.h"
#include "store/filed_number_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kFieldWidth = 11;
constexpr int kMultiplierFieldWidth = 13;

// The ECR formats of numbers, I16, F16.2 and F16.6, and the size below which an amount surely
// fits 11 positions in it: "-99999999", "-999999.99" (rounded up at most to "-1000000.00"),
// "-99.999999" (at most "-100.000000"). Only a larger amount is laid out to be measured, whole
// as the ECR writer lays it out before its field's width is applied.
struct NumberFormat {
    QString code;
    double fitsBelow;
};
const NumberFormat kWholeFormat{QStringLiteral("I16"), 1e8};
const NumberFormat kTwoDecimalsFormat{QStringLiteral("F16.2"), 1e6};
const NumberFormat kSixDecimalsFormat{QStringLiteral("F16.6"), 100};

// Whether text holds each of the needles (lower-case ASCII), letters in either case.
// Folding the text's case once gives what a search ignoring case gives only while the text
// is ASCII; other texts are searched as they are.
class CaseFreeText {
public:
    explicit CaseFreeText(const QString& text)
        : text_(text),
          ascii_(std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })),
          lower_(ascii_ ? text.toLower() : QString()) {}
    bool contains(QStringView needle) const {
        return ascii_ ? lower_.contains(needle) : text_.contains(needle, Qt::CaseInsensitive);
    }

private:
    const QString& text_;
    bool ascii_;
    QString lower_;
};

// How the row's floating-point amounts are formatted, as its text cells say.
struct RowFormat {
    const NumberFormat* format = nullptr;
    bool multiplier = false;

    // A description of a multiplier, a ratio or an average gives the amounts after it
    // their decimals.
    void readText(const QString& text) {
        const CaseFreeText cell(text);
        if (cell.contains(u"unit cost mult")) {
            format = &kSixDecimalsFormat;
            multiplier = true;
        } else if (cell.contains(u"ratio of") || text.contains(u"RCC", Qt::CaseSensitive)) {
            format = &kSixDecimalsFormat;
        } else if (cell.contains(u"cost per visit") || cell.contains(u"per diem") ||
                   cell.contains(u"avg")) {
            format = &kTwoDecimalsFormat;
        }
    }
};

// The format of a cell of the type; a floating-point cell takes its row's (null here).
const NumberFormat* CellFormat(DaoType type) {
    switch (type) {
    case DaoType::Integer:
    case DaoType::Long:
        return &kWholeFormat;
    case DaoType::Currency:
        return &kTwoDecimalsFormat;
    default:
        return nullptr;
    }
}

// Whether the value, a number held as one, surely fits the narrower field in the format.
bool FitsSurely(const FieldValue& value, const NumberFormat& format) {
    switch (value.kind()) {
    case FieldKind::Integer:
    case FieldKind::Long:
    case FieldKind::Double:
    case FieldKind::Currency:
        return std::abs(value.toDouble()) < format.fitsBelow; // false for NaN
    default:
        return false;
    }
}

// Whether the value may be wider than the field it is filed in: a number no field surely
// carries, or a text that may be a number (one kept as text). Asked of nearly every cell of
// the two runs: a text is judged by its first character after blanks, without a copy.
bool MayBeWiderThanAField(const FieldValue& value) {
    if (value.isText()) {
        for (const QChar c : value.textValue())
            if (!c.isSpace())
                return c.isDigit() || c == u'+' || c == u'-' || c == u'.';
        return false;
    }
    return !FitsSurely(value, NumberFormat{QString(), kFitsEveryNumberField});
}

// The malpractice amounts of S-1 Part I line 21 and S-1 Part II line 10 are kept as text
// but filed as whole numbers.
bool IsMalpracticeRow(const QString& item, bool siteReport, const FieldValue& line) {
    if (line.kind() != FieldKind::Currency)
        return false;
    const Currency number = line.toCurrency();
    return (item == u"S1p1" && number == Currency::fromWhole(21)) ||
           (siteReport && number == Currency::fromWhole(10));
}

QString FindOrderColumn(EditCheckRun& run, const QString& item);

// Found once a run: the run reads every table in that order twice.
QString OrderColumnOf(EditCheckRun& run, const QString& item) {
    return RunOrderColumn(run, item, [&run, &item] { return FindOrderColumn(run, item); });
}

void CheckTable(EditCheckRun& run, const ListedWorksheet& table) {
    const QString orderColumn = OrderColumnOf(run, table.item);
    const QList<FieldDef> fields = gDB->Fields(table.item);
    Recordset rows = gDB->OpenSnapshot(
        // A text column orders as Jet orders text; the collation leaves numbers as they are.
        QStringLiteral("SELECT * FROM %1 ORDER BY %2 COLLATE JETTEXT")
            .arg(Database::QuoteIdentifier(table.item), Database::QuoteIdentifier(orderColumn)));
    const int orderIndex = rows.FieldIndex(orderColumn);
    const int lineIndex = rows.FieldIndex(QStringLiteral("LineNum"));
    const bool ftesTable = table.item == u"S3p3";
    const bool gmeTable = table.item == u"Bp2";
    const bool siteReport = IsSiteReportCode(table.item);
    // The fields the worksheet's cells are filed in, read only for the few large numbers and
    // numbers kept as text.
    const FormFieldRule filedFields = FormFieldRuleOf(table.item);
    for (; !rows.Eof(); rows.MoveNext()) {
        RowFormat row;
        if (ftesTable)
            row.format = &kTwoDecimalsFormat;
        // The row's texts are read only when a cell needs what they say: most cells are
        // empty or small enough to fit whatever the texts say.
        int textsRead = 0;
        const auto readTextsBefore = [&](int end) {
            for (; textsRead < end; ++textsRead)
                if (fields[textsRead].type == DaoType::Text ||
                    fields[textsRead].type == DaoType::Memo)
                    row.readText(NzText(rows.Field(textsRead)));
        };
        const bool malpracticeRow =
            lineIndex >= 0 && IsMalpracticeRow(table.item, siteReport, rows.Field(lineIndex));
        // Read only for a cell that may be wider than its field.
        const auto lineOfRow = [&]() -> std::optional<Currency> {
            const FieldValue line = lineIndex >= 0 ? rows.Field(lineIndex) : FieldValue::null();
            return line.isNumber() ? std::optional<Currency>(line.toCurrency()) : std::nullopt;
        };
        for (int column = 0; column < fields.size(); ++column) {
            const FieldDef& field = fields[column];
            const FieldValue value = rows.Field(column);
            // An empty cell is filed as blanks, which always fit.
            if (value.isNull())
                continue;
            // Laid out whole, not cut to the field: the finding names the value by its digits.
            const auto findWiderThan11 = [&]() -> bool {
                const NumberFormat* format = CellFormat(field.type);
                bool rowFormat = field.type == DaoType::Double;
                // Past the line number and the description.
                if (malpracticeRow && column >= 2) {
                    format = &kWholeFormat;
                    rowFormat = false;
                }
                // The ratio of Title XVIII visits to total visits.
                if (gmeTable && field.name.compare(u"Col_4", Qt::CaseInsensitive) == 0) {
                    format = &kSixDecimalsFormat;
                    rowFormat = false;
                }
                if (rowFormat) {
                    // Below the smallest bound it fits in any format.
                    if (FitsSurely(value, kSixDecimalsFormat))
                        return false;
                    readTextsBefore(column);
                    format = row.format ? row.format : &kWholeFormat;
                }
                if (!format || FitsSurely(value, *format))
                    return false;
                const std::optional<QString> text = EcrNumberText(value, format->code);
                readTextsBefore(column + 1);
                const int limit = row.multiplier ? kMultiplierFieldWidth : kFieldWidth;
                if (!text || text->size() <= limit)
                    return false;
                run.AddNonFatalError(
                    QStringLiteral("1090"),
                    QStringLiteral("Worksheet %1, Line %2, Column %3 Numeric fields, except unit "
                                   "cost multipliers(UCM), cannot exceed 11 positions, UCM "
                                   "cannot exceed 13 (%4).")
                        .arg(table.title, LineText(rows.Field(orderIndex)), field.name, *text));
                return true;
            };
            const bool widerThan11 = findWiderThan11();
            // A number the filed report's own field cannot carry (a ratio of six decimals that
            // the rule above measures whole, a count kept as text), unless named above.
            if (widerThan11 || !filedFields || !MayBeWiderThanAField(value))
                continue;
            const std::optional<Currency> line = lineOfRow();
            if (!line)
                continue;
            if (const std::optional<QString> problem =
                    WiderThanItsField(value, filedFields(*line, field.name).checkedCode()))
                run.AddNonFatalError(
                    QStringLiteral("1090"),
                    QStringLiteral("Worksheet %1, Line %2, Column %3 cannot be filed: %4.")
                        .arg(table.title, LineText(rows.Field(orderIndex)), field.name, *problem));
        }
    }
    KeepTableRows(run, table.item, std::move(rows));
}

// The column a table's rows are read in order of: the first column of its first index.
// A table without an index gets one on its first column, once the worksheet windows are
// closed; when the user keeps them open, or the index cannot be made (index names are
// shared by the whole file, so the name may be taken), the rows still come in that
// column's order.
QString FindOrderColumn(EditCheckRun& run, const QString& item) {
    const QList<IndexInfo> indexes = gDB->Indexes(item);
    if (!indexes.isEmpty() && !indexes.front().fields.isEmpty())
        return indexes.front().fields.front();
    const QString firstColumn = gDB->Fields(item).value(0).name;
    if (!run.windowsKeptOpen)
        run.windowsKeptOpen = CloseWorksheetFormsForEditChecks();
    if (*run.windowsKeptOpen)
        return firstColumn;
    try {
        gDB->CreateIndex(item, QStringLiteral("ndx") + item, {firstColumn}, /*unique=*/false);
    } catch (const DbError&) {
        // Read in the column's order all the same.
    }
    return firstColumn;
}

} // namespace

void IndexWorksheetTables(EditCheckRun& run) {
    // The indexes of the whole file in one read; only a table without one is looked at alone.
    const QHash<QString, QString> indexed = gDB->FirstIndexColumns();
    for (const ListedWorksheet& table : RunWorksheetTables(run, kWorksheetLevelLimit)) {
        const auto first = indexed.constFind(table.item.toLower());
        if (first != indexed.constEnd())
            RunOrderColumn(run, table.item, [&first] { return *first; });
        else
            OrderColumnOf(run, table.item);
    }
}

void CheckNumericFieldWidths(EditCheckRun& run) {
    QList<ListedWorksheet> tables;
    run.RunRuleGroup([&run, &tables] { tables = RunWorksheetTables(run, kWorksheetLevelLimit); });
    for (const ListedWorksheet& table : tables)
        run.RunRuleGroup([&run, &table] { CheckTable(run, table); });
}
