#include "worksheets/a/w_a.h"

#include "platform/db/database.h"
#include "platform/engine_error.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/message_log.h"
#include "store/missing_worksheet.h"
#include "worksheets/a/w_a_lines.h"

#include <array>

namespace {

// A line reference as the user keyed it, read as a line number of A.
Currency ReferencedLine(const FieldValue& reference) {
    return Currency::fromDouble(NzNumber(reference).toDouble());
}

// Adds amount to the column of the A line, searching all lines. False when A has no
// such line.
bool PostToLine(Recordset& a, const FieldValue& reference, const QString& column, double amount) {
    a.FindFirst(QStringLiteral("LineNum = ?"), {ReferencedLine(reference)});
    if (a.NoMatch())
        return false;
    a.Edit();
    a.SetField(column, NzNumber(a.Field(column)).toDouble() + amount);
    a.Update();
    return true;
}

void ReportMissingLine(const QString& text) {
    ShowMessage(text, vb::OKOnly);
}

QString InvalidIncrease(const FieldValue& reference, const char* worksheet) {
    return QStringLiteral("Invalid Increase Cost Center (") + reference.toText() +
           QStringLiteral(" in Worksheet ") + QString::fromLatin1(worksheet) + u'.';
}

void PostReclassifications(Recordset& a) {
    Recordset a1 = gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_3, Col_4, Col_6, Col_7 FROM A1 WHERE LineNum < ?"),
        {Currency::fromWhole(100)});
    for (; !a1.Eof(); a1.MoveNext()) {
        const FieldValue increaseLine = a1.Field(0);
        if (!IsZeroOrNull(increaseLine) &&
            !PostToLine(a, increaseLine, QStringLiteral("Col_4"), NzNumber(a1.Field(1)).toDouble()))
            ReportMissingLine(InvalidIncrease(increaseLine, "A-1"));
        const FieldValue decreaseLine = a1.Field(2);
        if (!IsZeroOrNull(decreaseLine) && !PostToLine(a, decreaseLine, QStringLiteral("Col_4"),
                                                       -NzNumber(a1.Field(3)).toDouble()))
            ReportMissingLine(QStringLiteral("Invald Decrease Cost Center in Worksheet A-1."));
    }
}

// Posts the amount column of each source row below `below` to column 6 of its A line.
void PostAdjustments(Recordset& a, const QString& table, const QString& lineColumn,
                     const QString& amountColumn, int below, const char* worksheet) {
    Recordset source = gDB->OpenSnapshot(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE LineNum < ? ORDER BY %1")
            .arg(Database::QuoteIdentifier(lineColumn), Database::QuoteIdentifier(amountColumn),
                 Database::QuoteIdentifier(table)),
        {Currency::fromWhole(below)});
    for (; !source.Eof(); source.MoveNext()) {
        const FieldValue line = source.Field(0);
        if (!IsZeroOrNull(line) &&
            !PostToLine(a, line, QStringLiteral("Col_6"), NzNumber(source.Field(1)).toDouble()))
            ReportMissingLine(InvalidIncrease(line, worksheet));
    }
}

void WriteSubtotal(const Currency& line, const QString& where, const SqlParams& bounds) {
    Recordset sums = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_1), SUM(Col_2), SUM(Col_3), SUM(Col_4), SUM(Col_5), "
                       "SUM(Col_6), SUM(Col_7) FROM A WHERE ") +
            where,
        bounds);
    SqlParams values;
    for (int column = 0; column < 7; ++column)
        values.push_back(sums.Eof() ? 0.0 : NzNumber(sums.Field(column)).toDouble());
    values.push_back(line);
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = ?, Col_2 = ?, Col_3 = ?, Col_4 = ?, "
                                "Col_5 = ?, Col_6 = ?, Col_7 = ? WHERE LineNum = ?"),
                 values);
}

void WriteSubtotals() {
    for (const SubtotalRangeA& range : SubtotalRangesA())
        WriteSubtotal(range.line,
                      range.fromInclusive ? QStringLiteral("LineNum >= ? AND LineNum < ?")
                                          : QStringLiteral("LineNum > ? AND LineNum < ?"),
                      {range.from, range.below});
    WriteSubtotal(Currency::fromWhole(100), QStringLiteral("LineNum IN (?, ?, ?, ?, ?)"),
                  {Currency::fromWhole(13), Currency::fromWhole(37), Currency::fromWhole(50),
                   Currency::fromWhole(70), Currency::fromWhole(80)});
}

} // namespace

void CalcWorksheetA() {
    RequireWorksheetTable(QStringLiteral("A2"));
    RequireWorksheetTable(QStringLiteral("A21p1"));
    const FieldValue below100 = Currency::fromWhole(100);
    Transaction calculation(*gDB);
    gDB->Execute(QStringLiteral("UPDATE A SET Col_3 = IFNULL(Col_1, 0) + IFNULL(Col_2, 0)"));
    gDB->Execute(QStringLiteral("UPDATE A SET CCGroup = ") + kGroupOfLineSql +
                 QStringLiteral(" WHERE CCGroup IS NOT NULL"));
    gDB->Execute(QStringLiteral("UPDATE A SET Col_4 = 0, Col_6 = 0"));
    {
        Recordset a = gDB->OpenDynaset(QStringLiteral("SELECT * FROM A ORDER BY LineNum"));
        PostReclassifications(a);
    }
    gDB->Execute(QStringLiteral("UPDATE A SET Col_5 = Col_3 + Col_4 WHERE LineNum < ?"),
                 {below100});
    {
        Recordset a = gDB->OpenDynaset(QStringLiteral("SELECT * FROM A ORDER BY LineNum"));
        PostAdjustments(a, QStringLiteral("A2"), QStringLiteral("Col_4"), QStringLiteral("Col_2"),
                        50, "A-2");
        PostAdjustments(a, QStringLiteral("A21p1"), QStringLiteral("Col_1"),
                        QStringLiteral("Col_6"), 5, "A-2-1 Part 2");
    }
    gDB->Execute(QStringLiteral("UPDATE A SET Col_7 = Col_5 + Col_6 WHERE LineNum < ?"),
                 {below100});
    WriteSubtotals();
    calculation.Commit();
}
