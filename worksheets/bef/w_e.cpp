#include "worksheets/bef/w_e.h"

#include "platform/clock.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/globals.h"
#include "store/core_tables.h"
#include "store/upgrade_driver.h"
#include "worksheets/bef/calc_sources.h"
#include "worksheets/bef/w_ef_common.h"

#include <map>

namespace {

const QString kTable = QStringLiteral("E");

// The amounts of the lines the pass has reached, as it left them.
class PassedLines {
public:
    void set(const Currency& line, double amount) { amounts_[line] = amount; }
    // Null and absent lines count as 0.
    double line(const char* number) const {
        const auto found = amounts_.find(LineNumber(number));
        return found == amounts_.end() ? 0 : found->second;
    }
    // Line `whole` and its sub-lines.
    double wholeLine(int whole) const {
        double sum = 0;
        for (const auto& [line, amount] : amounts_)
            if (line.wholePart() == whole)
                sum += amount;
        return sum;
    }

private:
    std::map<Currency, double> amounts_;
};

// What E takes from the worksheets calculated before it.
struct SourceAmounts {
    double bPart2Line14 = 0;
    double b1Line16 = 0;
    double e1Line4 = 0;
    double e1Line599 = 0;
};

// Runs before the calculation's transaction begins, so a missing source line stops the work while
// table E is still untouched.
SourceAmounts ReadSources() {
    SourceAmounts sources;
    const auto amount = [](const Recordset& row, const char* column) {
        return NzNumber(row.Field(QString::fromLatin1(column))).toDouble();
    };
    const auto line = [](const char* item, const char* number, const char* columns) {
        return RequiredLine(QString::fromLatin1(item), LineNumber(number),
                            QString::fromLatin1(columns), kTable);
    };
    sources.bPart2Line14 = amount(line("Bp2", "14", "Col_5"), "Col_5");
    // B-1 keeps its line-16 total in one of the two columns and the other Null.
    const Recordset b1 = line("B1", "16", "Col_1, Col_2");
    // NzNumber turns the Null column into 0, so the sum is the total whichever column holds it.
    sources.b1Line16 = amount(b1, "Col_1") + amount(b1, "Col_2");
    sources.e1Line4 = amount(line("E1", "4", "Amount"), "Amount");
    sources.e1Line599 = amount(line("E1", "5.99", "Amount"), "Amount");
    return sources;
}

// The amount the pass writes on a line, or nothing for a line it only reads.
std::optional<double> CalculatedAmount(const Currency& line, const PassedLines& l,
                                       const SourceAmounts& sources) {
    if (!IsCalculatedLineE(line))
        return std::nullopt;
    const QDate periodEnd = FromDateValue(gFYEnd).date();
    const QString text = line.toString();
    if (text == u"2")
        return sources.bPart2Line14;
    if (text == u"3")
        return sources.b1Line16;
    if (text == u"5") // line 4 stays out of the total
        return l.line("1") + l.line("2") + l.line("3");
    if (text == u"7")
        return l.line("5") - l.line("6");
    if (text == u"9")
        return l.line("7") - l.line("8");
    if (text == u"11")
        return RoundToDouble(l.line("10") * 0.65, 0);
    if (text == u"13") // line 12 stays out
        return l.line("9") + l.line("11");
    if (text == u"15")
        return l.line("13") - l.line("13.5") + l.wholeLine(14);
    if (text == u"16")
        return SequestrationLine16(l.line("15"), GetSeqFreeFraction());
    if (text == u"16.25") {
        const double s = l.line("2") + l.line("3") + l.line("11") + l.wholeLine(14);
        return SequestrationLine1625(
            s, periodEnd, {GetSeqFreeFraction(), GetSeqOnePctFraction(), GetSeqTwoPctFraction()});
    }
    if (text == u"17")
        return l.line("15") - l.line("16") - l.line("16.5") - l.line("16.25");
    if (text == u"18")
        return sources.e1Line4;
    if (text == u"19")
        return sources.e1Line599;
    if (text == u"20")
        return l.line("17") - l.line("18") - l.line("19");
    // A line that IsCalculatedLineE names but no branch above handles ends here and is treated as
    // an entry. A new calculated line needs both its name in that list and a formula in this
    // function.
    return std::nullopt;
}

} // namespace

// The form fields use this test too, to mark the calculated cells of column 1, so a change here
// affects the form as well as the calculation.
bool IsCalculatedLineE(const Currency& line) {
    static const QStringList kCalculatedLines{
        QStringLiteral("2"),    QStringLiteral("3"),  QStringLiteral("5"),  QStringLiteral("7"),
        QStringLiteral("9"),    QStringLiteral("11"), QStringLiteral("13"), QStringLiteral("15"),
        QStringLiteral("17"),   QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
        QStringLiteral("16.25")};
    const QString text = line.toString();
    return kCalculatedLines.contains(text) ||
           (text == u"16" && !PeriodEndsOnOrAfter(kSequestrationLine));
}

TableDef TableDefE() {
    return TableDef(kTable)
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_1"));
}

// The table is created first, its lines are inserted in one transaction, and the index and the
// registration follow once they are committed.
void MakeTableE() {
    gDB->CreateTable(TableDefE());
    Transaction lines(*gDB);
    InsertDefaultLines(
        kTable,
        {{"1", "FQHC PPS Amount"},
         {"2", "Direct graduate medical education payments"},
         {"3", "Medicare cost of pneumococcal and influenza vaccine and their administration"},
         {"4", "Medicare advantage supplemental payments"},
         {"5", "Total"},
         {"6", "Primary payer payments"},
         {"7", "Total amount payable for program beneficiaries"},
         {"8", "Coinsurance billed to program beneficiaries"},
         {"9", "Net Medicare reimbursement excluding bad debts"},
         {"10", "Allowable bad debts"},
         {"11", "Adjusted reimbursable bad debts"},
         {"12", "Allowable bad debts for dual eligible beneficiaries"},
         {"13", "Subtotal"},
         {"14", "Other adjustments (Specify)"},
         {"15", "Amount due FQHC prior to the sequestration adjustment"},
         {"16", "Sequestration adjustment"},
         {"17", "Amount due FQHC after the sequestration adjustment"},
         {"18", "Interim payments"},
         {"19", "Tentative settlement"},
         {"20", "Balance due FQHC/program"},
         {"21", "Protested amounts (nonallowable cost report items) in accordance with CMS pub. "
                "15-2, chapter 1"}});
    if (PeriodEndsOnOrAfter(kDemonstrationLines))
        InsertDefaultLines(kTable, kDemonstrationLinesE);
    if (PeriodEndsOnOrAfter(kSequestrationLine))
        InsertDefaultLines(kTable, kSequestrationLinesE);
    lines.Commit();
    // Unique, because the pass and the formulas identify a row by its line number alone.
    gDB->CreateIndex(kTable, QStringLiteral("ndxEp1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(kTable, QStringLiteral("Make"), 18);
}

void CalcWorksheetE() {
    RequireWorksheetTable(kTable);
    const SourceAmounts sources = ReadSources();
    Transaction calculation(*gDB);
    PassedLines passed;
    // The order is essential: LineNum is numeric, so 16, 16.25 and 16.5 all come before 17, which
    // subtracts them.
    Recordset rs = gDB->OpenDynaset(QStringLiteral("SELECT * FROM E ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const Currency line = rs.Field(QStringLiteral("LineNum")).toCurrency();
        const std::optional<double> amount = CalculatedAmount(line, passed, sources);
        if (amount) {
            rs.Edit();
            rs.SetField(QStringLiteral("Col_1"), *amount);
            rs.Update();
        }
        // Entry lines are recorded too, with Null as 0, since the formulas below draw on them as
        // much as on calculated lines.
        passed.set(line, amount ? *amount : NzNumber(rs.Field(QStringLiteral("Col_1"))).toDouble());
    }
    calculation.Commit();
}
