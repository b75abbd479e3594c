// The order in which the worksheets' type 3 records are written and the writer and
// identifier each item code gets.

#include "filing/ecr_dispatch.h"
#include "filing/ecr_records.h"
#include "filing/type3_writers.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/filing/filing_report_fixture.h"
#include "tests/filing/progress_texts.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/s1/w_s1.h"

#include <gtest/gtest.h>

namespace {

// Checks how an item code finds its record identifier and writer, and how the walk over a report's
// worksheets uses the item order. The dispatch tests need no report: they pass codes to
// FindType3Writer and look at the result. The walk tests open a whole report with three extra site
// tables, compare the item order with a fixed list, and then compare the progress texts of
// WriteType3Records with that same walk.
TEST(Type3Dispatch, EveryWorksheetCodeToItsIdentifierAndWriter) {
    struct Case {
        const char* item;
        const char* identifier;
        Type3Writer writer;
    };
    // An identifier does not settle the writer: S3p2 and S3p3 share S300002 but have separate
    // writers, as do the two A21 parts with A210000. The S1p2 site codes share both the identifier
    // S100 and the writer.
    const Case cases[] = {
        {"A", "A000000", WriteRecordsA},         {"A1", "A100", WriteRecordsA1},
        {"A2", "A200000", WriteRecordsA2},       {"A21p1", "A210000", WriteRecordsA21p1},
        {"A21p2", "A210000", WriteRecordsA21p2}, {"Bp1", "B000000", WriteRecordsBp1},
        {"B1", "B100000", WriteRecordsB1},       {"E", "E000000", WriteRecordsE},
        {"E1", "E100000", WriteRecordsE1},       {"F1", "F100000", WriteRecordsF1},
        {"Sp1", "S000001", WriteRecordsSp1},     {"Sp3", "S000003", WriteRecordsSp3},
        {"S1p1", "S100001", WriteRecordsS1p1},   {"S1p2r00", "S100", WriteRecordsS1p2},
        {"S1p2r37", "S100", WriteRecordsS1p2},   {"S1p2r98", "S100", WriteRecordsS1p2},
        {"S2", "S200000", WriteRecordsS2},       {"S3p1", "S300001", WriteRecordsS3p1},
        {"S3p2", "S300002", WriteRecordsS3p2},   {"S3p3", "S300002", WriteRecordsS3p3},
    };
    for (const Case& c : cases) {
        const std::optional<Type3Dispatch> found = FindType3Writer(QString::fromLatin1(c.item));
        // This must stop the test, because the next lines read through the optional.
        ASSERT_TRUE(found) << c.item;
        EXPECT_EQ(found->identifier, QString::fromLatin1(c.identifier)) << c.item;
        EXPECT_EQ(found->writer, c.writer) << c.item;
    }
}

// A code must match in full and in case: "a1", "F1 " with its trailing blank, and "S1p2r5" with
// one digit instead of two find nothing.
TEST(Type3Dispatch, NothingForItemsWithoutRecordsOrNotExactCodes) {
    // B Part II and site report 99 have no records; the rest are no worksheet's code, so
    // no table by their name is read (an item "Fx" is not worksheet F-1 again).
    for (const char* item :
         {"Bp2",     "S1p2r99", "Fx",         "F",   "A3",          "A21",    "A21p3",
          "E2",      "",        "a1",         "f1",  "S1p2r",       "S1p2r5", "S1p2r100",
          "S1p2rAB", "Sp2",     "Worksheets", "Log", "HeaderLines", "F1 "})
        EXPECT_FALSE(FindType3Writer(QString::fromLatin1(item))) << '"' << item << '"';
}

class Type3Walk : public FilingReport {
protected:
    void SetUp() override {
        FilingReport::SetUp();
        // The sites are made out of order, so the sorted list expected below cannot come from the
        // order of creation.
        for (int site : {10, 0, 1})
            MakeTableS1p2(site);
    }
};

TEST_F(Type3Walk, WorksheetsInTheDatabasesTextOrderWithoutSystemTables) {
    QStringList items;
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(*gDB))
        items << worksheet.item;
    // Text order puts A21p1 straight after A2. Bp2 belongs to the walk although FindType3Writer
    // has no writer for it.
    EXPECT_EQ(items, (QStringList{"A",       "A1", "A2",   "A21p1", "A21p2", "B1",      "Bp1",
                                  "Bp2",     "E",  "E1",   "F1",    "S1p1",  "S1p2r00", "S1p2r01",
                                  "S1p2r10", "S2", "S3p1", "S3p2",  "S3p3",  "Sp1",     "Sp3"}));
}

TEST_F(Type3Walk, ShowsEachWorksheetsNameAsItGoes) {
    QStringList expected;
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(*gDB))
        expected << QStringLiteral("Producing Type 3 For Worksheet: ") + worksheet.itemName;
    // The collector must exist before the writers run. The records themselves are not looked at
    // here.
    ProgressTexts progress;
    RecordsWrittenBy([](EcrOutput& out) { WriteType3Records(*gDB, out); });
    EXPECT_EQ(progress.texts, expected);
    // The expected list comes from the walk itself, so one text is also checked as a literal.
    EXPECT_TRUE(progress.texts.contains("Producing Type 3 For Worksheet: S-1  Part-2  Report 10"));
}

} // namespace
