/*
 * Checks the E table from its making to the settlement that CalcWorksheetE writes into it. The
 * lines depend on the period end in force when the table is made, so a test that changes the
 * period makes the table again before it calculates. The calculation draws on Bp2, B1 and E1 as
 * well as on the entries in E, and stops with an error if one of these sources is missing. The
 * sequestration functions are also tested alone, without a report.
 */
#include "tests/worksheets/bef/family_ef_fixture.h"

#include <QFile>

namespace {

class WorksheetE : public FamilyEFFixture {
protected:
    // Reads the amount as a number. Tests that must tell Null from 0 read the cell itself through
    // Cell instead.
    double E(const char* line) { return Cell("E", line, "Col_1").toDouble(); }
    void SetE(const char* line, const FieldValue& amount) { Set("E", line, "Col_1", amount); }
    void RemakeE() {
        gDB->DropTable(QStringLiteral("E"));
        MakeTableE();
    }
};

QStringList LinesOneTo21() {
    QStringList lines;
    for (int line = 1; line <= 21; ++line)
        lines << QString::number(line);
    return lines;
}

TEST_F(WorksheetE, NewTableHasTheLinesOfItsPeriodEnd) {
    const struct {
        QDate end;
        QStringList extra;
    } cases[] = {{QDate(2019, 4, 29), {}},
                 {QDate(2019, 4, 30), {"13.5", "16.5"}},
                 {QDate(2020, 4, 30), {"13.5", "16.5"}},
                 {QDate(2020, 5, 1), {"13.5", "16.25", "16.5"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        SetPeriod(c.end.addYears(-1).addDays(1), c.end);
        RemakeE();
        QStringList expected = LinesOneTo21() + c.extra;
        // Sorted by value, so that 13.5 falls between 13 and 14; as text, "10" would come before
        // "2".
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        EXPECT_EQ(Lines("E"), expected);
        EXPECT_EQ(Cell("E", "14", "Description"), FieldValue("Other adjustments (Specify)"));
        EXPECT_TRUE(Cell("E", "1", "Col_1").isNull());
    }
    EXPECT_EQ(Cell("E", "16.25", "Description"),
              FieldValue("Sequestration for non-claims based amounts"));
    EXPECT_EQ(gDB->QueryValue(QStringLiteral("SELECT Calc_Lvl FROM Worksheets WHERE Item = 'E'"))
                  .toDouble(),
              18);
}

TEST(SequestrationShares, DaysOfThePeriodInEachWindow) {
    using W = SequestrationWindow;
    // Shares are days in the window over days in the period, both ends counted, rounded to six
    // decimals. The year 2022 splits into 90, 91 and 184 of 365 days: 0.246575, 0.249315 and
    // 0.50411.
    const struct {
        QDate start, end;
        double free, onePercent, twoPercent;
    } cases[] = {
        {QDate(2019, 1, 1), QDate(2019, 12, 31), 0, 0, 0},
        {QDate(2020, 1, 1), QDate(2020, 12, 31), 0.669399, 0, 0}, // 245/366
        {QDate(2021, 7, 1), QDate(2022, 6, 30), 0.750685, 0.249315, 0},
        {QDate(2022, 1, 1), QDate(2022, 12, 31), 0.246575, 0.249315, 0.50411},
        {QDate(2023, 1, 1), QDate(2023, 12, 31), 0, 0, 1},
        // the window's first and last days count
        {QDate(2020, 5, 1), QDate(2020, 5, 1), 1, 0, 0},
        {QDate(2022, 3, 31), QDate(2022, 4, 1), 0.5, 0.5, 0},
        {QDate(2022, 6, 30), QDate(2022, 7, 1), 0, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(SequestrationShare(W::Free, c.start, c.end), c.free);
        EXPECT_DOUBLE_EQ(SequestrationShare(W::OnePercent, c.start, c.end), c.onePercent);
        EXPECT_DOUBLE_EQ(SequestrationShare(W::TwoPercent, c.start, c.end), c.twoPercent);
    }
    // A period with no start or no end has a share of 0, although the date that is known lies
    // inside the window asked for.
    EXPECT_EQ(SequestrationShare(W::TwoPercent, std::nullopt, QDate(2023, 12, 31)), 0);
    EXPECT_EQ(SequestrationShare(W::Free, QDate(2021, 1, 1), std::nullopt), 0);
}

TEST(SequestrationAmounts, RatesRoundedAndEachWindowFlooredAtZero) {
    // The amount is 2 % in whole dollars, and a negative base gives 0 and not a negative amount.
    EXPECT_EQ(SequestrationLine16(100000, 0), 2000);
    EXPECT_EQ(SequestrationLine16(-100000, 0), 0);
    EXPECT_EQ(SequestrationLine16(12345, 0), 247); // 246.9

    // For the 2020 period the share outside the free window is 0.330601, and 2 % of it rounds to
    // the rate 0.0066. For the year 2022, 1 % of 0.249315 gives 0.0025 and 2 % of 0.50411 gives
    // 0.0101, so 100000 yields 250 + 1010 = 1260.
    const struct {
        double s;
        QDate end;
        SequestrationShares shares;
        double amount;
    } cases[] = {
        {100000, QDate(2020, 12, 31), {0.669399, 0, 0}, 660}, // rate 0.0066
        {100000, QDate(2022, 6, 30), {0.750685, 0.249315, 0}, 250},
        {100000, QDate(2022, 12, 31), {0.246575, 0.249315, 0.50411}, 1260},
        {-1, QDate(2022, 12, 31), {0.246575, 0.249315, 0.50411}, 0},
        {100000, QDate(2020, 3, 31), {0, 0, 0}, 0}, // before 2020-04-01
        {100000, QDate(2020, 4, 1), {0, 0, 0}, 2000},
        {0, QDate(2023, 12, 31), {0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(SequestrationLine1625(c.s, c.end, c.shares), c.amount);
    }
}

TEST_F(WorksheetE, NothingEnteredGivesZeroOnEveryCalculatedLine) {
    CalcWorksheetE();
    for (const char* line :
         {"2", "3", "5", "7", "9", "11", "13", "15", "16.25", "17", "18", "19", "20"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Cell("E", line, "Col_1"), FieldValue(0.0));
    }
    for (const char* line : {"1", "4", "6", "16", "21"})
        EXPECT_TRUE(Cell("E", line, "Col_1").isNull()) << line;
}

TEST_F(WorksheetE, SettlementFromEntriesAndTheOtherWorksheets) {
    Set("Bp2", "14", "Col_5", 2000.0);
    Set("B1", "16", "Col_2", 300.0); // Col_1 left Null
    Set("E1", "4", "Amount", 50000.0);
    Set("E1", "5.99", "Amount", 1000.0);
    SetE("1", 100000.0);
    SetE("4", 777.0); // not in line 5
    SetE("6", 2300.0);
    SetE("8", 10000.0);
    SetE("10", 101.0);
    SetE("12", 555.0); // not in line 13
    SetE("13.5", 34.0);
    SetE("14", 500.0);
    Insert("E", "14.01");
    SetE("14.01", -200.0);
    SetE("16", 999.0); // entered, kept from 2020-05-01 on
    SetE("16.5", 10.0);
    SetE("20", 12345.0); // replaced
    CalcWorksheetE();

    // 16.25: S = 2000 + 300 + 66 + 500 - 200 = 2666, at 2 % over 2023 53.32.
    const struct {
        const char* line;
        double amount;
    } expected[] = {{"2", 2000},   {"3", 300},    {"5", 102300}, {"7", 100000}, {"9", 90000},
                    {"11", 66},    {"13", 90066}, {"15", 90332}, {"16", 999},   {"16.25", 53},
                    {"17", 89270}, {"18", 50000}, {"19", 1000},  {"20", 38270}};
    for (const auto& e : expected)
        EXPECT_EQ(E(e.line), e.amount) << e.line;
}

TEST_F(WorksheetE, BadDebtsAreSixtyFivePercentRoundedAwayFromZero) {
    // The halves show the rounding: 65 % of 10 is 6.5 and becomes 7, and -6.5 becomes -7. For 101
    // it is 65.65, which gives 66.
    for (const auto& [debts, adjusted] : {std::pair{101.0, 66.0}, {10.0, 7.0}, {-10.0, -7.0}}) {
        SetE("10", debts);
        CalcWorksheetE();
        EXPECT_EQ(E("11"), adjusted) << debts;
    }
}

TEST_F(WorksheetE, Line16IsCalculatedForPeriodsEndingBeforeMay2020) {
    SetPeriod(QDate(2019, 1, 1), QDate(2019, 12, 31));
    RemakeE();
    for (const auto& [entry, sequestration] : {std::pair{100000.0, 2000.0}, {-5000.0, 0.0}}) {
        SetE("1", entry);
        SetE("16", 777.0); // replaced
        CalcWorksheetE();
        EXPECT_EQ(E("15"), entry);
        EXPECT_EQ(E("16"), sequestration);
        EXPECT_EQ(E("17"), entry - sequestration - 0);
    }
    EXPECT_EQ(Lines("E").contains(QStringLiteral("16.25")), false);
}

TEST_F(WorksheetE, NegativeSequestrationBaseGivesNoNonClaimsAmount) {
    SetE("14", 1000.0);
    Insert("E", "14.01", "(Specify)");
    SetE("14.01", -5000.0);
    SetE("16.5", 20.0);
    CalcWorksheetE();
    EXPECT_EQ(E("16.25"), 0);
    EXPECT_EQ(E("17"), -4000 - 20);
}

TEST_F(WorksheetE, MissingSourceStopsBeforeAnythingIsWritten) {
    // The line removed from the table, or the whole table.
    const struct {
        const char* table;
        const char* line;
        const char* message;
    } cases[] = {
        {"Bp2", "14",
         "Worksheet B  Part-2 has no line 14, which the calculation of Worksheet E needs"},
        {"B1", nullptr, "The report file has no table of Worksheet B-1."},
        {"E1", "4", "Worksheet E-1 has no line 4,"},
        {"E1", "5.99", "Worksheet E-1 has no line 5.99,"},
        {"E", nullptr, "The report file has no table of Worksheet E."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case needs a complete report again, as the one before it removed a line or a table.
        // The open database is let go before its file is deleted, and SetUp then makes a new one.
        TakeOpenReportDatabase().reset();
        QFile::remove(gCRFPath);
        SetUp();
        SetE("1", 100.0);
        const QString table = QString::fromLatin1(c.table);
        if (c.line)
            gDB->Execute(QStringLiteral("DELETE FROM %1 WHERE LineNum = ?").arg(table),
                         {Line(c.line)});
        else
            gDB->DropTable(table);
        try {
            // Returning without an error is itself a failure. An exception of another type is not
            // caught here and fails the test too.
            CalcWorksheetE();
            ADD_FAILURE() << "calculated";
        } catch (const EngineError& error) {
            EXPECT_TRUE(error.description().contains(QString::fromLatin1(c.message)))
                << error.description().toStdString();
        }
        if (gDB->TableExists(QStringLiteral("E"))) {
            EXPECT_TRUE(Cell("E", "5", "Col_1").isNull());
        }
    }
}

} // namespace
