#include "worksheets/s/w_s3.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"

#include <limits>

namespace {

constexpr double kLongMin = std::numeric_limits<int32_t>::min();
constexpr double kLongMax = std::numeric_limits<int32_t>::max();

[[noreturn]] void TotalTooLarge(const QString& part) {
    throw DbError(QStringLiteral("Overflow: a total of worksheet S-3 %1 is beyond the range of "
                                 "its whole-number cells.  Nothing of the calculation was kept.")
                      .arg(part));
}

// A sum for a Long column: Null counts as 0; one beyond the column's range is refused
// rather than stored, since SQL statements do not check it.
FieldValue LongSum(const FieldValue& sum, const QString& part) {
    const double value = NzNumber(sum).toDouble();
    if (value < kLongMin || value > kLongMax)
        TotalTooLarge(part);
    return FieldValue(static_cast<int32_t>(value));
}

const QString kRowTotalS3p1 =
    QStringLiteral("IFNULL(Col_1, 0) + IFNULL(Col_2, 0) + IFNULL(Col_3, 0) + IFNULL(Col_4, 0)");

// The five column sums of the lines the condition selects, written into the target lines.
void WriteGroupTotals(const QString& where, const SqlParams& bounds, const SqlParams& targets) {
    const QString part = QStringLiteral("Part I");
    Recordset sums = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_1), SUM(Col_2), SUM(Col_3), SUM(Col_4), SUM(Col_5) FROM "
                       "S3p1 WHERE ") +
            where,
        bounds);
    SqlParams values;
    for (int col = 0; col < 5; ++col)
        values.push_back(LongSum(sums.Eof() ? FieldValue::null() : sums.Field(col), part));
    values.insert(values.end(), targets.begin(), targets.end());
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_1 = ?, Col_2 = ?, Col_3 = ?, Col_4 = ?, "
                                "Col_5 = ? WHERE LineNum IN (%1)")
                     .arg(Database::ParameterMarks(std::ssize(targets))),
                 values);
}

FieldValue L(int line) {
    return Currency::fromWhole(line);
}

} // namespace

void CalcWorksheetS3p1() {
    Transaction calculation(*gDB);
    const FieldValue outside =
        gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM S3p1 WHERE ") + kRowTotalS3p1 +
                            QStringLiteral(" NOT BETWEEN ? AND ?"),
                        {kLongMin, kLongMax});
    if (outside.toDouble() != 0)
        TotalTooLarge(QStringLiteral("Part I"));
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_5 = ") + kRowTotalS3p1);
    // Row totals come first so that the groups' column 5 sums them; line 26 comes last, as it
    // reads lines 20, 21 and 25, and never counts line 22.
    WriteGroupTotals(QStringLiteral("LineNum < ?"), {L(2)}, {L(2), L(20)});
    WriteGroupTotals(QStringLiteral("LineNum > ? AND LineNum < ?"), {L(2), L(4)}, {L(4), L(21)});
    WriteGroupTotals(QStringLiteral("LineNum > ? AND LineNum < ?"), {L(4), L(6)}, {L(6), L(22)});
    WriteGroupTotals(QStringLiteral("LineNum > ? AND LineNum < ?"), {L(22), L(24)}, {L(25)});
    WriteGroupTotals(QStringLiteral("LineNum IN (?, ?, ?)"), {L(20), L(21), L(25)}, {L(26)});
    calculation.Commit();
}

void CalcWorksheetS3p2() {
    Transaction calculation(*gDB);
    // Interns and residents have no contract labor: the cell is emptied before the total, so
    // a value there never counts and a second run gives the same total.
    gDB->Execute(QStringLiteral("UPDATE S3p2 SET Col_1 = NULL WHERE LineNum = ?"), {L(15)});
    Recordset sums = gDB->OpenSnapshot(
        QStringLiteral("SELECT SUM(Col_1), SUM(Col_2) FROM S3p2 WHERE LineNum > ?"), {L(1)});
    const QString part = QStringLiteral("Part II");
    gDB->Execute(QStringLiteral("UPDATE S3p2 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                 {LongSum(sums.Eof() ? FieldValue::null() : sums.Field(0), part),
                  LongSum(sums.Eof() ? FieldValue::null() : sums.Field(1), part), L(1)});
    gDB->Execute(QStringLiteral("UPDATE S3p2 SET Col_1 = NULL WHERE Col_1 = 0"));
    gDB->Execute(QStringLiteral("UPDATE S3p2 SET Col_2 = NULL WHERE Col_2 = 0"));
    calculation.Commit();
}

void CalcWorksheetS3p3() {
    Transaction calculation(*gDB);
    // Interns and residents have no contract staff: emptied before the total is formed.
    gDB->Execute(QStringLiteral("UPDATE S3p3 SET Col_2 = NULL WHERE LineNum = ?"), {L(29)});
    // Line 0 holds the hours of the work week, not a discipline.
    gDB->Execute(QStringLiteral("UPDATE S3p3 SET Col_3 = IFNULL(Col_1, 0) + IFNULL(Col_2, 0) WHERE "
                                "LineNum > ?"),
                 {kWorkWeekLineS3p3});
    calculation.Commit();
}
