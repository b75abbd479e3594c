// The type 3 records of worksheets A, A-1, A-2 and A-2-1, on tables from their own makers.
// Every expected record is written out whole: frame (record type, identifier, line,
// sub-line, column, subscript) and value field.

#include "filing/type3_writers.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"
#include "tests/worksheets/a/family_a_fixture.h"
#include "worksheets/worksheet_modules.h"

#include <gtest/gtest.h>

namespace {

// Each test fills the tables that FamilyAFixture provides, runs one writer and compares the whole
// list, so a missing, extra or misplaced record fails it. In the expected text columns 1 to 8 hold
// the type and identifier, 11 to 13 the line, 14 and 15 the sub-line, 16 to 18 the column and 19
// and 20 the subscript. Numbers follow right-aligned in 16 columns and descriptions left-aligned
// in 36.
class FamilyARecords : public FamilyAFixture {
protected:
    // The writers file each number in the field the form states for its cell.
    void SetUp() override {
        // Done ahead of the base set-up, so that whatever the base does there already finds the
        // modules installed.
        InstallWorksheetModules();
        FamilyAFixture::SetUp();
    }
    using Writer = void (*)(Database&, EcrOutput&, const QString&, const QString&);
    // The item names the worksheet's table in these tests, while the identifier goes into the
    // frame. Most writers get all seven characters; the A-1 writer gets only "A100" and completes
    // it for each group.
    static QStringList Records(Writer writer, const char* item, const char* identifier) {
        return RecordsWrittenBy([&](EcrOutput& out) {
            writer(*gDB, out, QString::fromLatin1(item), QString::fromLatin1(identifier));
        });
    }
    // A table name can't be bound as a parameter, so it is quoted into the SQL text, while the
    // line goes in as a bound value. The row starts with nothing but its line number.
    static void Insert(const char* table, const char* line) {
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)")
                         .arg(Database::QuoteIdentifier(QString::fromLatin1(table))),
                     {Line(line)});
    }
    // Updates an existing row only; a line the fixture does not supply needs Insert first. The
    // value passes through ColumnValue for that table and column before it is bound.
    static void Set(const char* table, const char* line, const char* column,
                    const FieldValue& value) {
        const QString name = QString::fromLatin1(table);
        const QString field = QString::fromLatin1(column);
        const int changed = gDB->Execute(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                .arg(Database::QuoteIdentifier(name), Database::QuoteIdentifier(field)),
            {gDB->ColumnValue(name, field, value), Line(line)});
        // Catches a mistyped or missing line, which would otherwise update nothing and leave the
        // test checking the wrong data. A fatal assertion leaves only this function, so SetRow and
        // the test body still run on after a failure.
        ASSERT_EQ(changed, 1) << table << " line " << line;
    }
    using Cells = std::initializer_list<std::pair<const char*, FieldValue>>;
    // Columns not named in the list keep what they held, which lets a test leave a cell unset on
    // purpose.
    static void SetRow(const char* table, const char* line, Cells cells) {
        for (const auto& [column, value] : cells)
            Set(table, line, column, value);
    }
};

TEST_F(FamilyARecords, WorksheetAWritesColumnsOneTwoAndSevenOffTheSubtotalLines) {
    Insert("A", "12.01");
    Insert("A", "31.10");
    Set("A", "1", "Col_1", 1234.56); // the fraction is cut off
    Set("A", "1", "Col_2", 0.0);     // zero: no record
    for (const char* column : {"Col_3", "Col_4", "Col_5", "Col_6"})
        Set("A", "1", column, 77.0); // never written
    Set("A", "1", "Col_7", 0.4);     // its text is not "0": written, as 0
    Set("A", "8", "Col_1", 500.0);   // subtotal line
    Set("A", "12.01", "Col_1", 5.0);
    Set("A", "31.10", "Col_2", 7.0);
    Set("A", "49.11", "Col_7", -8.0);
    Set("A", "100", "Col_1", 1000.0);
    EXPECT_EQ(Records(WriteRecordsA, "A", "A000000"), (QStringList{
                                                          "3A000000    1    1              1234",
                                                          "3A000000    1    7                 0",
                                                          "3A000000   12 1  1                 5",
                                                          "3A000000   3110  2                 7",
                                                          "3A000000   4911  7                -8",
                                                          "3A000000  100    1              1000",
                                                      }));
}

TEST_F(FamilyARecords, WorksheetA1WritesOneGroupPerCodeNumberedWithinTheGroup) {
    const FieldValue none = FieldValue::null();
    AddA1(1, "AB", 31.1, 100, 5.0, 100, "Move rent to dental");
    AddA1(2, "C", 23.0, 40, 1.0, 40, "Reclassify the dental van lease payments");
    AddA1(3, "ab", 31.1, 60, 5.0, 60); // the code AB in other letters
    AddA1(4, QString(), 23.0, 10, 1.0, 10, "Never given a code");
    AddA1(5, "D", 9.0, 50, none, 0);
    AddA1(6, "D", 9.0, -50, none, 0, "  "); // the increases add up to 0
    AddA1(7, "E", none, 0, none, 0);        // a code alone
    // The worksheet's totals as the calculation stored them, whatever the entries add to.
    SetRow("A1", "100", {{"Col_4", 250.0}, {"Col_7", 260.0}});
    EXPECT_EQ(Records(WriteRecordsA1, "A1", "A100"),
              (QStringList{
                  "3A100000  100    4               250",
                  "3A100000  100    7               260",
                  "3A100AB0    1    0  MOVE RENT TO DENTAL                 ",
                  "3A100AB0    1    1  AB",
                  "3A100AB0    1    3             31.10",
                  "3A100AB0    1    4               100",
                  "3A100AB0    1    6              5.00",
                  "3A100AB0    1    7               100",
                  "3A100AB0    2    1  AB",
                  "3A100AB0    2    3             31.10",
                  "3A100AB0    2    4                60",
                  "3A100AB0    2    6              5.00",
                  "3A100AB0    2    7                60",
                  "3A100AB0  100    4               160",
                  "3A100AB0  100    7               160",
                  "3A1000C0    1    0  RECLASSIFY THE DENTAL VAN LEASE PAYM",
                  "3A1000C0    1    1  C ",
                  "3A1000C0    1    3             23.00",
                  "3A1000C0    1    4                40",
                  "3A1000C0    1    6              1.00",
                  "3A1000C0    1    7                40",
                  "3A1000C0  100    4                40",
                  "3A1000C0  100    7                40",
                  "3A1000D0    1    1  D ",
                  "3A1000D0    1    3              9.00",
                  "3A1000D0    1    4                50",
                  // The cell test reads the explanation as stored: blanks are written.
                  "3A1000D0    2    0                                      ",
                  "3A1000D0    2    1  D ",
                  "3A1000D0    2    3              9.00",
                  "3A1000D0    2    4               -50",
                  "3A1000E0    1    1  E ",
              }));
}

TEST_F(FamilyARecords, WorksheetA1WithoutEntriesWritesTheTotalsAlone) {
    EXPECT_EQ(Records(WriteRecordsA1, "A1", "A100"), QStringList());
    Set("A1", "100", "Col_4", 12.0);
    EXPECT_EQ(Records(WriteRecordsA1, "A1", "A100"),
              (QStringList{"3A100000  100    4                12"}));
}

TEST_F(FamilyARecords, WorksheetA2WritesAdjustmentsByTheirLineRules) {
    SetRow("A2", "1", {{"Col_1", "A"}, {"Col_2", -500.0}}); // its line on A is fixed
    SetRow("A2", "3", {{"Col_1", "B"}, {"Col_2", 250.0}, {"Col_4", 23.0}});
    SetRow("A2", "5", {{"Col_1", "A"}, {"Col_2", 0.0}}); // amount 0: nothing
    SetRow("A2", "7", {{"Col_2", 999.0}});               // from A-2-1: never
    SetRow("A2", "12", {{"Col_1", "A"}, {"Col_2", 75.0}});
    SetRow("A2", "14", {{"Col_2", 40.0}}); // no basis: nothing
    Insert("A2", "15");
    SetRow("A2", "15",
           {{"Description", "Lobbying and political contributions"},
            {"Col_1", "a"},
            {"Col_2", -10.0},
            {"Col_3", "Administrative & General Services"},
            {"Col_4", 4.0}});
    // The total writes its amount alone.
    SetRow("A2", "50", {{"Col_1", "X"}, {"Col_2", -185.0}, {"Col_4", 9.0}});
    EXPECT_EQ(Records(WriteRecordsA2, "A2", "A200000"),
              (QStringList{
                  "3A200000    1    1  A",
                  "3A200000    1    2              -500",
                  "3A200000    3    1  B",
                  "3A200000    3    2               250",
                  "3A200000    3    4             23.00",
                  "3A200000   12    1  A",
                  "3A200000   12    2                75",
                  "3A200000   15    0  LOBBYING AND POLITICAL CONTRIBUTIONS",
                  "3A200000   15    1  A",
                  "3A200000   15    2               -10",
                  "3A200000   15    4              4.00",
                  "3A200000   50    2              -185",
              }));
}

TEST_F(FamilyARecords, WorksheetA21PartOneWritesRowsWithALineOnA) {
    for (const char* line : {"1", "2", "4.01"})
        Insert("A21p1", line);
    SetRow("A21p1", "1",
           {{"Col_1", 23.0},
            {"Col_2", "Physician"},
            {"Col_3", "Management fees"},
            {"Col_4", 1000.0},
            {"Col_5", 800.0},
            {"Col_6", 200.0}});
    SetRow("A21p1", "2", {{"Col_3", "Rent"}, {"Col_4", 500.0}}); // no line on A: nothing
    SetRow("A21p1", "4.01",
           {{"Col_1", 31.1},
            {"Col_3", "Lease of the dental van from the parent corporation"},
            {"Col_4", 300.0},
            {"Col_5", 0.0},
            {"Col_6", 300.0}});
    SetRow("A21p1", "5",
           {{"Col_3", "Not written"}, {"Col_4", 1800.0}, {"Col_5", 1300.0}, {"Col_6", 500.0}});
    EXPECT_EQ(Records(WriteRecordsA21p1, "A21p1", "A210000"),
              (QStringList{
                  "3A210000    1    1             23.00",
                  "3A210000    1    3  MANAGEMENT FEES                     ",
                  "3A210000    1    4              1000",
                  "3A210000    1    5               800",
                  "3A210000    1    6               200",
                  "3A210000    4 1  1             31.10",
                  "3A210000    4 1  3  LEASE OF THE DENTAL VAN FROM THE PAR",
                  "3A210000    4 1  4               300",
                  "3A210000    4 1  6               300",
                  "3A210000    5    4              1800",
                  "3A210000    5    5              1300",
                  "3A210000    5    6               500",
              }));
}

TEST_F(FamilyARecords, WorksheetA21PartTwoWritesTheSpecificationWithSymbolGOnly) {
    for (const char* line : {"1", "10.01", "11"})
        Insert("A21p2", line);
    // Column 0 was left over from an earlier symbol G.
    SetRow("A21p2", "1",
           {{"Col_0", "Shared board"},
            {"Col_1", "A"},
            {"Col_2", "Pat Doe"},
            {"Col_3", 50.0},
            {"Col_4", "Doe Holdings"},
            {"Col_5", 100.0},
            {"Col_6", "Property management"}});
    SetRow("A21p2", "10.01",
           {{"Col_0", "Common officers"},
            {"Col_1", "g"},
            {"Col_2", " Lee Corp "},
            {"Col_3", 0.0},
            {"Col_4", "Lee Labs"},
            {"Col_5", 12.5},
            {"Col_6", "Laboratory"}});
    SetRow("A21p2", "11", {{"Col_1", "B"}, {"Col_2", "Not written"}}); // beyond line 10
    EXPECT_EQ(Records(WriteRecordsA21p2, "A21p2", "A210000"),
              (QStringList{
                  "3A210000    1    1  A",
                  "3A210000    1    2  PAT DOE                             ",
                  "3A210000    1    3             50.00",
                  "3A210000    1    4  DOE HOLDINGS                        ",
                  "3A210000    1    5            100.00",
                  "3A210000    1    6  PROPERTY MANAGEMENT                 ",
                  "3A210000   10 1  0  COMMON OFFICERS                     ",
                  "3A210000   10 1  1  G",
                  "3A210000   10 1  2  LEE CORP                            ",
                  "3A210000   10 1  4  LEE LABS                            ",
                  "3A210000   10 1  5             12.50",
                  "3A210000   10 1  6  LABORATORY                          ",
              }));
}

// The percentages are filed from the cell's value by its own digits, as every decimal field
// is, and not from the fifteen digits of its text (12345678901234.6).
TEST_F(FamilyARecords, WorksheetA21PartTwoFilesALargePercentageByItsOwnDigits) {
    // With two decimals each number takes 17 characters, one more than the field, so the expected
    // records hold the last sixteen: 12345678901234.56 appears as 2345678901234.56. Going through
    // fifteen digits would show as .60 in place of .56.
    Insert("A21p2", "2");
    SetRow("A21p2", "2",
           {{"Col_1", "B"}, {"Col_3", 12345678901234.56}, {"Col_5", 79207999349436.25}});
    EXPECT_EQ(Records(WriteRecordsA21p2, "A21p2", "A210000"),
              (QStringList{
                  "3A210000    2    1  B",
                  "3A210000    2    3  2345678901234.56",
                  "3A210000    2    5  9207999349436.25",
              }));
}

} // namespace
