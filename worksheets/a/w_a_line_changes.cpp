#include "worksheets/a/w_a_line_changes.h"

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "worksheets/a/w_a_edit_rules.h"

namespace {

const Currency kStep = Currency::fromTicks(Currency::kScale / 100); // 0.01
// Lines of A are parked above this while their group is renumbered; no line reaches it.
const Currency kParking = Currency::fromWhole(1000);

// A reference of another worksheet to a line of A, and its copy of the line's name.
struct Reference {
    QString table;
    QString lineColumn;
    QString nameColumn;
    QString amountColumn; // cleared with the reference; "" when none
    int entriesBelow;     // the entry rows lie below this line
};
const Reference kA1Increase{QStringLiteral("A1"), QStringLiteral("Col_3"), QStringLiteral("Col_2"),
                            QStringLiteral("Col_4"), 100};
const Reference kA1Decrease{QStringLiteral("A1"), QStringLiteral("Col_6"), QStringLiteral("Col_5"),
                            QStringLiteral("Col_7"), 100};
const Reference kA2{QStringLiteral("A2"), QStringLiteral("Col_4"), QStringLiteral("Col_3"),
                    QString(), 50};
const Reference kA21p1{QStringLiteral("A21p1"), QStringLiteral("Col_1"), QStringLiteral("Col_2"),
                       QString(), 5};
const Reference* const kReferences[] = {&kA1Increase, &kA1Decrease, &kA2, &kA21p1};

Currency NextWhole(const Currency& line) {
    return Currency::fromWhole(line.wholePart() + 1);
}

QString Quoted(const QString& name) {
    return Database::QuoteIdentifier(name);
}

bool LineExists(const Currency& line) {
    return !gDB->QueryValue(QStringLiteral("SELECT LineNum FROM A WHERE LineNum = ?"), {line})
                .isNull();
}

// Moves the lines of A after `line` in its group by `delta`, each with its new group.
// They pass through the parking range, so no two lines ever share a number whatever
// order the rows are visited in.
void ShiftGroupLines(const Currency& line, const Currency& delta) {
    gDB->Execute(QStringLiteral("UPDATE A SET LineNum = LineNum + ? WHERE LineNum > ? AND "
                                "LineNum < ?"),
                 {kParking, line, NextWhole(line)});
    const Currency back = kParking - delta;
    gDB->Execute(QStringLiteral("UPDATE A SET LineNum = LineNum - ?, CCGroup = (LineNum - ?) / "
                                "100 WHERE LineNum >= ?"),
                 {back, back, kParking});
}

// Moves the references to the later lines of `line`'s group by `delta`.
void ShiftReferences(const Reference& ref, const Currency& line, const Currency& delta) {
    gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = %2 + ? WHERE %2 > ? AND %2 < ?")
                     .arg(Quoted(ref.table), Quoted(ref.lineColumn)),
                 {delta, line, NextWhole(line)});
}

void ShiftAllReferences(const Currency& line, const Currency& delta) {
    for (const Reference* ref : kReferences)
        ShiftReferences(*ref, line, delta);
}

// Empties the entries' references to the line with their name copies (and amounts).
// True when an entry changed.
bool ClearReferences(const Reference& ref, const Currency& line) {
    QString set =
        QStringLiteral("%1 = NULL, %2 = NULL").arg(Quoted(ref.lineColumn), Quoted(ref.nameColumn));
    if (!ref.amountColumn.isEmpty())
        set += QStringLiteral(", %1 = NULL").arg(Quoted(ref.amountColumn));
    return gDB->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE LineNum < ? AND %3 = ?")
                            .arg(Quoted(ref.table), set, Quoted(ref.lineColumn)),
                        {Currency::fromWhole(ref.entriesBelow), line}) > 0;
}

// A-2-1 Part I numbers its rows 1 to 4, then 4.01 upward. The rows after a removed one
// close up in ascending order, so each moves onto a number already free.
void CloseUpA21p1(const Currency& removed) {
    const Currency lastWhole = Currency::fromWhole(4);
    Recordset later = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A21p1 WHERE LineNum > ? AND LineNum < ? ORDER BY "
                       "LineNum"),
        {removed, Currency::fromWhole(kA21p1.entriesBelow)});
    for (; !later.Eof(); later.MoveNext()) {
        const Currency row = later.Field(0).toCurrency();
        const Currency moved = row - (row <= lastWhole ? Currency::fromWhole(1) : kStep);
        gDB->Execute(QStringLiteral("UPDATE A21p1 SET LineNum = ? WHERE LineNum = ?"),
                     {moved, row});
    }
}

// Removes the A-2-1 Part I rows of the line. True when a row was removed.
bool RemoveA21p1Rows(const Currency& line) {
    bool removed = false;
    for (;;) {
        const FieldValue row = gDB->QueryValue(
            QStringLiteral("SELECT LineNum FROM A21p1 WHERE LineNum < ? AND Col_1 = ? ORDER BY "
                           "LineNum"),
            {Currency::fromWhole(kA21p1.entriesBelow), line});
        if (row.isNull())
            return removed;
        gDB->Execute(QStringLiteral("DELETE FROM A21p1 WHERE LineNum = ?"), {row});
        CloseUpA21p1(row.toCurrency());
        removed = true;
    }
}

void ShowModified(const Currency& line, const QString& worksheet) {
    MsgBox(QStringLiteral("One or more lines refering to Cost Center ") + line.toString() +
               QStringLiteral(" have been modified in Worksheet ") + worksheet,
           vb::OKOnly);
}

void Refresh(const RefreshWorksheetFormsHook& refresh, const QString& skipItem) {
    if (refresh)
        refresh(skipItem);
}

} // namespace

bool CanInsertAfterLineA(const Currency& line) {
    return IsSpecifyGroupA(line) && LineExists(line) && CountGroupLinesA(line) < kMaxGroupLinesA;
}

bool CanDeleteLineA(const Currency& line) {
    return IsSpecifyGroupA(line) && LineExists(line) && CountGroupLinesA(line) > 1;
}

std::optional<Currency> InsertSubLineA(const Currency& line,
                                       const RefreshWorksheetFormsHook& refresh) {
    if (!CanInsertAfterLineA(line))
        return std::nullopt;
    const Currency added = line + kStep;
    Transaction change(*gDB);
    ShiftGroupLines(line, kStep);
    gDB->Execute(QStringLiteral("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, ?, NULL)"),
                 {added, static_cast<int32_t>(added.ticks() / 100)});
    ShiftAllReferences(line, kStep);
    change.Commit();
    Refresh(refresh, QString());
    return added;
}

bool DeleteLineA(const Currency& line, const RefreshWorksheetFormsHook& refresh) {
    if (!CanDeleteLineA(line))
        return false;
    Transaction change(*gDB);
    gDB->Execute(QStringLiteral("DELETE FROM A WHERE LineNum = ?"), {line});
    // Each side of an A-1 entry is cleared on its own: an entry may name the line twice.
    const bool increaseCleared = ClearReferences(kA1Increase, line);
    const bool a1Changed = ClearReferences(kA1Decrease, line) || increaseCleared;
    const bool a2Changed = ClearReferences(kA2, line);
    const bool a21p1Changed = RemoveA21p1Rows(line);
    ShiftAllReferences(line, -kStep);
    ShiftGroupLines(line, -kStep);
    change.Commit();

    if (a1Changed)
        ShowModified(line, QStringLiteral("A-1"));
    if (a2Changed)
        ShowModified(line, QStringLiteral("A-2"));
    if (a21p1Changed)
        MsgBox(QStringLiteral("One or more lines refering to this Cost Center have been removed "
                              "from Worksheet A-2-1 Part II"),
               vb::OKOnly);
    Refresh(refresh, QString());
    return true;
}

void RenameCostCenterA(const Currency& line, const QString& name,
                       const RefreshWorksheetFormsHook& refresh) {
    const FieldValue stored(name); // as typed, quotes and "" included
    Transaction change(*gDB);
    gDB->Execute(QStringLiteral("UPDATE A SET CostCenter = ? WHERE LineNum = ?"), {stored, line});
    for (const Reference* ref : kReferences)
        gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                         .arg(Quoted(ref->table), Quoted(ref->nameColumn), Quoted(ref->lineColumn)),
                     {stored, line});
    change.Commit();
    Refresh(refresh, QStringLiteral("A"));
}
