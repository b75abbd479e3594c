#include "worksheets/s/w_s.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "store/core_tables.h"

const QString kSp1UtilizationText =
    QStringLiteral("Medicare Utilization. (F) for full, (L) for low, (N) for no utilizations, or "
                   "(V) for vaccines only");

namespace {

struct Sp1Line {
    int line;
    const char* description;
    const char* entry; // nullptr: Null
};

// Lines 5 to 12 are the contractor's; the system writes only line 5's status.
constexpr Sp1Line kSp1Lines[] = {
    {1, "Electronically filed cost report", nullptr},
    {2, "Manually submitted cost report", nullptr},
    {3,
     "If this is an amended report enter the number of times the provider resubmitted this "
     "report (0-9)",
     "0"},
    {4, nullptr, "Full"},
    {5, "Cost Report Status", nullptr},
    {6, "Date Received", nullptr},
    {7, "Contractor No.", nullptr},
    {8, "Initial Report for this Provider CCN", nullptr},
    {9, "Final Report for this Provider CCN", nullptr},
    {10, "NPR Date", nullptr},
    {11, "Contractors Vender Code", nullptr},
    {12, "If line 5, col. 1 is 4, enter the number of times reopened", nullptr},
};

FieldValue L(int line) {
    return Currency::fromWhole(line);
}

// The line's first column; DbError naming the line when the table lacks it.
FieldValue RequiredCell(const QString& table, const QString& title, int line) {
    // A table name cannot be a bound parameter, so it is quoted into the SQL text, while the line
    // number is bound.
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT Col_1 FROM %1 WHERE LineNum = ?")
                                         .arg(Database::QuoteIdentifier(table)),
                                     {L(line)});
    // Only a missing row throws. A row whose Col_1 is Null is returned as Null, and the callers
    // pass it through NzNumber.
    if (rs.Eof())
        throw DbError(QStringLiteral("Worksheet %1 has no line %2.").arg(title).arg(line));
    return rs.Field(0);
}

} // namespace

TableDef TableDefSp1() {
    return TableDef(QStringLiteral("Sp1"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 255)
        .allowZeroLength()
        .text(QStringLiteral("Col_1"), 8)
        .allowZeroLength()
        .date(QStringLiteral("Col_2"))
        .date(QStringLiteral("Col_3"));
}

void MakeTableSp1() {
    gDB->CreateTable(TableDefSp1());
    Transaction lines(*gDB);
    for (const Sp1Line& line : kSp1Lines)
        gDB->Execute(
            QStringLiteral("INSERT INTO Sp1 (LineNum, Description, Col_1) VALUES (?, ?, ?)"),
            {L(line.line),
             line.description ? QString::fromLatin1(line.description) : kSp1UtilizationText,
             line.entry ? FieldValue(QString::fromLatin1(line.entry)) : FieldValue::null()});
    lines.Commit();
    gDB->CreateIndex(QStringLiteral("Sp1"), QStringLiteral("ndxSp1"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("Sp1"), QStringLiteral("Make"), 0);
}

TableDef TableDefSp3() {
    return TableDef(QStringLiteral("Sp3"))
        .currency(QStringLiteral("LineNum"))
        .text(QStringLiteral("Description"), 40)
        .allowZeroLength()
        .dbl(QStringLiteral("Col_1"));
}

void MakeTableSp3() {
    gDB->CreateTable(TableDefSp3());
    gDB->Execute(QStringLiteral("INSERT INTO Sp3 (LineNum, Description) VALUES (?, 'FQHC')"),
                 {L(1)});
    gDB->CreateIndex(QStringLiteral("Sp3"), QStringLiteral("ndxSp3"), {QStringLiteral("LineNum")},
                     /*unique=*/true);
    RecordWorksheetAction(QStringLiteral("Sp3"), QStringLiteral("Make"), 20);
}

void CalcWorksheetSp1() {
    const FieldValue resubmissions =
        RequiredCell(QStringLiteral("Sp1"), QStringLiteral("S Part I"), 3);
    const bool amended = NzNumber(resubmissions).toDouble() > 0;
    gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = ? WHERE LineNum = ?"),
                 {amended ? FieldValue(QStringLiteral("5")) : FieldValue::null(), L(5)});
}

void CalcWorksheetSp3() {
    // A report whose worksheet E is not made yet has no balance to copy.
    if (!gDB->TableExists(QStringLiteral("E")))
        return;
    const FieldValue balance = RequiredCell(QStringLiteral("E"), QStringLiteral("E"), 20);
    gDB->Execute(QStringLiteral("UPDATE Sp3 SET Col_1 = ? WHERE LineNum = ?"),
                 {NzNumber(balance).toDouble(), kBalanceLineSp3});
}

void UpgradeTableSp1() {
    Recordset rs = gDB->OpenDynaset(QStringLiteral("SELECT * FROM Sp1 WHERE LineNum = ?"), {L(4)});
    // The (V) in the description also marks the upgrade as done, so a second run returns before it
    // writes anything.
    if (rs.Eof() || NzText(rs.Field(QStringLiteral("Description"))).contains(u"(V)"))
        return;
    const FieldValue answer = rs.Field(QStringLiteral("Col_1"));
    rs.Edit();
    rs.SetField(QStringLiteral("Description"), kSp1UtilizationText);
    // The text offers one-letter answers, so a stored word is cut to its first letter, for example
    // "Low" to "L". A Null answer stays Null.
    if (!answer.isNull())
        rs.SetField(QStringLiteral("Col_1"), answer.toText().left(1));
    rs.Update();
}
