#include "worksheets/bef/w_ef_line_changes.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_ef_common.h"

#include <optional>
#include <vector>

namespace {

const Currency kStep = LineNumber("0.01");
// Lines that move are parked this far up while their block is renumbered, so no two
// lines ever share a number whatever order the rows are visited in.
const Currency kParking = Currency::fromWhole(1000);

// One band of lines that moves by delta: above `after`, from `from` and below (or up to)
// `to`, except one line that never moves.
struct Band {
    Currency after;
    Currency from;
    Currency to;
    bool toIncluded;
    Currency delta;
    std::optional<Currency> fixed = std::nullopt;
};

QString Quoted(const char* table) {
    return Database::QuoteIdentifier(QString::fromLatin1(table));
}

void MoveBands(const char* table, const std::vector<Band>& bands) {
    for (const Band& band : bands) {
        QString sql = QStringLiteral("UPDATE %1 SET LineNum = LineNum + ? WHERE LineNum > ? AND "
                                     "LineNum >= ? AND LineNum %2 ?")
                          .arg(Quoted(table), band.toIncluded ? u"<=" : u"<");
        SqlParams params{kParking + band.delta, band.after, band.from, band.to};
        if (band.fixed) {
            sql += QStringLiteral(" AND LineNum <> ?");
            params.push_back(*band.fixed);
        }
        gDB->Execute(sql, params);
    }
    gDB->Execute(
        QStringLiteral("UPDATE %1 SET LineNum = LineNum - ? WHERE LineNum >= ?").arg(Quoted(table)),
        {kParking, kParking});
}

int CountLines(const char* table, const Currency& from, const Currency& to, bool toIncluded) {
    return static_cast<int>(
        gDB->QueryValue(QStringLiteral("SELECT Count(LineNum) FROM %1 WHERE LineNum >= ? AND "
                                       "LineNum %2 ?")
                            .arg(Quoted(table), toIncluded ? u"<=" : u"<"),
                        {from, to})
            .toDouble());
}

bool LineExists(const char* table, const Currency& line) {
    return CountLines(table, line, line, true) > 0;
}

[[noreturn]] void Refuse(const QString& why) {
    throw EngineError(why);
}

// ---- E ----------------------------------------------------------------------------------

const Currency kOtherAdjustments = Currency::fromWhole(14);

int CountLinesE() {
    return CountLines("E", kOtherAdjustments, kOtherAdjustments + Currency::fromWhole(1), false);
}

// ---- E-1 --------------------------------------------------------------------------------

struct BlockE1 {
    const char* first;
    const char* end;       // the block lies below it
    const char* insertEnd; // lines below it move on an insertion
};
constexpr BlockE1 kBlocksE1[] = {{"3.01", "3.5", "3.49"},
                                 {"3.5", "3.99", "3.99"},
                                 {"5.01", "5.5", "5.49"},
                                 {"5.5", "5.99", "5.99"}};
constexpr int kMostLinesE1 = 49;

std::optional<BlockE1> BlockOfE1(const Currency& line) {
    for (const BlockE1& block : kBlocksE1)
        if (line >= LineNumber(block.first) && line < LineNumber(block.end))
            return block;
    return std::nullopt;
}

int CountBlockE1(const BlockE1& block) {
    return CountLines("E1", LineNumber(block.first), LineNumber(block.end), false);
}

// ---- F-1 --------------------------------------------------------------------------------

struct BlockF1 {
    const char* first;
    const char* lastWhole;   // whole lines run up to it, then its sub-lines
    const char* end;         // its last possible sub-line
    const char* buttonsFrom; // the lines on which Add and Delete are offered
    const char* buttonsTo;
};
// Line 29 belongs to the other-revenue block but offers no buttons; 28.5 never moves.
constexpr BlockF1 kBlocksF1[] = {{"5", "9", "9.99", "5", "9.99"},
                                 {"11", "15", "15.99", "11", "15.99"},
                                 {"28", "31", "31.99", "28", "28.49"},
                                 {"28", "31", "31.99", "30", "31.99"}};
const Currency kFixedLineF1 = LineNumber("28.5");

std::optional<BlockF1> ButtonBlockF1(const Currency& line) {
    if (line == kFixedLineF1)
        return std::nullopt;
    for (const BlockF1& block : kBlocksF1)
        if (line >= LineNumber(block.buttonsFrom) && line <= LineNumber(block.buttonsTo))
            return block;
    return std::nullopt;
}

} // namespace

LineButtons LineButtonsE(const Currency& line) {
    if (line.wholePart() != kOtherAdjustments.wholePart())
        return {};
    const int count = CountLinesE();
    if (count == 1)
        return {true, false};
    if (count < 100)
        return {true, true};
    return {false, true};
}

Currency InsertLineE(const Currency& after) {
    if (!LineButtonsE(after).add || !LineExists("E", after))
        Refuse(QStringLiteral("No more sub-lines can be added to line 14."));
    Transaction change(*gDB);
    const Currency next = Currency::fromWhole(after.wholePart() + 1);
    MoveBands("E", {{after, after, next, false, kStep}});
    const Currency added = after + kStep;
    gDB->Execute(QStringLiteral("INSERT INTO E (LineNum, Description) VALUES (?, NULL)"), {added});
    change.Commit();
    return added;
}

void DeleteLineE(const Currency& line) {
    if (!LineButtonsE(line).remove || !LineExists("E", line))
        Refuse(QStringLiteral("Line 14 cannot be deleted while it has no sub-lines."));
    Transaction change(*gDB);
    gDB->Execute(QStringLiteral("DELETE FROM E WHERE LineNum = ?"), {line});
    const Currency next = Currency::fromWhole(line.wholePart() + 1);
    MoveBands("E", {{line, line, next, false, -kStep}});
    change.Commit();
}

LineButtons LineButtonsE1(const Currency& line) {
    const std::optional<BlockE1> block = BlockOfE1(line);
    if (!block)
        return {};
    const int count = CountBlockE1(*block);
    return {count<kMostLinesE1, count> 1};
}

Currency InsertLineE1(const Currency& after) {
    const std::optional<BlockE1> block = BlockOfE1(after);
    if (!block || !LineButtonsE1(after).add || !LineExists("E1", after))
        Refuse(QStringLiteral("No more lines can be added here: a block holds at most 49."));
    Transaction change(*gDB);
    MoveBands("E1", {{after, after, LineNumber(block->insertEnd), false, kStep}});
    const Currency added = after + kStep;
    gDB->Execute(QStringLiteral("INSERT INTO E1 (LineNum, Description, Date, Amount) VALUES (?, "
                                "?, NULL, 0)"),
                 {added, E1BlockLineText(added)});
    change.Commit();
    return added;
}

void DeleteLineE1(const Currency& line) {
    const std::optional<BlockE1> block = BlockOfE1(line);
    if (!block || !LineButtonsE1(line).remove || !LineExists("E1", line))
        Refuse(QStringLiteral("The last line of a block cannot be deleted."));
    Transaction change(*gDB);
    gDB->Execute(QStringLiteral("DELETE FROM E1 WHERE LineNum = ?"), {line});
    MoveBands("E1", {{line, line, LineNumber(block->end), false, -kStep}});
    change.Commit();
}

LineButtons LineButtonsF1(const Currency& line) {
    const std::optional<BlockF1> block = ButtonBlockF1(line);
    if (!block)
        return {};
    // Line 28 offers Add for the whole other-revenue block, which must have room too.
    const bool full =
        LineExists("F1", LineNumber(block->buttonsTo)) || LineExists("F1", LineNumber(block->end));
    const int count =
        CountLines("F1", LineNumber(block->buttonsFrom), LineNumber(block->buttonsTo), true);
    return {!full, count > 1};
}

Currency InsertLineF1(const Currency& after) {
    const std::optional<BlockF1> block = ButtonBlockF1(after);
    if (!block || !LineButtonsF1(after).add || !LineExists("F1", after))
        Refuse(QStringLiteral("No line can be added here: line %1 is already in use. Delete a "
                              "line of this block first.")
                   .arg(block ? QString::fromLatin1(block->end) : after.toString()));
    const Currency lastWhole = LineNumber(block->lastWhole);
    const Currency end = LineNumber(block->end);
    Transaction change(*gDB);
    MoveBands("F1", {{after, lastWhole, end, false, kStep},
                     {after, LineNumber(block->first), lastWhole, false, Currency::fromWhole(1),
                      kFixedLineF1}});
    const Currency added = after + (after >= lastWhole ? kStep : Currency::fromWhole(1));
    gDB->Execute(QStringLiteral("INSERT INTO F1 (LineNum) VALUES (?)"), {added});
    change.Commit();
    return added;
}

void DeleteLineF1(const Currency& line) {
    const std::optional<BlockF1> block = ButtonBlockF1(line);
    if (!block || !LineButtonsF1(line).remove || !LineExists("F1", line))
        Refuse(QStringLiteral("The last line of a block cannot be deleted."));
    const Currency lastWhole = LineNumber(block->lastWhole);
    Transaction change(*gDB);
    gDB->Execute(QStringLiteral("DELETE FROM F1 WHERE LineNum = ?"), {line});
    MoveBands("F1", {{line, LineNumber(block->first), lastWhole, true, -Currency::fromWhole(1),
                      kFixedLineF1},
                     {std::max(line, lastWhole), lastWhole, LineNumber(block->end), true, -kStep}});
    change.Commit();
}
