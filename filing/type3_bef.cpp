#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "worksheets/bef/w_b1_lines.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/bef/w_f1.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// A column subscript: two blanks for none, else the digit right-aligned (" 1").
QString Subscript(int number) {
    return FormatECRField(FieldValue(number), QStringLiteral("I2"), QStringLiteral(" "), true);
}

// Reads the selected rows in ascending LineNum and hands each to writeRow with its line
// number, letting pending window events run after each row.
void ForEachRow(Database& db, const QString& sql, const SqlParams& params,
                const std::function<void(const Recordset&, Currency)>& writeRow) {
    Recordset rows = db.OpenSnapshot(sql, params);
    for (; !rows.Eof(); rows.MoveNext()) {
        writeRow(rows, rows.CurrencyField(QStringLiteral("LineNum")).value_or(Currency{}));
        DoEvents();
    }
}

struct VisitColumnB {
    const char* field;
    int column;
    int subscript;
    bool fromIopLayout; // a column of periods ending on or after 2024-01-01 only
};

const VisitColumnB kVisitColumnsB[] = {
    {"Col_2", 2, 0, false},    {"Col_7", 7, 0, false}, {"Col_8", 8, 0, false},
    {"Col_801", 8, 1, true},   {"Col_9", 9, 0, false}, {"Col_10", 10, 0, false},
    {"Col_1001", 10, 1, true},
};

struct AmountColumnB1 {
    const char* field;
    int column;
    int subscript;
};

const AmountColumnB1 kAmountColumnsB1[] = {
    {"Col_1", 1, 0}, {"Col_2", 2, 0}, {"Col_201", 2, 1}, {"Col_202", 2, 2}};

// Writes the cell of the table's field under its record column and subscript, in the field the
// form states for it.
void WriteSubscriptedCell(EcrOutput& out, const QString& item, const QString& identifier,
                          const Recordset& row, Currency line, const char* field, int column,
                          int subscript) {
    const QString name = QString::fromLatin1(field);
    WriteType3Cell(out, PlaceOnLine(identifier, line, column, Subscript(subscript)),
                   row.Field(name), FiledFieldOf(item, line, name));
}

} // namespace

// The visit columns of the practitioner lines. The intensive outpatient columns exist from
// periods ending on or after 2024-01-01; the period end decides, the table is not asked.
void WriteRecordsBp1(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    const bool iopLayout = gFYEnd >= DateValueOf(2024, 1, 1);
    std::vector<VisitColumnB> columns;
    for (const VisitColumnB& column : kVisitColumnsB)
        if (iopLayout || !column.fromIopLayout)
            columns.push_back(column);
    ForEachRow(db, QStringLiteral("SELECT * FROM Bp1 WHERE LineNum < ? ORDER BY LineNum"),
               {Currency::fromWhole(11)}, [&](const Recordset& row, Currency line) {
                   for (const VisitColumnB& column : columns)
                       WriteSubscriptedCell(out, item, identifier, row, line, column.field,
                                            column.column, column.subscript);
               });
}

// The entry lines, each cell in its field (line 2, a ratio, has six decimals). The monoclonal
// antibody column is filed for periods ending after 2021-04-30 only.
void WriteRecordsB1(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    const bool antibodyColumn = !(gFYEnd <= DateValueOf(2021, 4, 30));
    const std::vector<Currency> entered = EnteredLinesB1();
    const SqlParams lines(entered.begin(), entered.end());
    ForEachRow(db,
               QStringLiteral("SELECT * FROM B1 WHERE LineNum IN (%1) ORDER BY LineNum")
                   .arg(Database::ParameterMarks(std::ssize(lines))),
               lines, [&](const Recordset& row, Currency line) {
                   for (const AmountColumnB1& column : kAmountColumnsB1) {
                       if (column.subscript == 2 && !antibodyColumn)
                           break;
                       WriteSubscriptedCell(out, item, identifier, row, line, column.field,
                                            column.column, column.subscript);
                   }
               });
}

// The amounts of worksheet E but its totals and computed lines. Line 14 and its sub-lines
// carry the user's description as column 0, and only when their amount is not zero.
void WriteRecordsE(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    const SqlParams skipped =
        LineParams({"2", "3", "5", "7", "9", "11", "13", "15", "17", "18", "19", "20"});
    ForEachRow(db,
               QStringLiteral("SELECT * FROM E WHERE LineNum NOT IN (%1) ORDER BY LineNum")
                   .arg(Database::ParameterMarks(std::ssize(skipped))),
               skipped, [&](const Recordset& row, Currency line) {
                   const FieldValue amount = row.Field(QStringLiteral("Col_1"));
                   if (line.wholePart() == 14) {
                       if (IsZeroOrNull(amount))
                           return;
                       WriteType3Cell(out, PlaceOnLine(identifier, line, 0),
                                      row.Field(QStringLiteral("Description")),
                                      FiledFieldOf(item, line, QStringLiteral("Description")));
                   }
                   WriteType3Cell(out, PlaceOnLine(identifier, line, 1), amount,
                                  FiledFieldOf(item, line, QStringLiteral("Col_1")));
               });
}

// Interim payments (lines 1 and 2, amount only), then the dated lump sums and tentative
// settlements; their subtotals and the lines after are left out.
void WriteRecordsE1(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    ForEachRow(db,
               QStringLiteral("SELECT * FROM E1 WHERE LineNum < ? OR (LineNum >= ? AND "
                              "LineNum < ?) ORDER BY LineNum"),
               LineParams({"3.99", "5.01", "5.99"}), [&](const Recordset& row, Currency line) {
                   if (line >= Currency::fromWhole(3))
                       WriteType3Cell(out, PlaceOnLine(identifier, line, 1),
                                      row.Field(QStringLiteral("Date")),
                                      FiledFieldOf(item, line, QStringLiteral("Date")));
                   const QString amount = QStringLiteral("Amount");
                   WriteType3Cell(out, PlaceOnLine(identifier, line, 2), row.Field(amount),
                                  FiledFieldOf(item, line, amount));
               });
}

// Revenues and expenses but the computed totals. Line 1 files its three titles, line 2
// its amount in column 2; the lines under a (Specify) heading file their description as
// column 0 when they have an amount; lines 19 to 28.5 file their amount alone.
void WriteRecordsF1(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    const std::vector<Currency> computed = ComputedLinesF1();
    const SqlParams skipped(computed.begin(), computed.end());
    const Currency line2 = Currency::fromWhole(2);
    const Currency line3 = Currency::fromWhole(3);
    const Currency line19 = Currency::fromWhole(19);
    const Currency line28_5 = LineNumber("28.5");
    ForEachRow(db,
               QStringLiteral("SELECT * FROM F1 WHERE LineNum NOT IN (%1) ORDER BY LineNum")
                   .arg(Database::ParameterMarks(std::ssize(skipped))),
               skipped, [&](const Recordset& row, Currency line) {
                   const auto write = [&](int column) {
                       const QString field = QStringLiteral("Col_%1").arg(column);
                       WriteType3Cell(out, PlaceOnLine(identifier, line, column), row.Field(field),
                                      FiledFieldOf(item, line, field));
                   };
                   const FieldValue amount = row.Field(QStringLiteral("Col_1"));
                   const bool amountOnly = line < line3 || (line >= line19 && line <= line28_5);
                   if (!amountOnly) {
                       if (IsZeroOrNull(amount))
                           return;
                       WriteType3Cell(out, PlaceOnLine(identifier, line, 0),
                                      row.Field(QStringLiteral("Description")),
                                      FiledFieldOf(item, line, QStringLiteral("Description")));
                   }
                   write(1);
                   if (line >= line3)
                       return;
                   write(2);
                   if (line < line2)
                       write(3);
               });
}
