#include "worksheets/a/w_a.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "store/core_tables.h"
#include "worksheets/a/w_a_lines.h"

namespace {
constexpr int kCostCenterSize = 40;

// The subtotal lines, then the total line.
const QList<Currency>& TotalLines() {
    static const QList<Currency> lines = [] {
        QList<Currency> all = SubtotalLinesA();
        all.append(kTotalLineA);
        return all;
    }();
    return lines;
}
} // namespace

// A cost center's group is its line number times 100 (31.10 is group 3110). Currency
// columns hold ten-thousandths, so in SQL that is the stored value divided by 100.
const QString kGroupOfLineSql = QStringLiteral("LineNum / 100");

QString GetTotalLinesA() {
    QString text;
    for (const Currency& line : TotalLines())
        text += u',' + QString::number(line.wholePart());
    return text;
}

bool IsTotalLineA(const Currency& line) {
    return TotalLines().contains(line);
}

TableDef TableDefA() {
    return TableDef(QStringLiteral("A"))
        .currency(QStringLiteral("LineNum"))
        .integer(QStringLiteral("CCGroup"))
        .text(QStringLiteral("CostCenter"), kCostCenterSize)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_1"))
        .dbl(QStringLiteral("Col_2"))
        .dbl(QStringLiteral("Col_3"))
        .dbl(QStringLiteral("Col_4"))
        .dbl(QStringLiteral("Col_5"))
        .dbl(QStringLiteral("Col_6"))
        .dbl(QStringLiteral("Col_7"));
}

void MakeTableA() {
    gDB->CreateTable(TableDefA());
    Transaction lines(*gDB);
    // The name column holds 40 characters; the one longer default name (line 50) is kept
    // to its first 40, as report files have always stored it.
    for (const DefaultLineA& line : DefaultLinesA(gFYEnd))
        gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, CostCenter) VALUES (?, ?)"),
                     {line.line, line.costCenter.left(kCostCenterSize)});
    SqlParams totals;
    for (const Currency& line : TotalLines())
        totals.push_back(line);
    gDB->Execute(QStringLiteral("UPDATE A SET CCGroup = ") + kGroupOfLineSql +
                     QStringLiteral(" WHERE LineNum NOT IN (%1)")
                         .arg(Database::ParameterMarks(std::ssize(totals))),
                 totals);
    lines.Commit();
    gDB->CreateIndex(QStringLiteral("A"), QStringLiteral("ndxA"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("A"), QStringLiteral("Make"), 13);
}
