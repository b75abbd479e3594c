// The type 3 records of worksheets S-2 and S-3, read from tables made by the worksheets' own
// makers for periods on either side of 2024-01-01.

#include "filing/type3_writers.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/worksheet_modules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using RecordWriter = void (*)(Database&, EcrOutput&, const QString&, const QString&);

// The writer runs against the open report database gDB, and the records are read back after the
// file is closed, so a comparison sees them as filed. The identifier follows the record type 3:
// "S200000" gives records that begin "3S200000".
QStringList RecordsOf(RecordWriter writer, const char* item, const char* identifier) {
    return RecordsWrittenBy([&](EcrOutput& out) {
        writer(*gDB, out, QString::fromLatin1(item), QString::fromLatin1(identifier));
    });
}

QStringList RecordsOfS2() {
    return RecordsOf(WriteRecordsS2, "S2", "S200000");
}

// Parts II and III as the build writes them, one after the other under one identifier.
QStringList RecordsOfS3p2AndS3p3() {
    // Each call fills a temporary file of its own, so Part II comes first in the joined list
    // whichever operand of the plus is evaluated first.
    return RecordsOf(WriteRecordsS3p2, "S3p2", "S300002") +
           RecordsOf(WriteRecordsS3p3, "S3p3", "S300002");
}

// A record of a 36-character text field: the 20-character frame and the text, which the
// field fills up with blanks to 56 characters.
QString TextRecord(const char* frameAndText) {
    // The frame is the type and identifier (8 characters), the line (5), the sub-line (2), the
    // column (3) and two blanks. "3S200000   17    1  PAT" has 23 characters and so gets 33
    // blanks. leftJustified fills up but does not cut, so a text over 36 characters would stay too
    // long.
    return QString::fromLatin1(frameAndText).leftJustified(56);
}

// One S-3 entry: table, line, column and the value as typed.
struct S3Entry {
    const char* table;
    const char* line;
    const char* column;
    const char* value;
};

// The tables must exist before this is called, and a table dropped afterwards takes its entries
// with it.
void Enter(const std::vector<S3Entry>& entries) {
    for (const S3Entry& entry : entries)
        EditCheckReport::SetCell(QString::fromLatin1(entry.table), entry.line,
                                 QString::fromLatin1(entry.column), entry.value);
}

class S2S3Records : public EditCheckReport {
protected:
    // The writers file each number in the field the form states for its cell.
    void SetUp() override {
        InstallWorksheetModules();
        EditCheckReport::SetUp();
    }
    // With no WHERE the update reaches every row, the preparer's contact lines included, so the
    // next case starts without answers. The rows themselves stay, and so does whatever a case put
    // in Description.
    static void ClearS2Answers() {
        gDB->Execute(
            QStringLiteral("UPDATE S2 SET Col_1 = NULL, Col_2 = NULL, Col_3 = NULL, Col_4 = NULL"));
    }
    // The period is the whole calendar year: 2023 ends the day before 2024-01-01 and 2024 begins
    // on it.
    void MakePeriodEnding(int year) { MakeReport(QDate(year, 1, 1), QDate(year, 12, 31)); }
};

TEST_F(S2S3Records, S2AnswersAndContactLinesAsTheMakerAndEntriesLeaveThem) {
    // The maker's "No" on lines 1 to 12 and 16 (9 and 10 cleared by the fixture), line 4's
    // column 4 and the preparer's contact lines.
    EXPECT_EQ(RecordsOfS2(), (QStringList{
                                 "3S200000    1    1  N",
                                 "3S200000    2    1  N",
                                 "3S200000    3    1  N",
                                 "3S200000    4    1  N",
                                 "3S200000    4    4  N",
                                 "3S200000    5    1  N",
                                 "3S200000    6    1  N",
                                 "3S200000    7    1  N",
                                 "3S200000    8    1  N",
                                 "3S200000   11    1  N",
                                 "3S200000   12    1  N",
                                 "3S200000   16    1  N",
                                 TextRecord("3S200000   17    1  PAT"),
                                 TextRecord("3S200000   17    2  LEE"),
                                 TextRecord("3S200000   17    3  CPA"),
                                 TextRecord("3S200000   18    1  LEE & CO."),
                                 TextRecord("3S200000   19    1  555-0100"),
                                 TextRecord("3S200000   19    2  PAT@EXAMPLE.COM"),
                             }));
}

// One cell is filled at a time in an otherwise emptied S-2, so a case expects one record or none.
TEST_F(S2S3Records, S2CellsByLineAndColumn) {
    struct Case {
        const char* line;
        // The database column, not the form's column number, so that a case can fill Description
        // too.
        const char* column;
        const char* stored;
        const char* record; // nullptr: no record
    };
    const Case cases[] = {
        {"1", "Col_1", "Yes", "3S200000    1    1  Y"},
        {"1", "Col_2", "7/1/2023", "3S200000    1    2  07/01/2023"},
        {"2", "Col_2", "09/30/2023", "3S200000    2    2  09/30/2023"},
        {"2", "Col_3", "Involuntary", "3S200000    2    3  I"},
        {"4", "Col_2", "Reviewed", "3S200000    4    2  R"},
        {"4", "Col_3", "06/30/2024", "3S200000    4    3  06/30/2024"},
        {"9", "Col_1", "no", "3S200000    9    1  N"},
        {"11", "Col_2", "12/31/2023", "3S200000   11    2  12/31/2023"},
        {"14", "Col_1", "0", nullptr},
        {"16", "Col_1", "  ", nullptr},
        // Cells the ECR has no field for, however filled.
        {"3", "Col_2", "Yes", nullptr},
        {"18", "Col_2", "Lee & Co.", nullptr},
        {"16", "Description", "Own records", nullptr},
        {"0", "Col_1", "Yes", nullptr},
        {"20", "Col_1", "Yes", nullptr},
        {"3.5", "Col_1", "Yes", nullptr},
    };
    for (const Case& c : cases) {
        ClearS2Answers();
        // Lines such as 0, 20 or 3.5 may have no row yet. Without one the case would have no cell
        // to fill, and an empty result would say nothing about the writer.
        gDB->Execute(QStringLiteral("INSERT OR IGNORE INTO S2 (LineNum) VALUES (?)"),
                     {Line(c.line)});
        SetCell(QStringLiteral("S2"), c.line, QString::fromLatin1(c.column), c.stored);
        const QStringList expected =
            c.record ? QStringList{QString::fromLatin1(c.record)} : QStringList{};
        EXPECT_EQ(RecordsOfS2(), expected) << c.line << ' ' << c.column << ' ' << c.stored;
    }
}

TEST_F(S2S3Records, S2Line15DescriptionOnlyAfterAPsrYes) {
    // The description goes out through the 36-character text field: upper case, its CR as
    // a blank, its LF dropped, cut after 36 characters.
    SetCell(QStringLiteral("S2"), "15", QStringLiteral("Description"),
            "Late claims\r\nfrom the clinic's own billing system");
    const QString description =
        QStringLiteral("3S200000   15    0  LATE CLAIMS FROM THE CLINIC'S OWN BI");
    const QString yes = QStringLiteral("3S200000   15    1  Y");
    struct Case {
        const char* line11;
        const char* line12;
        const char* line15;
        QStringList line15Records;
    };
    const Case cases[] = {
        {"No", "Yes", "Yes", {description, yes}},
        {"Yes", "No", "Yes", {description, yes}},
        {"No", "No", "Yes", {yes}},
        {"yes", "No", "Yes", {yes}}, // only the capital Y counts as yes
        {"Yes", "No", "yes", {yes}},
        {"Yes", "Yes", "No", {QStringLiteral("3S200000   15    1  N")}},
        {"Yes", "No", nullptr, {}},
    };
    for (const Case& c : cases) {
        SetCell(QStringLiteral("S2"), "11", QStringLiteral("Col_1"), c.line11);
        SetCell(QStringLiteral("S2"), "12", QStringLiteral("Col_1"), c.line12);
        SetCell(QStringLiteral("S2"), "15", QStringLiteral("Col_1"),
                c.line15 ? FieldValue(c.line15) : FieldValue::null());
        const QStringList line15 =
            RecordsOfS2().filter(QRegularExpression(QStringLiteral("^3S200000   15 ")));
        EXPECT_EQ(line15, c.line15Records) << c.line11 << ' ' << c.line12 << ' ' << c.line15;
    }
}

TEST_F(S2S3Records, S3Part1SitesWithTheirCcnsAndVisitsWithoutTotals) {
    struct Case {
        int year;
        std::vector<S3Entry> entries;
        QStringList records;
    };
    // The provider's CCN on the main lines, each site's on its sub-lines; no totals (line 2,
    // column 5) and no zero.
    const std::vector<S3Entry> through22Entries{
        {"S3p1", "1", "Col_2", "1200"},  {"S3p1", "1", "Col_3", "0"},
        {"S3p1", "1", "Col_5", "1200"},  {"S3p1", "1.02", "Col_2", "150"},
        {"S3p1", "2", "Col_2", "1350"},  {"S3p1", "3.01", "Col_4", "7"},
        {"S3p1", "20", "Col_2", "1350"},
    };
    std::vector<S3Entry> through26Entries = through22Entries;
    through26Entries.push_back({"S3p1", "23.02", "Col_1", "1"});
    through26Entries.push_back({"S3p1", "26", "Col_2", "1"});
    const QStringList through22{
        "3S300001    1    0  141850",
        "3S300001    1    2  "
        "            1200",
        "3S300001    1 1  0  140001",
        "3S300001    1 2  0  123456",
        "3S300001    1 2  2  "
        "             150",
        "3S300001    3    0  141850",
        "3S300001    3 1  0  140001",
        "3S300001    3 1  4  "
        "               7",
        "3S300001    3 2  0  123456",
        "3S300001    5    0  141850",
        "3S300001    5 1  0  140001",
        "3S300001    5 2  0  123456",
        "3S300001   20    2  "
        "            1350",
    };
    const Case cases[] = {
        {2023, through22Entries, through22},
        {2024, through26Entries,
         through22 +
             QStringList{
                 "3S300001   23    0  141850",
                 "3S300001   23 1  0  140001",
                 "3S300001   23 2  0  123456",
                 "3S300001   23 2  1  "
                 "               1",
                 "3S300001   26    2  "
                 "               1",
             }},
    };
    const std::pair<const char*, const char*> sites[] = {{"14.01", "14-0001"},
                                                         {"14.02", "12-3456"}};
    for (const Case& c : cases) {
        MakePeriodEnding(c.year);
        // Two consolidated sites on S-1 Part I, which S-3 Part I gets its sub-lines for.
        for (const auto& [line, ccn] : sites)
            gDB->Execute(QStringLiteral("INSERT INTO S1p1 (LineNum, Col_2) VALUES (?, ?)"),
                         {Line(line), ccn});
        // The table is made again once the sites are in S-1 Part I, because its maker takes the
        // sub-lines from there. The entries must follow, since dropping the table would lose them.
        gDB->DropTable(QStringLiteral("S3p1"));
        MakeTableS3p1();
        Enter(c.entries);
        EXPECT_EQ(RecordsOf(WriteRecordsS3p1, "S3p1", "S300001"), c.records) << c.year;
    }
}

TEST_F(S2S3Records, S3Parts2And3ShareTheirIdentifierInLineOrder) {
    MakePeriodEnding(2024);
    Enter({
        {"S3p2", "1", "Col_1", "5000"},
        {"S3p2", "1", "Col_2", "0"},
        {"S3p2", "9.10", "Col_1", "1200"},
        {"S3p2", "9.10", "Col_2", "300"},
        {"S3p2", "15", "Col_2", "45"},
        {"S3p3", "0", "Col_1", "40"},
        {"S3p3", "0", "Col_2", "99"},
        {"S3p3", "16", "Col_1", "2.5"},
        {"S3p3", "16", "Col_3", "2.5"},
        {"S3p3", "23.11", "Col_1", "0.75"},
        {"S3p3", "23.11", "Col_2", "0.25"},
        {"S3p3", "23.11", "Col_3", "1"},
        {"S3p3", "29", "Col_2", "0"},
    });
    // The hours of the normal work week (line 0) lead Part III as line 16, column 0.
    EXPECT_EQ(RecordsOfS3p2AndS3p3(), (QStringList{
                                          "3S300002    1    1  "
                                          "            5000",
                                          "3S300002    910  1  "
                                          "            1200",
                                          "3S300002    910  2  "
                                          "             300",
                                          "3S300002   15    2  "
                                          "              45",
                                          "3S300002   16    0  "
                                          "           40.00",
                                          "3S300002   16    1  "
                                          "            2.50",
                                          "3S300002   16    3  "
                                          "            2.50",
                                          "3S300002   2311  1  "
                                          "            0.75",
                                          "3S300002   2311  2  "
                                          "            0.25",
                                          "3S300002   2311  3  "
                                          "            1.00",
                                      }));
}

TEST_F(S2S3Records, S3EmptyAndZeroCellsWriteNothing) {
    for (const int year : {2023, 2024}) {
        MakePeriodEnding(year);
        Enter({{"S3p2", "5", "Col_1", "0"},
               {"S3p3", "0", "Col_1", "0"},
               {"S3p3", "17", "Col_3", "0"}});
        EXPECT_EQ(RecordsOfS3p2AndS3p3(), QStringList{}) << year;
    }
}

} // namespace
