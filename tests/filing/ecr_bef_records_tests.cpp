// The type 3 records of worksheets B Part I, B-1, E, E-1 and F-1, on tables laid out by
// their makers for the period. Every expected record is written out in full: the 20-column
// frame (type, identifier, blanks, line, sub-line, column, subscript), then the value.

#include "filing/ecr_output.h"
#include "filing/type3_writers.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/worksheet_modules.h"

#include <gtest/gtest.h>

namespace {

using RecordWriter = void (*)(Database&, EcrOutput&, const QString&, const QString&);

// Tests set cells by line and column name, run one writer and compare every record in order. The
// report's tables depend on its period, and some writers also read the period end while they run,
// so a test can vary either one: MakeReport lays out a new report, SetPeriodEnd moves only the
// end.
class BefRecords : public EditCheckReport {
protected:
    // The writers file each amount in the field the form states for its cell.
    void SetUp() override {
        // Comes before the base set-up, so that the report is built with the worksheet modules
        // already in place.
        InstallWorksheetModules();
        EditCheckReport::SetUp();
    }
    // Runs the writer on the current global database at the time of the call, so a test may change
    // cells or the period end and call it again to compare the two results.
    static QStringList Written(RecordWriter writer, const char* item, const char* identifier) {
        return RecordsWrittenBy([&](EcrOutput& out) {
            writer(*gDB, out, QString::fromLatin1(item), QString::fromLatin1(identifier));
        });
    }
    // Adds a line that the period's table does not have yet, with its description. Amounts are set
    // afterwards through SetCells, so a line can be left without one.
    static void AddLine(const char* table, const char* line, const char* description) {
        InsertLines(QString::fromLatin1(table), QStringLiteral("Description"),
                    {{line, description}});
    }
    // One cell by its printed line, such as "9.10", and its database column. A column's subscript
    // is part of the name: Col_801 is column 8 subscript 1, and Col_202 is column 2 subscript 2.
    struct BefCell {
        const char* line;
        const char* column;
        FieldValue value;
    };
    // Cells are written one at a time in list order. The order has no bearing on the expected
    // records, which run by line and column.
    static void SetCells(const char* table, std::initializer_list<BefCell> cells) {
        for (const BefCell& cell : cells)
            SetCell(QString::fromLatin1(table), cell.line, QString::fromLatin1(cell.column),
                    cell.value);
    }
    // Changes only the global period end, at midnight of the given day. The tables stay as they
    // were laid out, which separates what a writer decides from the date from what the table
    // contains.
    static void SetPeriodEnd(const QDate& end) {
        gFYEnd = ToDateValue(QDateTime(end, QTime(0, 0)));
    }
};

// Each record is given as two adjacent literals, the 20-column frame and the value, which the
// language joins into one string. The comma after the value is what separates records; leaving one
// out would join two records into a single longer one.
QStringList Records(std::initializer_list<const char*> records) {
    QStringList list;
    for (const char* record : records)
        list << QString::fromLatin1(record);
    return list;
}

// Amounts are cut toward zero, so 1234.56 is filed as 1234 and -2500.9 as -2500, not -2501. A cell
// of 0.4 still gives a record that reads 0, while the 0.0 in column 10 gives none.
TEST_F(BefRecords, BPartIWritesVisitColumnsOfPractitionerLinesWithSubColumnsFrom2024) {
    const QStringList before2024 = Records({"3B000000    1    2  "
                                            "            1234",
                                            "3B000000    1    7  "
                                            "           -2500",
                                            "3B000000    1    8  "
                                            "               0"});
    // From 2024 line 1 adds column 8 sub 1, and line 9.10 exists.
    const QStringList from2024 = before2024 + Records({"3B000000    1    8 1"
                                                       "              12",
                                                       "3B000000    910  8 1"
                                                       "               7",
                                                       "3B000000    910 10 1"
                                                       "               3"});
    struct Case {
        QDate start, end;
        bool iopColumns;
        QStringList records;
    };
    // The middle case begins in 2023 and ends on the first day of 2024, and expects the added
    // columns. That shows the end of the period decides, not its start, and pins the change
    // between December 31 and January 1.
    const Case cases[] = {
        {QDate(2023, 1, 1), QDate(2023, 12, 31), false, before2024},
        {QDate(2023, 1, 2), QDate(2024, 1, 1), true, from2024},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), true, from2024},
    };
    for (const Case& c : cases) {
        // A fresh report for every case, since the layout depends on the period and cells from the
        // case before must not carry over.
        MakeReport(c.start, c.end);
        SetCells("Bp1", {{"1", "Col_1", 5.0}, // not a visit column
                         {"1", "Col_2", 1234.56},
                         {"1", "Col_7", -2500.9},
                         {"1", "Col_8", 0.4},
                         {"11", "Col_2", 999.0}, // totals are not filed
                         {"1", "Col_10", 0.0}});
        if (c.iopColumns) {
            SetCells("Bp1",
                     {{"1", "Col_801", 12.0}, {"9.10", "Col_801", 7.0}, {"9.10", "Col_1001", 3.0}});
        }
        // The period end is added to the message because all cases share this one check.
        EXPECT_EQ(Written(WriteRecordsBp1, "Bp1", "B000000"), c.records)
            << c.end.toString().toStdString();
    }
}

TEST_F(BefRecords, BOneWritesEntryLinesWithAntibodyColumnAfterApril2021) {
    // Both subscripts of column 2 are filled from the start, so the second is left out of the
    // first case by the date and not for want of a value.
    SetCells("B1", {{"2", "Col_1", 0.25},
                    {"2", "Col_201", 0.4},
                    {"2", "Col_202", 1.5},
                    {"11", "Col_1", 0.0},
                    {"11", "Col_2", 1500.0},
                    {"12", "Col_1", 99.0}, // a computed line
                    {"13.01", "Col_201", 3.0},
                    {"13.01", "Col_202", 2.0}});
    struct Case {
        QDate end;
        QStringList records;
    };
    // The period end is read at every call: one table, two ends.
    const Case cases[] = {
        {QDate(2021, 4, 30), Records({"3B100000    2    1  "
                                      "        0.250000",
                                      "3B100000    2    2 1"
                                      "        0.400000",
                                      "3B100000   11    2  "
                                      "            1500",
                                      "3B100000   13 1  2 1"
                                      "               3"})},
        {QDate(2021, 5, 31), Records({"3B100000    2    1  "
                                      "        0.250000",
                                      "3B100000    2    2 1"
                                      "        0.400000",
                                      "3B100000    2    2 2"
                                      "        1.500000",
                                      "3B100000   11    2  "
                                      "            1500",
                                      "3B100000   13 1  2 1"
                                      "               3",
                                      "3B100000   13 1  2 2"
                                      "               2"})},
    };
    for (const Case& c : cases) {
        SetPeriodEnd(c.end);
        EXPECT_EQ(Written(WriteRecordsB1, "B1", "B100000"), c.records)
            << c.end.toString().toStdString();
    }
}

// The amount decides whether an adjustment is filed at all: 14.03 without one and 14.04 with zero
// lose their descriptions too. The reverse does not hold, as 14.02 has an empty description and
// still files its 75.
TEST_F(BefRecords, EWritesAmountsAndOtherAdjustmentsWithTheirDescriptions) {
    // This description is longer than its field and is cut after 36 characters, which drops the ",
    // net" at its end.
    AddLine("E", "14.01", "Refund of a prior year's overpayment, net");
    AddLine("E", "14.02", "");
    AddLine("E", "14.03", "No amount");
    AddLine("E", "14.04", "Zero amount");
    SetCells("E", {{"1", "Col_1", 1234.56},
                   {"2", "Col_1", 50.0}, // a line never filed
                   {"13.5", "Col_1", 0.4},
                   {"14", "Col_1", -2500.9},
                   {"14.01", "Col_1", -500.0},
                   {"14.02", "Col_1", 75.0},
                   {"14.04", "Col_1", 0.0},
                   {"16", "Col_1", -20.0},
                   {"20", "Col_1", 99.0},
                   {"21", "Col_1", 10.0}});
    EXPECT_EQ(Written(WriteRecordsE, "E", "E000000"),
              Records({"3E000000    1    1  "
                       "            1234",
                       "3E000000   1350  1  "
                       "               0",
                       "3E000000   14    0  "
                       "OTHER ADJUSTMENTS (SPECIFY)         ",
                       "3E000000   14    1  "
                       "           -2500",
                       "3E000000   14 1  0  "
                       "REFUND OF A PRIOR YEAR'S OVERPAYMENT",
                       "3E000000   14 1  1  "
                       "            -500",
                       "3E000000   14 2  1  "
                       "              75",
                       "3E000000   16    1  "
                       "             -20",
                       "3E000000   21    1  "
                       "              10"}));
}

TEST_F(BefRecords, EOneWritesPaymentsAndTheDatesOfLumpSumsAndSettlements) {
    SetCells("E1", {{"1", "Date", "01/15/2023"}, // lines 1 and 2 have no date
                    {"1", "Amount", 1000.0},
                    {"3.01", "Date", "03/15/2023"},
                    {"3.01", "Amount", 250.0},
                    {"3.5", "Date", "04/01/2023"},
                    {"3.99", "Amount", 250.0},
                    {"4", "Amount", 1250.0},
                    {"5.01", "Date", ""},
                    {"5.01", "Amount", -75.0},
                    {"5.5", "Date", "6/1/2023"},
                    {"5.5", "Amount", 10.0},
                    {"5.99", "Amount", -65.0},
                    {"6.01", "Amount", 5.0}});
    // A date is written with two digits for month and day, so the stored 6/1/2023 becomes
    // 06/01/2023. It stands at the left of the value field without padding behind it.
    EXPECT_EQ(Written(WriteRecordsE1, "E1", "E100000"), Records({"3E100000    1    2  "
                                                                 "            1000",
                                                                 "3E100000    3 1  1  "
                                                                 "03/15/2023",
                                                                 "3E100000    3 1  2  "
                                                                 "             250",
                                                                 "3E100000    350  1  "
                                                                 "04/01/2023",
                                                                 "3E100000    5 1  2  "
                                                                 "             -75",
                                                                 "3E100000    550  1  "
                                                                 "06/01/2023",
                                                                 "3E100000    550  2  "
                                                                 "              10"}));
}

TEST_F(BefRecords, FOneWritesTitleColumnsOfLineOneAndSpecifiedLinesWithAmounts) {
    SetCells("F1", {{"1", "Col_1", 100.0},
                    {"1", "Col_2", 200.0},
                    {"1", "Col_3", 300.0},
                    {"1", "Col_4", 600.0}, // the total is not filed
                    {"2", "Col_2", 50.0},
                    {"2", "Col_3", 7.0},   // line 2 has no column 3
                    {"3", "Col_1", 999.0}, // computed lines are not filed
                    {"17", "Col_1", 999.0},
                    {"6", "Description", "Depreciation"},
                    {"6", "Col_1", 0.0},
                    {"7", "Description", "Interest expense"},
                    {"7", "Col_1", 300.0},
                    {"8", "Col_1", 20.0},
                    {"10", "Col_1", 320.0},
                    {"19", "Col_1", 25.0},
                    {"28.5", "Col_1", 40.0},
                    {"29", "Description", "Rental income"},
                    {"29", "Col_1", 15.0}});
    const QStringList records = Records({"3F100000    1    1  "
                                         "             100",
                                         "3F100000    1    2  "
                                         "             200",
                                         "3F100000    1    3  "
                                         "             300",
                                         "3F100000    2    2  "
                                         "              50",
                                         "3F100000    7    0  "
                                         "INTEREST EXPENSE                    ",
                                         "3F100000    7    1  "
                                         "             300",
                                         "3F100000    8    1  "
                                         "              20",
                                         "3F100000   10    0  "
                                         "TOTAL ADDITIONS (SUM OF LINES 5 THRO",
                                         "3F100000   10    1  "
                                         "             320",
                                         "3F100000   19    1  "
                                         "              25",
                                         "3F100000   2850  1  "
                                         "              40",
                                         "3F100000   29    0  "
                                         "RENTAL INCOME                       ",
                                         "3F100000   29    1  "
                                         "              15"});
    EXPECT_EQ(Written(WriteRecordsF1, "F1", "F100000"), records);

    // Line 2 keeps its amount in column 2; column 1 is filed only when it holds something.
    SetCell("F1", "2", "Col_1", 5.0);
    QStringList withLine2Column1 = records;
    withLine2Column1.insert(3, QStringLiteral("3F100000    2    1  "
                                              "               5"));
    EXPECT_EQ(Written(WriteRecordsF1, "F1", "F100000"), withLine2Column1);
}

// Lines that were laid out in advance, with their descriptions, are removed as well, so this
// covers a table without a single row, not one with empty cells.
TEST_F(BefRecords, EmptyTablesWriteNothing) {
    struct Case {
        RecordWriter writer;
        const char* table;
    };
    // Each writer is paired with its own table, because the name serves both to empty the table
    // and as the item the writer is given.
    for (const Case& c :
         {Case{WriteRecordsBp1, "Bp1"}, Case{WriteRecordsB1, "B1"}, Case{WriteRecordsE, "E"},
          Case{WriteRecordsE1, "E1"}, Case{WriteRecordsF1, "F1"}}) {
        // Deletes the rows but keeps the table, so the writer still has one to read.
        gDB->Execute(QStringLiteral("DELETE FROM %1")
                         .arg(Database::QuoteIdentifier(QString::fromLatin1(c.table))));
        // The identifier is made up; it would only show up in a record, and none may be written.
        // The table name in the message tells which of the five writers failed.
        EXPECT_TRUE(Written(c.writer, c.table, "X000000").isEmpty()) << c.table;
    }
}

} // namespace
