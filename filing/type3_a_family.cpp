#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"
#include "platform/text_file.h"
#include "platform/ui_services.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "store/ecr_field_format.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a_family_lines.h"
#include "worksheets/a/w_a_lines.h"

#include <initializer_list>
#include <optional>

namespace {

// One cell of a row: its column number, the field it comes from and the lines that write it
// (every line when there is no test).
struct RowCell {
    int column;
    const char* field;
    bool (*writtenOn)(Currency line) = nullptr;
};

// The field the form states for a cell of the row, a number's or a text's.
QString FieldOfCell(const QString& item, Currency line, const RowCell& cell) {
    return FiledFieldOf(item, line, QString::fromLatin1(cell.field));
}

// The stored cells of the current row that pass the skip rule, in the order given, each laid
// out by the field: an amount keeps its own digits, a text is trimmed by its field.
void WriteRowCells(EcrOutput& out, const QString& item, const QString& identifier,
                   const Recordset& row, std::initializer_list<RowCell> cells) {
    const Currency line = row.Field(QStringLiteral("LineNum")).toCurrency();
    for (const RowCell& cell : cells) {
        if (cell.writtenOn && !cell.writtenOn(line))
            continue;
        WriteType3Cell(out, PlaceOnLine(identifier, line, cell.column),
                       row.Field(QString::fromLatin1(cell.field)), FieldOfCell(item, line, cell));
    }
}

// ---- A-1 ------------------------------------------------------------------------------------

const Currency kA1TotalLine = kTotalLineA1;

// The group of one reclassification code: its identifier, line counter and totals.
struct A1Group {
    QString item;
    QString identifier;
    bool worksheetTotals; // the empty code: row 100 writes the worksheet's own totals
    int counter = 0;
    double increase = 0;
    double decrease = 0;
};

// The reclassification codes in Jet's text order, each once: the empty code first (row 100
// carries it), then every other code in upper case, codes differing only in letter case
// being one. A row without a code belongs to no group.
QStringList ReclassificationCodes(Database& db) {
    QStringList codes{QString()};
    Recordset distinct =
        db.OpenSnapshot(QStringLiteral("SELECT DISTINCT Col_1 COLLATE JETTEXT AS Code FROM A1 "
                                       "WHERE Col_1 IS NOT NULL ORDER BY Code COLLATE JETTEXT"));
    for (; !distinct.Eof(); distinct.MoveNext()) {
        const QString code = NzText(distinct.Field(0)).toUpper();
        if (!codes.contains(code))
            codes << code;
    }
    return codes;
}

void WriteA1Entry(EcrOutput& out, A1Group& group, const Recordset& row) {
    static const RowCell kCells[] = {
        {0, "Explanation"}, {1, "Col_1"}, {3, "Col_3"}, {4, "Col_4"}, {6, "Col_6"}, {7, "Col_7"},
    };
    group.increase += NzNumber(row.Field(QStringLiteral("Col_4"))).toDouble();
    group.decrease += NzNumber(row.Field(QStringLiteral("Col_7"))).toDouble();
    const std::optional<Currency> line = row.CurrencyField(QStringLiteral("LineNum"));
    for (const RowCell& cell : kCells) {
        Type3Place place{group.identifier, group.counter, 0, cell.column};
        place.worksheetLine = line;
        WriteType3CellAsStored(out, place, row.Field(QString::fromLatin1(cell.field)),
                               FieldOfCell(group.item, line.value_or(Currency{}), cell));
    }
}

void WriteA1Totals(EcrOutput& out, const A1Group& group, const Recordset& row) {
    const double increase = group.worksheetTotals
                                ? NzNumber(row.Field(QStringLiteral("Col_4"))).toDouble()
                                : group.increase;
    const double decrease = group.worksheetTotals
                                ? NzNumber(row.Field(QStringLiteral("Col_7"))).toDouble()
                                : group.decrease;
    const int totalLine = static_cast<int>(kA1TotalLine.wholePart());
    for (const auto& [column, total] : {std::pair{4, increase}, std::pair{7, decrease}})
        if (total != 0)
            WriteType3Value(
                out, {group.identifier, totalLine, 0, column}, FieldValue(total),
                FiledFieldOf(group.item, kA1TotalLine, QStringLiteral("Col_%1").arg(column)));
}

void WriteA1Group(Database& db, EcrOutput& out, const QString& item, const QString& stem,
                  const QString& code) {
    // The code as it is written, so that a character outside the code page is one '?'.
    A1Group group{item,
                  stem + (QStringLiteral("00") + AsWrittenInCp1252(code)).right(2) +
                      QStringLiteral("0"),
                  code.isEmpty()};
    Recordset rows = db.OpenSnapshot(
        QStringLiteral("SELECT LineNum, Explanation, Col_1, Col_3, Col_4, Col_6, Col_7 FROM A1 "
                       "WHERE Col_1 = ? COLLATE JETTEXT OR LineNum = ? ORDER BY LineNum"),
        {code, kA1TotalLine});
    for (; !rows.Eof(); rows.MoveNext()) {
        ++group.counter;
        if (rows.Field(0).toCurrency() == kA1TotalLine)
            WriteA1Totals(out, group, rows);
        else
            WriteA1Entry(out, group, rows);
        DoEvents();
    }
}

// ---- A-2 ------------------------------------------------------------------------------------

const Currency kA2TotalLine = kTotalLineA2;
// Line 14, other adjustments, and the lines A-2's window adds after it.
const Currency kA2OtherAdjustments = kFirstFreeLineA2;

bool IsA2TotalLine(Currency line) {
    return line == kA2TotalLine;
}
bool IsA2AddedLine(Currency line) {
    return line >= kA2OtherAdjustments && !IsA2TotalLine(line);
}
bool WritesA2Basis(Currency line) {
    return !IsA2TotalLine(line);
}
// The lines with a fixed cost center, and the total, have no line on A of their own.
bool WritesA2LineOnA(Currency line) {
    return !IsFixedReferenceLineA2(line) && !IsA2TotalLine(line);
}

// ---- A-2-1 ----------------------------------------------------------------------------------

const Currency kA21TotalsLine = kTotalLineA21p1;

bool IsA21EntryLine(Currency line) {
    return line != kA21TotalsLine;
}

} // namespace

void WriteRecordsA(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    SqlParams subtotals;
    for (const Currency& line : SubtotalLinesA())
        subtotals.push_back(line);
    Recordset rows = db.OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_1, Col_2, Col_7 FROM %1 "
                       "WHERE LineNum NOT IN (%2) ORDER BY LineNum")
            .arg(Database::QuoteIdentifier(item), Database::ParameterMarks(std::ssize(subtotals))),
        subtotals);
    // The subtotal lines are left out; the total line 100 is written like the others.
    for (; !rows.Eof(); rows.MoveNext()) {
        WriteRowCells(out, item, identifier, rows, {{1, "Col_1"}, {2, "Col_2"}, {7, "Col_7"}});
        DoEvents();
    }
}

void WriteRecordsA1(Database& db, EcrOutput& out, const QString& item, const QString& stem) {
    for (const QString& code : ReclassificationCodes(db))
        WriteA1Group(db, out, item, stem, code);
}

void WriteRecordsA2(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    Recordset rows =
        db.OpenSnapshot(QStringLiteral("SELECT LineNum, Description, Col_1, Col_2, Col_4 FROM A2 "
                                       "WHERE LineNum <> ? ORDER BY LineNum"),
                        {kRelatedOrganizationLineA2});
    for (; !rows.Eof(); rows.MoveNext()) {
        const Currency line = rows.Field(0).toCurrency();
        // A line without an amount, or an added line without its basis, is left out.
        const bool hasAmount = NzNumber(rows.Field(QStringLiteral("Col_2"))).toDouble() != 0;
        const bool addedWithoutBasis =
            IsA2AddedLine(line) && NzText(rows.Field(QStringLiteral("Col_1"))).isEmpty();
        if (hasAmount && !addedWithoutBasis)
            WriteRowCells(out, item, identifier, rows,
                          {{0, "Description", IsA2AddedLine},
                           {1, "Col_1", WritesA2Basis},
                           {2, "Col_2"},
                           {4, "Col_4", WritesA2LineOnA}});
        DoEvents();
    }
}

void WriteRecordsA21p1(Database& db, EcrOutput& out, const QString& item,
                       const QString& identifier) {
    Recordset rows = db.OpenSnapshot(QStringLiteral(
        "SELECT LineNum, Col_1, Col_3, Col_4, Col_5, Col_6 FROM A21p1 ORDER BY LineNum"));
    for (; !rows.Eof(); rows.MoveNext()) {
        // An entry without its line on A is left out; the totals line has none.
        const bool hasLineOnA = NzNumber(rows.Field(QStringLiteral("Col_1"))).toDouble() != 0;
        if (hasLineOnA || !IsA21EntryLine(rows.Field(0).toCurrency()))
            WriteRowCells(out, item, identifier, rows,
                          {{1, "Col_1", IsA21EntryLine},
                           {3, "Col_3", IsA21EntryLine},
                           {4, "Col_4"},
                           {5, "Col_5"},
                           {6, "Col_6"}});
        DoEvents();
    }
}

void WriteRecordsA21p2(Database& db, EcrOutput& out, const QString& item,
                       const QString& identifier) {
    Recordset rows = db.OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_0, Col_1, Col_2, Col_3, Col_4, Col_5, Col_6 "
                       "FROM A21p2 WHERE LineNum < ? ORDER BY LineNum"),
        {kEndOfRowsA21p2});
    for (; !rows.Eof(); rows.MoveNext()) {
        // Column 0 describes an "other" relationship and is filed only with symbol G.
        if (NzText(rows.Field(QStringLiteral("Col_1"))).toUpper() == QLatin1String("G"))
            WriteRowCells(out, item, identifier, rows, {{0, "Col_0"}});
        WriteRowCells(
            out, item, identifier, rows,
            {{1, "Col_1"}, {2, "Col_2"}, {3, "Col_3"}, {4, "Col_4"}, {5, "Col_5"}, {6, "Col_6"}});
        DoEvents();
    }
}
