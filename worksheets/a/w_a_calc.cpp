#include "worksheets/a/w_a.h"

#include "platform/db/database.h"
#include "platform/engine_error.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/message_log.h"
#include "store/missing_worksheet.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_lines.h"

#include <QHash>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A line reference as the user keyed it, read as a line number of A; a number beyond
// Currency's range names no line.
std::optional<Currency> ReferencedLine(const FieldValue& reference) {
    return Currency::fromDoubleChecked(NzNumber(reference).toDouble());
}

// The lines of A the postings of and A-2-1 Part I reach, read once for all three.
// The postings change Col_4 and Col_6 alone, and the statements run between them
// (Col_5 from Col_3 and Col_4) neither, so the rows and line numbers read stay as they are
// until the last posting. Each posting adds to the column as the row holds it after the
// postings before it, and each line posted to is written once at the end.
class PostingLines {
public:
    enum Column { kCol4, kCol6, kColumns };

    PostingLines() {
        // The key is the line as LineNum = ? with a Currency finds it: a stored whole
        // number of ten-thousandths; other values (Null, text, fractions) are found by none.
        Recordset a = gDB->OpenSnapshot(
            QStringLiteral("SELECT rowid, CASE WHEN LineNum = CAST(LineNum AS INTEGER) THEN "
                           "CAST(LineNum AS INTEGER) END AS LineKey, Col_4, Col_6 FROM A "
                           "ORDER BY LineNum"));
        for (; !a.Eof(); a.MoveNext()) {
            const std::optional<Currency> key = a.CurrencyField(QStringLiteral("LineKey"));
            // The first line in line order is the one a search finds.
            if (key && !lineOfKey_.contains(key->ticks()))
                lineOfKey_.insert(key->ticks(), static_cast<int>(lines_.size()));
            lines_.push_back({a.Field(0), {a.Field(2), a.Field(3)}, {false, false}});
        }
    }

    // Adds amount to the column of the line the reference names. False when A has no
    // such line.
    bool Post(const FieldValue& reference, Column column, double amount) {
        const std::optional<Currency> referenced = ReferencedLine(reference);
        const auto found =
            referenced ? lineOfKey_.constFind(referenced->ticks()) : lineOfKey_.constEnd();
        if (found == lineOfKey_.constEnd())
            return false;
        Line& line = lines_[static_cast<size_t>(*found)];
        const double sum = NzNumber(line.values[column]).toDouble() + amount;
        // Not a number is stored as Null.
        line.values[column] = std::isnan(sum) ? FieldValue::null() : FieldValue(sum);
        line.posted[column] = true;
        return true;
    }

    // Writes the column of every line posted to.
    void Write(Column column) const {
        const QString update = column == kCol4
                                   ? QStringLiteral("UPDATE A SET Col_4 = ? WHERE rowid = ?")
                                   : QStringLiteral("UPDATE A SET Col_6 = ? WHERE rowid = ?");
        for (const Line& line : lines_)
            if (line.posted[column])
                gDB->Execute(update, {line.values[column], line.rowid});
    }

private:
    struct Line {
        FieldValue rowid;
        std::array<FieldValue, kColumns> values;
        std::array<bool, kColumns> posted;
    };
    std::vector<Line> lines_;
    QHash<int64_t, int> lineOfKey_;
};

void ReportMissingLine(const QString& text) {
    ShowMessage(text, vb::OKOnly);
}

QString InvalidIncrease(const FieldValue& reference, const char* worksheet) {
    return QStringLiteral("Invalid Increase Cost Center (") + reference.toText() +
           QStringLiteral(" in Worksheet ") + QString::fromLatin1(worksheet) + u'.';
}

void PostReclassifications(PostingLines& a) {
    Recordset a1 = gDB->OpenSnapshot(
        QStringLiteral("SELECT Col_3, Col_4, Col_6, Col_7 FROM A1 WHERE LineNum < ?"),
        {kTotalLineA1});
    for (; !a1.Eof(); a1.MoveNext()) {
        const FieldValue increaseLine = a1.Field(0);
        if (!IsZeroOrNull(increaseLine) &&
            !a.Post(increaseLine, PostingLines::kCol4, NzNumber(a1.Field(1)).toDouble()))
            ReportMissingLine(InvalidIncrease(increaseLine, "A-1"));
        const FieldValue decreaseLine = a1.Field(2);
        if (!IsZeroOrNull(decreaseLine) &&
            !a.Post(decreaseLine, PostingLines::kCol4, -NzNumber(a1.Field(3)).toDouble()))
            ReportMissingLine(QStringLiteral("Invald Decrease Cost Center in Worksheet A-1."));
    }
}

// Posts the amount column of each source row below `below` to column 6 of its A line.
void PostAdjustments(PostingLines& a, const QString& table, const QString& lineColumn,
                     const QString& amountColumn, const Currency& below, const char* worksheet) {
    Recordset source = gDB->OpenSnapshot(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE LineNum < ? ORDER BY %1")
            .arg(Database::QuoteIdentifier(lineColumn), Database::QuoteIdentifier(amountColumn),
                 Database::QuoteIdentifier(table)),
        {below});
    for (; !source.Eof(); source.MoveNext()) {
        const FieldValue line = source.Field(0);
        if (!IsZeroOrNull(line) &&
            !a.Post(line, PostingLines::kCol6, NzNumber(source.Field(1)).toDouble()))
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
    WriteSubtotal(kTotalLineA, QStringLiteral("LineNum IN (?, ?, ?, ?, ?)"),
                  {Currency::fromWhole(13), Currency::fromWhole(37), Currency::fromWhole(50),
                   Currency::fromWhole(70), Currency::fromWhole(80)});
}

} // namespace

void CalcWorksheetA() {
    RequireWorksheetTable(QStringLiteral("A2"));
    RequireWorksheetTable(QStringLiteral("A21p1"));
    const FieldValue belowTotal = kTotalLineA;
    Transaction calculation(*gDB);
    // One pass over the lines for what none of the postings reads: column 3, the group of
    // each line that has one, and the columns the postings fill emptied.
    gDB->Execute(QStringLiteral("UPDATE A SET Col_3 = IFNULL(Col_1, 0) + IFNULL(Col_2, 0), "
                                "CCGroup = CASE WHEN CCGroup IS NOT NULL THEN ") +
                 kGroupOfLineSql + QStringLiteral(" END, Col_4 = 0, Col_6 = 0"));
    PostingLines lines;
    PostReclassifications(lines);
    lines.Write(PostingLines::kCol4);
    gDB->Execute(QStringLiteral("UPDATE A SET Col_5 = Col_3 + Col_4 WHERE LineNum < ?"),
                 {belowTotal});
    PostAdjustments(lines, QStringLiteral("A2"), QStringLiteral("Col_4"), QStringLiteral("Col_2"),
                    kTotalLineA2, "A-2");
    PostAdjustments(lines, QStringLiteral("A21p1"), QStringLiteral("Col_1"),
                    QStringLiteral("Col_6"), kTotalLineA21p1, "A-2-1 Part 2");
    lines.Write(PostingLines::kCol6);
    gDB->Execute(QStringLiteral("UPDATE A SET Col_7 = Col_5 + Col_6 WHERE LineNum < ?"),
                 {belowTotal});
    WriteSubtotals();
    calculation.Commit();
}
