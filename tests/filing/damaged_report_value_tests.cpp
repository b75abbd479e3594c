// Damaged copies holding values no cell of the program can hold: amounts kept as text that
// no number can hold, Currency cells beyond Currency's range, texts longer than their columns
// (written past the table's own rule), a column computed by the file itself; and amounts
// whose sum no number can hold, which Calculate stops at. Amounts the program stored that are
// wider than their filed fields open, and the edit checks and the build stop at them.

#include "editchecks/edit_check_run.h"
#include "store/missing_worksheet.h"
#include "tests/filing/damaged_report_fixture.h"

#include <QFile>

#include <deque>
#include <string>
#include <vector>

namespace {

// The cells of A's calculated lines 8 and 100 as stored.
QStringList SubtotalsOfA() {
    QStringList cells;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral(
        "SELECT quote(Col_1), quote(Col_3), quote(Col_7) FROM A WHERE LineNum IN (80000, "
        "1000000) ORDER BY LineNum"));
    for (; !rs.Eof(); rs.MoveNext())
        for (int column = 0; column < rs.FieldCount(); ++column)
            cells << rs.Field(column).toText();
    return cells;
}

// Calculate stops with the message, and the calculated cells stay as they were: no 0 and no
// infinity in place of the sum.
std::function<void(DamagedReport&)> CalculateStopsAt(const QString& message) {
    return [message](DamagedReport& report) {
        const QStringList before = SubtotalsOfA();
        ScriptedMessageBoxes boxes;
        boxes.expect(message);
        EXPECT_FALSE(CalcAllWorksheets());
        EXPECT_EQ(report.Prompts(boxes).size(), 1);
        EXPECT_EQ(SubtotalsOfA(), before);
        EXPECT_TRUE(
            gDB->QueryValue(QStringLiteral("SELECT 1 FROM A WHERE abs(Col_1) >= 9e999")).isNull());
    };
}

// Calculate stops with the message and takes back what it wrote; the file, closed, opens again.
std::function<void(DamagedReport&)> CalculateStopsAndTheFileOpensAgain(const QString& message) {
    return [message](DamagedReport& report) {
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(message);
            EXPECT_FALSE(CalcAllWorksheets());
            EXPECT_EQ(report.Prompts(boxes).size(), 1);
        }
        const QString path = gCRFPath;
        ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
        SetReportPath(path);
        const OpenOutcome reopened = OpenReportAtCurrentPath();
        EXPECT_EQ(reopened.result, OpenResult::Opened) << reopened.description.toStdString();
    };
}

// Every cell of the worksheet tables as stored, a line a row.
QStringList WorksheetCells() {
    QStringList cells;
    for (const QString& table : gDB->TableNames()) {
        if (!WorksheetOfTable(table))
            continue;
        Recordset rows = gDB->OpenSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY LineNum")
                                               .arg(Database::QuoteIdentifier(table)));
        for (; !rows.Eof(); rows.MoveNext()) {
            QStringList row{table};
            for (int column = 0; column < rows.FieldCount(); ++column)
                row << rows.Field(column).toText();
            cells << row.join(u'|');
        }
    }
    return cells;
}

// The findings of the last edit-check run that contain the text.
QStringList FindingsNaming(const QString& text) {
    QStringList found;
    Recordset rows = gDB->OpenSnapshot(QStringLiteral("SELECT Message FROM Error"));
    for (; !rows.Eof(); rows.MoveNext())
        if (rows.Field(0).toText().contains(text))
            found << rows.Field(0).toText();
    return found;
}

// An amount wider than its filed field, which the program stored: Calculate runs without a box
// (and, for a report an earlier release calculated, stores what that release stored); the edit
// checks name the cell, `finding`, as an error that keeps Build ECR off, and the build stops at
// it, `refusal`. Once the entry is mended as its window would (`mend`), none of that is left
// and the report is filed.
std::function<void(DamagedReport&)> NamedUntilMended(const QString& finding, const QString& refusal,
                                                     const char* mend,
                                                     bool calculatedBefore = false) {
    return [=](DamagedReport& report) {
        {
            SCOPED_TRACE("Calculate");
            const QStringList stored = WorksheetCells();
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(CalcAllWorksheets());
            EXPECT_EQ(report.Prompts(boxes), QStringList());
            if (calculatedBefore) {
                EXPECT_EQ(WorksheetCells(), stored);
            }
            EXPECT_EQ(RunEditChecks(), kEditCheckNonFatal);
            EXPECT_EQ(FindingsNaming(finding).size(), 1) << finding.toStdString();
        }
        {
            SCOPED_TRACE("ECR build");
            ScriptedMessageBoxes boxes;
            boxes.expect(refusal);
            report.Build({report.DefaultEcr()});
            EXPECT_FALSE(QFile::exists(report.DefaultEcr()));
        }
        gDB->Execute(QString::fromLatin1(mend));
        {
            SCOPED_TRACE("mended");
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(CalcAllWorksheets());
            RunEditChecks();
            EXPECT_EQ(FindingsNaming(finding), QStringList());
            report.Build({report.DefaultEcr()});
            EXPECT_TRUE(QFile::exists(report.DefaultEcr()))
                << report.Prompts(boxes).join(u'\n').toStdString();
        }
    };
}

// A report an earlier release (04c599e) wrote and calculated, in place of the report: a new
// report for 2023 of provider 14-1850, in WIDESUM.CRF with 9000000000000000 in Col_1 of A's
// lines 1 and 2, in WIDEENTRY.CRF with 1234567890.5 as B-1's ratio on line 2, each calculated
// and closed by that release.
std::function<void(const QString&)> WrittenByAnEarlierRelease(const char* name) {
    return [name](const QString& report) {
        QFile::remove(report);
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(CORVALE_FILING_DATA_DIR "/") + QString::fromLatin1(name), report));
        QFile::setPermissions(report, QFile::ReadOwner | QFile::WriteOwner);
    };
}

// The report an earlier release wrote holds none of the fixture's entries.
void NoneTyped(QStringList& typed) {
    typed.clear();
}

// Every spelling of a number no cell takes, in each number kept as text: a text the cell's
// entry refuses would be filed as 0 (or as 1, "1.#INF").
std::vector<DamagedReportRow> NumbersKeptAsTextNoEntryTakes() {
    struct Cell {
        const char* tag;
        const char* table;
        const char* column;
        int line;
    };
    const Cell cells[] = {{"S1Amount", "S1p1", "Col_1", 21},
                          {"SiteAmount", "S1p2r03", "Col_2", 10},
                          {"Resubmissions", "Sp1", "Col_1", 3}};
    struct Spelling {
        const char* tag;
        const char* text;
    };
    const Spelling spellings[] = {
        {"inf", "inf"},
        {"INF", "INF"},
        {"PlusInf", "+Inf"},
        {"Infinity", "Infinity"},
        {"NaN", "NaN"},
        {"nan", "nan"},
        {"HexFloat", "0x1p9999"},
        {"HashInf", "1.#INF"},
        {"abc", "abc"},
        {"Overflowing", "9e999"},
        {"Underflowing", "1e-400"},
        {"FarUnderflowing", "1e-9999"},
    };
    static std::deque<std::string> names;
    std::vector<DamagedReportRow> rows;
    for (const Cell& cell : cells) {
        for (const Spelling& spelling : spellings) {
            names.push_back(std::string(cell.tag) + spelling.tag);
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE LineNum = %4;")
                    .arg(QString::fromLatin1(cell.table), QString::fromLatin1(cell.column),
                         QString::fromLatin1(spelling.text))
                    .arg(cell.line * 10000);
            const QString text = QString::fromLatin1(spelling.text);
            const QString where =
                QStringLiteral("(table %1) has ").arg(QString::fromLatin1(cell.table));
            const QString says =
                text == u"9e999"
                    ? where + QStringLiteral("the amount \"9e999\" in column %1 of line %2, a "
                                             "number too large")
                                  .arg(QString::fromLatin1(cell.column))
                                  .arg(cell.line)
                    : where +
                          QStringLiteral("a value in column %1 of line %2 that the filed report "
                                         "cannot hold: \"%3\" is no number for its field I16.")
                              .arg(QString::fromLatin1(cell.column))
                              .arg(cell.line)
                              .arg(text);
            rows.push_back({names.back().c_str(),
                            [sql](const QString& report) { StockExecute(report, sql); }, true,
                            says});
        }
    }
    return rows;
}

// A cell that another tool stored a value in, and the refusal that value earns.
struct StoredCell {
    const char* name;
    const char* named; // how the refusal names the worksheet, its table last
    const char* column;
    const char* line;
    const char* text;
};

// The damage that stores the cell's text: quoted, or as it stands for a number.
std::function<void(const QString&)> StoreCell(const StoredCell& cell, bool number = false) {
    const QString quote = number ? QString() : QStringLiteral("'");
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = %3 WHERE LineNum = %4;")
            .arg(QString::fromLatin1(cell.named).section(u' ', -1).remove(u'(').remove(u')'),
                 QString::fromLatin1(cell.column), quote + QString::fromLatin1(cell.text) + quote)
            .arg(qRound(QString::fromLatin1(cell.line).toDouble() * 10000));
    return [sql](const QString& report) { StockExecute(report, sql); };
}

// The rows of stored cells, each refused with what `says` makes of the worksheet's name, the
// column, the line and the text.
template <size_t N>
std::vector<DamagedReportRow>
StoredCellRows(const StoredCell (&cells)[N],
               QString (*says)(const QString& named, const QString& column, const QString& line,
                               const QString& text)) {
    std::vector<DamagedReportRow> rows;
    for (const StoredCell& cell : cells)
        rows.push_back({cell.name, StoreCell(cell), true,
                        says(QString::fromLatin1(cell.named), QString::fromLatin1(cell.column),
                             QString::fromLatin1(cell.line), QString::fromLatin1(cell.text))});
    return rows;
}

// A text that is no date where a date is filed would be written in the date's place: S-2's
// dated answers, S-1's dates, a site's and E-1's lump sums' and settlements'.
std::vector<DamagedReportRow> DatesNoEntryTakes() {
    const StoredCell cells[] = {
        {"S2DateNoDate", "Worksheet S-2 (table S2)", "Col_2", "1", "Line\nbreak"},
        {"S2DateNotOnTheCalendar", "(table S2)", "Col_3", "4", "02/30/2024"},
        // A date broken over lines would be no date once Calculate took the breaks out.
        {"S2DateOverTwoLines", "(table S2)", "Col_2", "1", "Jan\n1, 2024"},
        {"S1DateNoDate", "(table S1p1)", "Col_2", "17", "13/45/2020"},
        {"SiteDateNoDate", "(table S1p2r03)", "Col_4", "1", "x"},
        {"E1LumpSumDateNoDate", "Worksheet E-1 (table E1)", "Date", "3.01", "abc"},
        {"E1SettlementDateANumber", "(table E1)", "Date", "5.01", "1e300"},
    };
    return StoredCellRows(cells, [](const QString& named, const QString& column,
                                    const QString& line, const QString& text) {
        return QStringLiteral("%1 has a value in column %2 of line %3 that the filed report "
                              "cannot hold: \"%4\" is no date for its field D10.")
            .arg(named, column, line, text);
    });
}

// S-2's questions are answered Yes, No, Y or N as the entry stores them: another text, or one
// in another case, the entry would not have stored.
std::vector<DamagedReportRow> AnswersNoEntryTakes() {
    const StoredCell cells[] = {
        {"S2AnswerMaybe", "Worksheet S-2 (table S2)", "Col_1", "3", "Maybe"},
        {"S2AnswerInLowerCase", "(table S2)", "Col_1", "15", "y"},
        {"S2AnswerInCapitals", "(table S2)", "Col_4", "4", "YES"},
        {"S2AnswerBlank", "(table S2)", "Col_1", "8", " "},
    };
    std::vector<DamagedReportRow> rows =
        StoredCellRows(cells, [](const QString& named, const QString& column, const QString& line,
                                 const QString& text) {
            return QStringLiteral("%1 has \"%2\" in column %3 of line %4, which is none of the "
                                  "answers its cell takes (Yes, No, Y, N).")
                .arg(named, text, column, line);
        });
    // Line 2's kind of termination and line 4's kind of report are stored in full as the form
    // states them: a letter alone, a word in another case or another word the entry would not
    // have stored.
    const StoredCell kinds[] = {
        {"S2TerminationByItsLetter", "(table S2)", "Col_3", "2", "V"},
        {"S2TerminationAnotherWord", "(table S2)", "Col_3", "2", "Forced"},
        {"S2ReportKindInCapitals", "(table S2)", "Col_2", "4", "AUDITED"},
        {"S2ReportKindTwoKinds", "(table S2)", "Col_2", "4", "Audited/Compiled"},
    };
    const auto kindsSay = [](const QString& named, const QString& column, const QString& line,
                             const QString& text) {
        return QStringLiteral("%1 has \"%2\" in column %3 of line %4, which is none of the "
                              "answers its cell takes (%5).")
            .arg(named, text, column, line,
                 line == u"2" ? QStringLiteral("Voluntary, Involuntary")
                              : QStringLiteral("Audited, Compiled, Reviewed"));
    };
    const std::vector<DamagedReportRow> kindRows = StoredCellRows(kinds, kindsSay);
    rows.insert(rows.end(), kindRows.begin(), kindRows.end());
    // What the entries store opens: answers and kinds as stated, an emptied answer, dates as
    // typed.
    rows.push_back({"S2AnswersAndE1DatesTheEntriesStore",
                    Sql("UPDATE S2 SET Col_1 = 'Y' WHERE LineNum = 30000; UPDATE S2 SET Col_1 = "
                        "'' WHERE LineNum = 50000; UPDATE S2 SET Col_4 = 'No' WHERE LineNum = "
                        "40000; UPDATE S2 SET Col_1 = 'Yes', Col_3 = 'Involuntary' WHERE LineNum = "
                        "20000; UPDATE S2 SET Col_1 = 'Y', Col_2 = 'Reviewed' WHERE LineNum = "
                        "40000; UPDATE E1 SET "
                        "Date = '1/2/24' WHERE LineNum = 30100; UPDATE E1 SET Date = "
                        "'12/31/2023' WHERE LineNum = 50100;"),
                    false, ""});
    return rows;
}

// Cells Calculate writes, beyond their fields as an earlier release's Calculate left them:
// each opens without a word, and Calculate writes it again from the entries, which fit.
std::vector<DamagedReportRow> CalculatedCellsBeyondTheirFields() {
    const StoredCell cells[] = {
        {"ATotalBeyondItsField", "(A)", "Col_1", "100", "1e16"},
        {"AColumn7BeyondItsField", "(A)", "Col_7", "4", "1e16"},
        {"A1TotalBeyondItsField", "(A1)", "Col_4", "100", "1e16"},
        {"A2TotalBeyondItsField", "(A2)", "Col_2", "50", "1e16"},
        {"A21TotalBeyondItsField", "(A21p1)", "Col_6", "5", "1e16"},
        {"BVisitsSumBeyondItsField", "(Bp1)", "Col_2", "1", "1e16"},
        {"ESequestrationBeyondItsField", "(E)", "Col_1", "16.25", "1e16"},
        {"SBalanceBeyondItsField", "(Sp3)", "Col_1", "1", "1e16"},
        // In ten-thousandths: 18000000000000.00.
        {"S3PartIIITotalBeyondItsField", "(S3p3)", "Col_3", "16", "180000000000000000"},
    };
    std::vector<DamagedReportRow> rows;
    for (const StoredCell& cell : cells)
        rows.push_back({cell.name, StoreCell(cell, /*number=*/true), false, ""});
    return rows;
}

std::vector<DamagedReportRow> ValueDamages() {
    std::vector<DamagedReportRow> rows = {
        // Amounts of S-1, kept as text, that no number can hold: each would be filed as 0.
        {"S1AmountKeptAsTextOverflows",
         Sql("UPDATE S1p1 SET Col_1 = '9e999' WHERE LineNum = 210000;"), true,
         "(table S1p1) has the amount \"9e999\" in column Col_1 of line 21, a number too large for "
         "the report to hold."},
        {"S1AmountKeptAsTextOverflowsBelow",
         Sql("UPDATE S1p1 SET Col_3 = '-1e400' WHERE LineNum = 210000;"), true,
         "(table S1p1) has the amount \"-1e400\" in column Col_3 of line 21"},
        // Given as a number, SQLite stores the infinity's own text in the text column.
        {"SiteAmountGivenAsAnInfinity",
         Sql("UPDATE S1p2r03 SET Col_2 = 9e999 WHERE LineNum = 100000;"), true,
         "(table S1p2r03) has the amount \"Inf\" in column Col_2 of line 10"},
        // Amounts of a Currency column beyond Currency's range, which no amount can hold: read
        // anyway, they were made-up line references.
        {"A1LineReferenceBeyondCurrencysRange",
         Sql("UPDATE A1 SET Col_3 = 1e300 WHERE LineNum = 10000;"), true,
         "(table A1) has an amount too large to hold in column Col_3 of line 1."},
        {"A1LineReferenceBeyondCurrencysRangeBelow",
         Sql("UPDATE A1 SET Col_6 = -1e19 WHERE LineNum = 20000;"), true,
         "(table A1) has an amount too large to hold in column Col_6 of line 2."},
        // A's own Currency column, its line numbers, shown as stored.
        {"ALineNumberBeyondCurrencysRange",
         Sql("UPDATE A SET LineNum = 1e300 WHERE LineNum = 40000;"), true,
         "Worksheet A (table A) has a line with the line number \"1.0e+300\" (real), which is no "
         "line number of this program."},
        // Named by that line as stored, when another cell of its row is refused first.
        {"TextOnALineNumberBeyondCurrencysRange",
         Sql("UPDATE A SET LineNum = 1e300, Col_1 = 'abc' WHERE LineNum = 40000;"), true,
         "Worksheet A (table A) has the text \"abc\" in column Col_1 of line \"1.0e+300\", where a "
         "number belongs."},
        // Texts longer than their columns, written past the table's own rule.
        {"E1DateOf70Characters",
         Sql("PRAGMA ignore_check_constraints = ON; UPDATE E1 SET Date = '01/01/2024' || "
             "replace(hex(zeroblob(30)), '0', 'x') WHERE LineNum = 10000;"),
         true,
         "Worksheet E-1 (table E1) has a text of 70 characters in column Date of line 1, which "
         "holds at most 10."},
        {"ACostCenterOf10Megabytes",
         Sql("PRAGMA ignore_check_constraints = ON; UPDATE A SET CostCenter = "
             "replace(hex(zeroblob(5242880)), '0', 'x') WHERE LineNum = 40000;"),
         true,
         "Worksheet A (table A) has a text of 10485760 characters in column CostCenter of line 4, "
         "which holds at most "},
        // A column the file computes: the copy that compacts the file on closing could not fill it.
        {"GeneratedColumnInA", Sql("ALTER TABLE A ADD COLUMN Twice AS (Col_1 * 2);"), true,
         "Worksheet A (table A) has a column Twice computed from its other columns (a generated "
         "column), which the program does not make."},
        // Sums no number can hold: the typed 80,000 of line 4 would drop out of line 100 with the
        // subtotal stored as 0. The amounts, which earlier releases took, open; the box names
        // the entries to change.
        {"ASubtotalOverflows",
         Sql("UPDATE A SET Col_1 = 1.7e308 WHERE LineNum IN (10000, 20000); UPDATE A SET Col_1 = "
             "80000 WHERE LineNum = 40000;"),
         false,
         "Worksheet A (table A), line 1, column Col_1: 17000000000",
         {},
         CalculateStopsAt(QStringLiteral(
             "Worksheet A has on line 8, in column Col_1, an amount too large for its column to "
             "hold. Change the entries of Worksheet A, or of the worksheets it is calculated "
             "from, that make it."))},
        {"BVisitsOverflow",
         Sql("UPDATE Bp1 SET Col_7 = 1.7e308, Col_8 = 1.7e308 WHERE LineNum = 10000;"),
         false,
         "(table Bp1), line 1, column Col_7: 17000000000",
         {},
         CalculateStopsAt(QStringLiteral("on line 1, in column Col_2, an amount too large for its "
                                         "column to hold. Change the entries of Worksheet"))},
        // A's subtotals are not filed: entries that each fit its field, offset on later lines,
        // are calculated, checked and filed.
        {"ASubtotalBeyondItsField",
         Sql("UPDATE A SET Col_1 = 5000000000000000 WHERE LineNum IN (10000, 20000); UPDATE A "
             "SET Col_1 = -999999999990000 WHERE LineNum BETWEEN 90000 AND 120000;"),
         false},
        // The largest amount A's entry takes opens and is calculated; the total it makes with
        // the other lines is wider than its field, which the edit checks and the build name.
        {"AAmountTheEntrysLargest",
         Sql("UPDATE A SET Col_1 = 9999999999999998 WHERE LineNum = 120000;"),
         false,
         "",
         {},
         NamedUntilMended(QStringLiteral("Line 100, Column Col_1 Numeric fields"),
                          QStringLiteral("takes 17 positions where its field I16 has 16"),
                          "UPDATE A SET Col_1 = 1250 WHERE LineNum = 120000")},
        // S Part I's count of resubmissions, kept as text, wider than its field: named by the
        // check of the filed fields, which the width rule above leaves to the texts.
        {"SResubmissionsBeyondItsField",
         Sql("UPDATE Sp1 SET Col_1 = '1e16' WHERE LineNum = 30000;"),
         false,
         "(table Sp1), line 3, column Col_1: 10000000000000000 takes 17",
         {},
         NamedUntilMended(QStringLiteral("Line 3, Column Col_1 cannot be filed: 10000000000000000 "
                                         "takes 17 positions where its field I16 has 16."),
                          QStringLiteral("10000000000000000 takes 17 positions"),
                          "UPDATE Sp1 SET Col_1 = '1' WHERE LineNum = 30000")},
        // Amounts wider than the field they are filed in, which earlier releases' windows took:
        // B-1's ratio (F16.6) and an amount (I16), at the field's width and one position beyond.
        // They open, named once; the edit checks name them and the build stops until mended.
        {"B1RatioBeyondItsField",
         Sql("UPDATE B1 SET Col_1 = 1234567890.5 WHERE LineNum = 20000;"),
         false,
         "Worksheet B-1 (table B1), line 2, column Col_1: 1234567890.500000 takes 17 positions "
         "where its field F16.6 has 16.",
         {},
         NamedUntilMended(QStringLiteral("Line 2, Column Col_1 Numeric fields"),
                          QStringLiteral("1234567890.500000 takes 17 positions"),
                          "UPDATE B1 SET Col_1 = 0.5 WHERE LineNum = 20000")},
        {"B1RatioAtItsFieldOpens", Sql("UPDATE B1 SET Col_1 = 123456789.5 WHERE LineNum = 20000;"),
         false},
        {"AAmountBeyondItsField",
         Sql("UPDATE A SET Col_1 = 1e16 WHERE LineNum = 40000;"),
         false,
         "Worksheet A (table A), line 4, column Col_1: 10000000000000000 takes 17 positions where "
         "its field I16 has 16.",
         {},
         NamedUntilMended(QStringLiteral("Line 4, Column Col_1 Numeric fields"),
                          QStringLiteral("positions where its field I16 has 16"),
                          "UPDATE A SET Col_1 = 1250 WHERE LineNum = 40000")},
        // Reports an earlier release wrote and calculated: a calculated amount beyond its field
        // (A's total of two entries that each fit), and an entry beyond its field (B-1's
        // ratio). Both open and calculate as that release did; only the entry is named on
        // opening, as Calculate writes the total again.
        {"CalculatedBeyondItsFieldByAnEarlierRelease", WrittenByAnEarlierRelease("WIDESUM.CRF"),
         false, "", NoneTyped,
         NamedUntilMended(QStringLiteral("Line 100, Column Col_1 Numeric fields"),
                          QStringLiteral("18000000000000000 takes 17 positions"),
                          "UPDATE A SET Col_1 = 1000 WHERE LineNum IN (10000, 20000)", true)},
        {"EntryBeyondItsFieldByAnEarlierRelease", WrittenByAnEarlierRelease("WIDEENTRY.CRF"), false,
         "Worksheet B-1 (table B1), line 2, column Col_1: 1234567890.500000 takes 17 positions "
         "where its field F16.6 has 16.",
         NoneTyped,
         NamedUntilMended(QStringLiteral("Line 2, Column Col_1 Numeric fields"),
                          QStringLiteral("1234567890.500000 takes 17 positions"),
                          "UPDATE B1 SET Col_1 = 0.5 WHERE LineNum = 20000", true)},
        // A date as the entry takes it opens.
        {"S2DateOpens",
         Sql("UPDATE S2 SET Col_1 = 'Yes', Col_2 = '07/01/2015' WHERE LineNum = 10000;"), false},
        {"S1DateOpens", Sql("UPDATE S1p1 SET Col_4 = '7/1/2015' WHERE LineNum = 10000;"), false},
        {"AAmountAtItsFieldOpens",
         Sql("UPDATE A SET Col_1 = -999999999999999 WHERE LineNum = 40000;"), false},
        // S-3 Part III's FTEs, kept in ten-thousandths, are filed with two decimals: 500
        // trillion opens, named, and its sum, beyond what a Currency cell holds, stops Calculate,
        // which keeps nothing of it; a sum of 9 trillions, beyond the field alone, is stored and
        // named by the edit checks.
        {"S3PartIIIAmountBeyondItsField",
         Sql("UPDATE S3p3 SET Col_1 = 5000000000000000000, Col_2 = 5000000000000000000 WHERE "
             "LineNum = 160000;"),
         false,
         "(table S3p3), line 16, column Col_1: 500000000000000.00 takes 18 positions where its "
         "field F16.2 has 16.",
         {},
         CalculateStopsAndTheFileOpensAgain(
             QStringLiteral("on line 16, in column Col_3, an amount too large for its column to "
                            "hold. Change the entries of Worksheet"))},
        {"S3PartIIISumBeyondItsField",
         Sql("UPDATE S3p3 SET Col_1 = 90000000000000000, Col_2 = 90000000000000000 WHERE "
             "LineNum = 160000;"),
         false,
         "",
         {},
         NamedUntilMended(QStringLiteral("Line 16, Column Col_3 Numeric fields"),
                          QStringLiteral("18000000000000.00 takes 17 positions"),
                          "UPDATE S3p3 SET Col_1 = 10000, Col_2 = 10000 WHERE LineNum = 160000")},
        // A period end that is no date, or no end of a period the report can have.
        {"PeriodEndNoDate", Sql("UPDATE Master SET FYEnd = 1e300;"), true,
         "The report's identity (table Master) has the period end 1.0e+300 in column FYEnd, which "
         "is no date."},
        {"PeriodEndInTheYear4637", Sql("UPDATE Master SET FYEnd = 1000000;"), true,
         "The report's identity (table Master) has a period from "},
        // A level the program does not write, which would leave E out of Calculate: E's own
        // is set again. One the directory's column cannot hold is refused.
        {"WorksheetLevelOfASystemTable",
         Sql("UPDATE Worksheets SET Calc_Lvl = 32767 WHERE Item = 'E';"), false,
         "Worksheet E (table E) had the calculation level 32767 in the worksheet directory; it "
         "has its own, 18, again."},
        {"WorksheetLevelEmpty", Sql("UPDATE Worksheets SET Calc_Lvl = NULL WHERE Item = 'E';"),
         false,
         "Worksheet E (table E) had the calculation level (empty) in the worksheet directory"},
        // A level the directory's column cannot hold: read as another, E would be left out.
        {"WorksheetLevelBeyondItsColumn",
         Sql("UPDATE Worksheets SET Calc_Lvl = 70000 WHERE Item = 'E';"), true,
         "The worksheet directory (table Worksheets) has a number in column Calc_Lvl of the row of "
         "E beyond the column's range, -32768 to 32767."},
    };
    const std::vector<DamagedReportRow> spellings = NumbersKeptAsTextNoEntryTakes();
    rows.insert(rows.end(), spellings.begin(), spellings.end());
    for (const std::vector<DamagedReportRow>& more :
         {DatesNoEntryTakes(), AnswersNoEntryTakes(), CalculatedCellsBeyondTheirFields()})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Values, DamagedReport, ::testing::ValuesIn(ValueDamages()), RowName);
