// Type 3 records of worksheet S-2 (the questionnaire and the preparer's contact lines) and of
// the three parts of worksheet S-3 (visits, contract labor and benefit cost, full-time
// equivalents). The four tables are read by position: after LineNum, the field that the
// record's column 0 stands for, then Col_1 and up in order.

#include "filing/type3_writers.h"

#include "filing/ecr_output.h"
#include "platform/db/database.h"
#include "platform/ui_services.h"
#include "shell/form_fields.h"
#include "shell/globals.h"

namespace {

// Field index of record column 0: Description in S2, S3p2 and S3p3, Col_0 in S3p1 (which
// has its Description before it).
constexpr int kDescriptionFirst = 1;
constexpr int kCol0First = 2;

Recordset RowsInLineOrder(Database& db, const char* table, const QString& condition = {},
                          const SqlParams& params = {}) {
    return db.OpenSnapshot(
        QStringLiteral("SELECT * FROM %1%2 ORDER BY LineNum")
            .arg(Database::QuoteIdentifier(QString::fromLatin1(table)), condition),
        params);
}

// The stored cell of record column `column`.
FieldValue Cell(const Recordset& rs, int firstField, int column) {
    return rs.Field(firstField + column);
}

// The cell's text trimmed, a copy for the writers whose fields show a text as they get it.
QString CellText(const Recordset& rs, int firstField, int column) {
    return NzText(Cell(rs, firstField, column));
}

// ---- S-2 ----------------------------------------------------------------------------------

// A stored answer counts as yes only with its capital first letter.
bool AnsweredYes(const QString& answer) {
    return answer.startsWith(u'Y');
}

} // namespace

// Each answer, date and name in the field the form states for it; the sub-lines have none.
void WriteRecordsS2(Database& db, EcrOutput& out, const QString& item, const QString& identifier) {
    // Set once line 11 or 12 says the report was prepared from the PS&R report; line 15's
    // description of the other adjustments goes out only then.
    bool fromPsr = false;
    for (Recordset rs = RowsInLineOrder(db, "S2"); !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        const bool yes = AnsweredYes(CellText(rs, kDescriptionFirst, 1));
        if (line.fractionTicks() == 0 && (line.wholePart() == 11 || line.wholePart() == 12))
            fromPsr = fromPsr || yes;
        for (int column = 0; column <= 4; ++column) {
            const QString code = FiledFieldOf(item, line,
                                              column == 0 ? QStringLiteral("Description")
                                                          : QStringLiteral("Col_%1").arg(column));
            if (code.isEmpty() || (column == 0 && !(fromPsr && yes)))
                continue;
            // Trimmed: a date field shows a text that is no date as it gets it.
            WriteType3Cell(out, PlaceOnLine(identifier, line, column),
                           CellText(rs, kDescriptionFirst, column), code);
        }
        DoEvents();
    }
}

void WriteRecordsS3p1(Database& db, EcrOutput& out, const QString& item,
                      const QString& identifier) {
    // Lines 2, 4 and 6 are totals the ECR does not carry; the CCNs and counts go out without
    // their dashes, each as a copy of its text.
    Recordset rs =
        RowsInLineOrder(db, "S3p1", QStringLiteral(" WHERE LineNum NOT IN (?, ?, ?)"),
                        {Currency::fromWhole(2), Currency::fromWhole(4), Currency::fromWhole(6)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        for (int column = 0; column <= 4; ++column)
            WriteType3Cell(out, PlaceOnLine(identifier, line, column),
                           StripChar(CellText(rs, kCol0First, column), QStringLiteral("-")),
                           FiledFieldOf(item, line, QStringLiteral("Col_%1").arg(column)));
        DoEvents();
    }
}

void WriteRecordsS3p2(Database& db, EcrOutput& out, const QString& item,
                      const QString& identifier) {
    for (Recordset rs = RowsInLineOrder(db, "S3p2"); !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        for (int column = 1; column <= 2; ++column)
            WriteType3Cell(out, PlaceOnLine(identifier, line, column),
                           Cell(rs, kDescriptionFirst, column),
                           FiledFieldOf(item, line, QStringLiteral("Col_%1").arg(column)));
        DoEvents();
    }
}

void WriteRecordsS3p3(Database& db, EcrOutput& out, const QString& item,
                      const QString& identifier) {
    // S-3 Parts II and III share their identifier: Part III starts at line 16, and the
    // hours of the normal work week, kept on line 0, go out as line 16 column 0.
    const Currency firstLine = Currency::fromWhole(16);
    const auto field = [&item](Currency line, int column) {
        return FiledFieldOf(item, line, QStringLiteral("Col_%1").arg(column));
    };
    for (Recordset rs = RowsInLineOrder(db, "S3p3"); !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(0).toCurrency();
        if (line == Currency::fromWhole(0)) {
            WriteType3Cell(out, PlaceOnLine(identifier, firstLine, 0),
                           Cell(rs, kDescriptionFirst, 1), field(line, 1));
        } else if (line >= firstLine) {
            for (int column = 1; column <= 3; ++column)
                WriteType3Cell(out, PlaceOnLine(identifier, line, column),
                               Cell(rs, kDescriptionFirst, column), field(line, column));
        }
        DoEvents();
    }
}
