// The type 3 records of worksheets S and S-1 and of the electronic signature, written from
// tables made by the worksheet makers.

#include "filing/type3_writers.h"
#include "store/core_tables.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s1/w_s1.h"
#include "worksheets/worksheet_modules.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A null pointer becomes a database NULL, while "" is stored as empty text, so a case can test the
// two apart.
FieldValue TextOrNull(const char* text) {
    return text ? FieldValue(QString::fromUtf8(text)) : FieldValue::null();
}

// The literals carry their closing blanks, and nothing is trimmed here, so a field filled to the
// wrong width fails the comparison.
QStringList Latin1List(const std::vector<const char*>& records) {
    QStringList list;
    for (const char* record : records)
        list << QString::fromLatin1(record);
    return list;
}

// A report of 2023 with worksheet S, S-1 Part I and two consolidated sites, every table as
// its maker lays it out. Master holds no electronic signature.
class SRecords : public ReportFixture {
protected:
    void SetUp() override {
        // The writers file each cell in the field the form states for it.
        InstallWorksheetModules();
        ReportFixture::SetUp();
        // A failed ASSERT leaves SetUp at once, so no table maker runs without a database behind
        // gDB.
        ASSERT_TRUE(CreateReportDatabase());
        gDB->SetDiskSync(false);
        BuildWorksheetsTable();
        BuildMasterTable();
        MakeTableSp1();
        MakeTableSp3();
        // The site tables first: S-1 Part I is then made with their lines 14.01 and 14.02.
        MakeTableS1p2(0);
        // The argument is the number in the table's name: 0 stands for S1p2r00 and 1 for S1p2r01.
        MakeTableS1p2(1);
        MakeTableS1p1();
    }

    // Takes the column as a number, 2 meaning Col_2, and any FieldValue, so that a test can store
    // text, a number or NULL through the same call.
    static void SetCell(const char* table, const char* line, int column, const FieldValue& v) {
        EditCheckReport::SetCell(QString::fromLatin1(table), line,
                                 QStringLiteral("Col_%1").arg(column), v);
    }
    // All four signature fields are overwritten on each call, so nothing of an earlier case
    // remains. Without signedOn the date becomes NULL, which makes the report unsigned whatever
    // the names say.
    static void Sign(const char* first, const char* last, const char* title,
                     std::optional<QDateTime> signedOn) {
        gDB->Execute(QStringLiteral("UPDATE Master SET ESFirstName = ?, ESLastName = ?, "
                                    "ESTitle = ?, ESDate = ?"),
                     {TextOrNull(first), TextOrNull(last), TextOrNull(title),
                      signedOn ? FieldValue::date(ToDateValue(*signedOn)) : FieldValue::null()});
    }
    // Removes the maker's identity, period and preset answers from every row, so that a single
    // cell set afterwards accounts for all records. The rows remain, those of sites 14.01 and
    // 14.02 included.
    static void ClearS1p1Answers() {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = NULL, Col_2 = NULL, Col_3 = NULL, "
                                    "Col_4 = NULL, Col_5 = NULL"));
    }

    static QStringList PartIRecords() {
        return RecordsWrittenBy([](EcrOutput& out) {
            WriteRecordsSp1(*gDB, out, QStringLiteral("Sp1"), QStringLiteral("S000001"));
        });
    }
    static QStringList S1p1Records() {
        return RecordsWrittenBy([](EcrOutput& out) {
            WriteRecordsS1p1(*gDB, out, QStringLiteral("S1p1"), QStringLiteral("S100001"));
        });
    }
    // All items go into one file in the order given. The identifier passed is just the start,
    // S100; the writer completes it from the item's number plus one in two digits and a closing 2,
    // so S1p2r00 gives S100012 and S1p2r01 gives S100022.
    static QStringList SiteRecords(const QStringList& items) {
        return RecordsWrittenBy([&](EcrOutput& out) {
            for (const QString& item : items)
                WriteRecordsS1p2(*gDB, out, item, QStringLiteral("S100"));
        });
    }
};

TEST_F(SRecords, PartIWritesLineOneAlwaysLineThreeByItsNumberLineFourByItsFirstLetter) {
    struct Case {
        const char* resubmitted;
        const char* utilization;
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {"0", "", {}},
        {nullptr, nullptr, {}},
        {"0.00", "  ", {}}, // line 3 reads as 0; the "0" text rule is not S's
        {"2", "Full", {"3S000001    3    1                 2", "3S000001    4    1  F"}},
        {"1x", "vaccines", {"3S000001    3    1                 1", "3S000001    4    1  V"}},
        {"abc", "low", {"3S000001    4    1  L"}},
    };
    // The table is not made again between cases. Each one overwrites both cells, which is enough
    // to keep it clear of the one before.
    for (const Case& c : cases) {
        SetCell("Sp1", "3", 1, TextOrNull(c.resubmitted));
        SetCell("Sp1", "4", 1, TextOrNull(c.utilization));
        EXPECT_EQ(PartIRecords(),
                  QStringList{QStringLiteral("3S000001    1    1  X")} + Latin1List(c.after))
            << c.resubmitted << " / " << c.utilization;
    }
}

TEST_F(SRecords, PartIWithoutASecondLineFromLineThreeOnFails) {
    gDB->Execute(QStringLiteral("DELETE FROM Sp1 WHERE LineNum >= ?"), {Line("4")});
    EXPECT_THROW(PartIRecords(), DbError);
}

TEST_F(SRecords, SignatureRecordsFollowPartIWhenSignedOnADate) {
    struct Case {
        const char* first;
        const char* last;
        const char* title;
        std::optional<QDateTime> signedOn;
        std::vector<const char*> signature;
    };
    // The time of day is there to show that it drops out of the record, which holds just
    // 03/01/2024.
    const QDateTime march1(QDate(2024, 3, 1), QTime(14, 30));
    const Case cases[] = {
        {"Ann",
         nullptr,
         " Chief Financial Officer ",
         march1,
         {"3S000002    1    1  Ann                                 ", "3S000002    1    2  Y",
          "3S000002    2    1  Ann                                 ",
          "3S000002    3    1  Chief Financial Officer             ",
          "3S000002    4    1  03/01/2024"}},
        {nullptr,
         nullptr,
         nullptr,
         QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
         {"3S000002    1    1                                      ", "3S000002    1    2  Y",
          "3S000002    2    1                                      ",
          "3S000002    3    1                                      ",
          "3S000002    4    1  02/29/2024"}},
        // Forty characters joined: both name fields keep the first 36, in their own case.
        {"Maximiliana-Josephine",
         "Van der Westhuizen",
         "cfo",
         march1,
         {"3S000002    1    1  Maximiliana-Josephine Van der Westhu", "3S000002    1    2  Y",
          "3S000002    2    1  Maximiliana-Josephine Van der Westhu",
          "3S000002    3    1  cfo                                 ",
          "3S000002    4    1  03/01/2024"}},
        {"Ann", "Lee", "CFO", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        Sign(c.first, c.last, c.title, c.signedOn);
        EXPECT_EQ(PartIRecords(), QStringList({QStringLiteral("3S000001    1    1  X"),
                                               QStringLiteral("3S000001    4    1  F")}) +
                                      Latin1List(c.signature))
            << c.first << " " << c.last;
    }
}

// Cents are cut off toward zero and not rounded: 1234.56 gives 1234 and -25.9 gives -25.
TEST_F(SRecords, PartIIIWritesTheWholeSettlementUnlessItsTextIsEmptyOrZero) {
    struct Case {
        FieldValue amount;
        const char* record; // nullptr: none
    };
    // Whether a record is written is decided before the cents are cut. 0.4 is not zero as text, so
    // it is filed although its whole part is 0, while a stored 0.0 files nothing.
    const Case cases[] = {
        {FieldValue::null(), nullptr},
        {0.0, nullptr},
        {1234.56, "3S000003    1    1              1234"},
        {0.4, "3S000003    1    1                 0"},
        {-25.9, "3S000003    1    1               -25"},
    };
    for (const Case& c : cases) {
        SetCell("Sp3", "1", 1, c.amount);
        const QStringList records = RecordsWrittenBy([](EcrOutput& out) {
            WriteRecordsSp3(*gDB, out, QStringLiteral("Sp3"), QStringLiteral("S000003"));
        });
        EXPECT_EQ(records, c.record ? Latin1List({c.record}) : QStringList())
            << c.amount.toText().toStdString();
    }
}

// The same kind of text is treated differently from cell to cell, so each case pairs a line and
// column with the form of record that its field gives.
TEST_F(SRecords, S1PartICellsByTheirFieldCodes) {
    struct Case {
        const char* line;
        int column;
        const char* text;
        const char* record; // nullptr: none
    };
    // A CCN loses its hyphen, 12-3456 becoming 123456, but a ZIP code keeps it. Names are trimmed,
    // put in upper case and filled to 36 characters. The zero rule looks at the trimmed text: " 0
    // " is passed over, while "0.00" is filed as an amount with two decimals.
    const Case cases[] = {
        {"1", 2, "12-3456", "3S100001    1    2  123456"},
        {"11", 3, "12-3456", "3S100001   11    3  123456"},
        {"14.02", 2, "45-1002", "3S100001   14 2  2  451002"},
        {"3", 3, "62701-1234", "3S100001    3    3  62701-1234"},
        {"8", 3, "62701", "3S100001    8    3  62701"},
        {"1", 1, "  Prairie Clinic  ", "3S100001    1    1  PRAIRIE CLINIC                      "},
        {"4", 1, "01/01/2023", "3S100001    4    1  01/01/2023"},
        {"13", 4, "2", "3S100001   13    4                 2"},
        // An amount kept with its digits grouped (by another tool): the number the entry
        // stores, as the opening reads it, not its leading 1.
        {"21", 1, "1,000", "3S100001   21    1              1000"},
        {"25", 2, "0.00", "3S100001   25    2              0.00"},
        {"2", 1, "0", nullptr}, // a text code, yet "0" is never written
        {"2", 1, " 0 ", nullptr},
        {"2", 3, "x", nullptr}, // no field in this column
        {"6", 2, "x", nullptr},
    };
    for (const Case& c : cases) {
        // Without this the maker's presets and the cell of the case before would add records of
        // their own.
        ClearS1p1Answers();
        SetCell("S1p1", c.line, c.column, QString::fromLatin1(c.text));
        EXPECT_EQ(S1p1Records(), c.record ? Latin1List({c.record}) : QStringList())
            << c.line << " column " << c.column;
    }
}

TEST_F(SRecords, S1PartIRowByRowInLineOrder) {
    SetCell("S1p1", "14.01", 1, "North Clinic");
    SetCell("S1p1", "14.01", 2, "14-1851");
    SetCell("S1p1", "14.02", 1, "South Clinic");
    SetCell("S1p1", "14.02", 2, "14-1852");
    SetCell("S1p1", "15", 1, "2");
    // The maker's identity, period and preset answers, and the two sites.
    EXPECT_EQ(S1p1Records(), Latin1List({
                                 "3S100001    1    1  PRAIRIE HEALTH CENTER               ",
                                 "3S100001    1    2  141850",
                                 "3S100001    4    1  01/01/2023",
                                 "3S100001    4    2  12/31/2023",
                                 "3S100001    5    1  N",
                                 "3S100001    9    1  N",
                                 "3S100001   13    1  Y",
                                 "3S100001   13    4                 2",
                                 "3S100001   14 1  1  NORTH CLINIC                        ",
                                 "3S100001   14 1  2  141851",
                                 "3S100001   14 2  1  SOUTH CLINIC                        ",
                                 "3S100001   14 2  2  141852",
                                 "3S100001   15    1  2",
                                 "3S100001   16    1  N",
                                 "3S100001   18    1  N",
                                 "3S100001   19    1  N",
                                 "3S100001   22    1  N",
                                 "3S100001   23    1  N",
                                 "3S100001   24    1  N",
                                 "3S100001   25    1  N",
                                 "3S100001   26    1  N",
                                 "3S100001   28    1  N",
                             }));
}

// Both reports go into one file, one after the other. The N answers come from the maker, so a
// report with few entries still files its preset lines.
TEST_F(SRecords, TwoSiteReportsUnderTheirOwnIdentifiers) {
    SetCell("S1p2r00", "1", 1, "North Clinic");
    SetCell("S1p2r00", "1", 2, "07/01/2015");
    // This field is two characters wide, so the record ends in a blank: "2 ".
    SetCell("S1p2r00", "1", 3, "2");
    SetCell("S1p2r00", "3", 3, "62702-0001");
    SetCell("S1p2r00", "10", 1, "0");
    SetCell("S1p2r00", "13", 2, "0.00");
    SetCell("S1p2r01", "1", 1, "South Clinic");
    SetCell("S1p2r01", "2", 2, "12");
    EXPECT_EQ(SiteRecords({QStringLiteral("S1p2r00"), QStringLiteral("S1p2r01")}),
              Latin1List({
                  "3S100012    1    1  NORTH CLINIC                        ",
                  "3S100012    1    2  07/01/2015",
                  "3S100012    1    3  2 ",
                  "3S100012    3    3  62702-0001",
                  "3S100012    5    1  N",
                  "3S100012    7    1  N",
                  "3S100012    8    1  N",
                  "3S100012   11    1  N",
                  "3S100012   12    1  N",
                  "3S100012   13    1  N",
                  "3S100012   13    2              0.00",
                  "3S100012   14    1  N",
                  "3S100012   16    1  N",
                  "3S100022    1    1  SOUTH CLINIC                        ",
                  "3S100022    2    2                12",
                  "3S100022    5    1  N",
                  "3S100022    7    1  N",
                  "3S100022    8    1  N",
                  "3S100022   11    1  N",
                  "3S100022   12    1  N",
                  "3S100022   13    1  N",
                  "3S100022   14    1  N",
                  "3S100022   16    1  N",
              }));
}

// Number 98 is the last that fits: 98 plus one gives 99, and the identifier becomes S100992.
TEST_F(SRecords, SiteReportIdentifierFromItsNumberAndNothingForOtherItems) {
    MakeTableS1p2(98);
    // The table is made so that the empty result for S1p2r99 comes from the writer turning the
    // item down, not from a table that does not exist.
    MakeTableS1p2(99);
    // value(0) gives an empty string when the list is empty, so a writer that files nothing fails
    // the comparison instead of reading past the end.
    EXPECT_EQ(SiteRecords({QStringLiteral("S1p2r98")}).value(0),
              QStringLiteral("3S100992    5    1  N"));
    // Report 99 would need a three-digit identifier; the other names are no site report's,
    // though the case-blind database would find a table under "s1p2r00".
    for (const char* item : {"S1p2r99", "s1p2r00", "S1p2r0", "S1p2r001", "S1p1", ""})
        EXPECT_EQ(SiteRecords({QString::fromLatin1(item)}), QStringList()) << item;
}

} // namespace
