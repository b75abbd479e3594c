/*
 * Inserts and deletes lines inside the numbered blocks of three worksheets and decides when the
 * Add and Delete buttons are offered. Each worksheet describes its blocks as line ranges with a
 * step; the shared insert and delete routines use these ranges to move the later lines up or close
 * the gap. Every change first asks the same button rule the window uses and checks that the row
 * exists, and refuses by exception before anything is written. The counts behind the buttons are
 * read from the table on each call, so nothing here can go stale.
 */
#include "worksheets/bef/w_ef_line_changes.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/line_bands.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/bef/w_f1.h"

#include <algorithm>
#include <optional>

namespace {

QString Quoted(const char* table) {
    return Database::QuoteIdentifier(QString::fromLatin1(table));
}

// Delete takes the lines up to and including a whole line: up to below the next hundredth.
Currency JustAbove(const Currency& line) {
    return line + kSubLineStep;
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
    // With both ends on the same number and the upper one included, only a row with exactly this
    // number counts.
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
// Both 3.01 to 3.49 and 3.50 to 3.98 offer 49 numbers, so a block without gaps that holds fewer
// still has its last number free.
constexpr int kMostLinesE1 = 49;

// The first number belongs to the block and the end does not, so 3.5 falls into the second block.
// Lines between the blocks, such as 4, belong to none.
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

// The runs of lines that offer Add and Delete, each within its block. Line 29 belongs to the
// other-revenue block but offers neither; 28.5 never moves.
struct ButtonRunF1 {
    BlockF1 block;
    Currency from;
    Currency to;
};
constexpr ButtonRunF1 kButtonRunsF1[] = {
    {kAdditionsF1, kAdditionsF1.first, kAdditionsF1.lastLine()},
    {kSubtractionsF1, kSubtractionsF1.first, kSubtractionsF1.lastLine()},
    {kOtherRevenuesF1, kOtherRevenuesF1.first, kFixedLineF1 - kSubLineStep},
    {kOtherRevenuesF1, Currency::fromWhole(30), kOtherRevenuesF1.lastLine()}};

std::optional<ButtonRunF1> ButtonRunOfF1(const Currency& line) {
    if (line == kFixedLineF1)
        return std::nullopt;
    for (const ButtonRunF1& run : kButtonRunsF1)
        if (line >= run.from && line <= run.to)
            return run;
    return std::nullopt;
}

QList<LineRange> RangesE() {
    return {{kOtherAdjustments, kOtherAdjustments + kWholeLineStep, kSubLineStep, false}};
}

// The block's whole lines from its first up to below `high`, one step each; the fixed line
// 28.5 stays where it is.
QList<LineRange> WholeLineRangesF1(const BlockF1& block, const Currency& high) {
    const Currency first = block.first;
    // A block that does not contain 28.5 needs one range. The other-revenue block is split there:
    // with `high` at 31 the moving lines are 28, then 29 and 30, and 28.5 is in neither range.
    if (kFixedLineF1 < first || kFixedLineF1 >= high)
        return {{first, high, kWholeLineStep}};
    return {{first, kFixedLineF1, kWholeLineStep},
            {kFixedLineF1, high, kWholeLineStep, /*lowIncluded=*/false}};
}

} // namespace

QList<LineRange> WindowLinesE() {
    return RangesE();
}

QList<LineRange> WindowLinesE1() {
    QList<LineRange> runs;
    for (const BlockE1& block : kBlocksE1)
        runs.append({LineNumber(block.first), LineNumber(block.end), kSubLineStep});
    return runs;
}

QList<LineRange> WindowLinesF1() {
    QList<LineRange> runs;
    for (const BlockF1& block : kBlocksF1) {
        runs.append({block.first, block.lastWhole + kWholeLineStep, kWholeLineStep});
        // The sub-lines follow the last whole line, which the range above already holds and this
        // one therefore excludes. The upper end is exclusive, so it is set one step past the last
        // line to keep 9.99 in.
        runs.append({block.lastWhole, JustAbove(block.lastLine()), kSubLineStep, false});
    }
    return runs;
}

bool IsBlockLineF1(const Currency& line) {
    const QList<LineRange> runs = WindowLinesF1();
    return std::any_of(runs.begin(), runs.end(),
                       [&](const LineRange& run) { return run.Holds(line); });
}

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
    // The button rule looks at the block and not at the row, so it would also pass a number such
    // as 14.37 while the sub-lines end at 14.05. The second test catches that.
    if (!LineButtonsE(after).add || !LineExists("E", after))
        Refuse(QStringLiteral("No more sub-lines can be added to line 14."));
    const Currency added = after + kSubLineStep;
    InsertLineAfter(QStringLiteral("E"), after, RangesE(), added);
    return added;
}

void DeleteLineE(const Currency& line) {
    if (!LineButtonsE(line).remove || !LineExists("E", line))
        Refuse(QStringLiteral("Line 14 cannot be deleted while it has no sub-lines."));
    DeleteLineAndCloseUp(QStringLiteral("E"), line, RangesE());
}

LineButtons LineButtonsE1(const Currency& line) {
    const std::optional<BlockE1> block = BlockOfE1(line);
    if (!block)
        return {};
    const int count = CountBlockE1(*block);
    return LineButtons{.add = count<kMostLinesE1, .remove = count> 1};
}

Currency InsertLineE1(const Currency& after) {
    const std::optional<BlockE1> block = BlockOfE1(after);
    if (!block || !LineButtonsE1(after).add || !LineExists("E1", after))
        Refuse(QStringLiteral("No more lines can be added here: a block holds at most 49."));
    const Currency added = after + kSubLineStep;
    // The new line and its text belong together; if the update fails, the inserted line must not
    // remain without them.
    Transaction change(*gDB);
    InsertLineAfter(QStringLiteral("E1"), after,
                    {{LineNumber(block->first), LineNumber(block->insertEnd), kSubLineStep}},
                    added);
    gDB->Execute(QStringLiteral("UPDATE E1 SET Description = ?, Amount = 0 WHERE LineNum = ?"),
                 {E1BlockLineText(added), added});
    change.Commit();
    return added;
}

void DeleteLineE1(const Currency& line) {
    const std::optional<BlockE1> block = BlockOfE1(line);
    if (!block || !LineButtonsE1(line).remove || !LineExists("E1", line))
        Refuse(QStringLiteral("The last line of a block cannot be deleted."));
    DeleteLineAndCloseUp(QStringLiteral("E1"), line,
                         {{LineNumber(block->first), LineNumber(block->end), kSubLineStep}});
}

LineButtons LineButtonsF1(const Currency& line) {
    const std::optional<ButtonRunF1> run = ButtonRunOfF1(line);
    if (!run)
        return {};
    // Line 28 offers Add for the whole other-revenue block, which must have room too.
    const bool full = LineExists("F1", run->to) || LineExists("F1", run->block.lastLine());
    const int count = CountLines("F1", run->from, run->to, true);
    // Room is judged by whether the last number is taken and not by the count, because an
    // insertion would push a line on that number out of the block.
    return LineButtons{.add = !full, .remove = count > 1};
}

Currency InsertLineF1(const Currency& after) {
    const std::optional<ButtonRunF1> run = ButtonRunOfF1(after);
    if (!run || !LineButtonsF1(after).add || !LineExists("F1", after))
        Refuse(QStringLiteral("No line can be added here: line %1 is already in use. Delete a "
                              "line of this block first.")
                   .arg(run ? run->block.lastLine().toString() : after.toString()));
    const BlockF1& block = run->block;
    // The later whole lines move one up, the last of them becoming the first sub-line, and
    // the sub-lines 0.01 up.
    QList<LineRange> ranges = WholeLineRangesF1(block, block.lastWhole);
    ranges.append({block.lastWhole, block.lastLine(), kSubLineStep});
    const Currency added = *NextLineNumber(after, ranges);
    InsertLineAfter(QStringLiteral("F1"), after, ranges, added);
    return added;
}

void DeleteLineF1(const Currency& line) {
    const std::optional<ButtonRunF1> run = ButtonRunOfF1(line);
    if (!run || !LineButtonsF1(line).remove || !LineExists("F1", line))
        Refuse(QStringLiteral("The last line of a block cannot be deleted."));
    const Currency lastWhole = run->block.lastWhole;
    // The later whole lines, the last one included, move one down; the sub-lines 0.01 down,
    // the first of them becoming the last whole line.
    QList<LineRange> ranges = WholeLineRangesF1(run->block, JustAbove(lastWhole));
    ranges.append({lastWhole, lastWhole + kWholeLineStep, kSubLineStep, /*lowIncluded=*/false});
    DeleteLineAndCloseUp(QStringLiteral("F1"), line, ranges);
}
