// Whole ECR files of two small reports, compared byte for byte with golden files, and sealed
// and checked by the fingerprint tool. Each report is made by the new-report routine with
// every worksheet maker, and a handful of cells is filled on every worksheet.
//
// Both reports: worksheet A with amounts on ordinary lines, a subtotal line (never written),
// the total line and a sub-line; A-1 with the codes A (two rows) and B; A-2 with a fixed
// line, line 7 (never written) and an added line; A-2-1 Part I with an entry and its totals;
// A-2-1 Part II with symbols B and lower-case g; B Part I, B-1 (the ratio line and the
// counts, with the COVID-19 line 13.01), E with the sub-lines 13.5, 14.01 and 16.25, E-1 with
// interim payments, a lump sum and a tentative settlement, F-1 with line 1, line 2, a described
// addition, other income and line 28.5; S Part I signed electronically, S Part III, S-1
// Part I with one consolidated site and its Part II report S1p2r00, S-2 with dates and the
// preparer's contact lines, S-3 Parts I to III with the hours of the work week.
//
// Period ending 12/31/2023, built 03/15/2024 10:15: no intensive outpatient columns on B
// Part I, an inserted A sub-line 12.01, no 2024 lines on S-3; S-2 prepared from the PS&R
// report, so line 15's description is filed.
// Period ending 12/31/2024, built 03/14/2025 09:05, resubmitted once: B Part I's columns 8
// and 10 sub 1 and line 9.10, A line 31.10, S-3 lines 9.10, 23 and 23.10; S-2 not from the
// PS&R report, so line 15's description stays out; a joined signatory name over 36
// characters.
//
// After a deliberate change of the records: delete the golden files in tests/filing/data, run
// this test once with CORVALE_UPDATE_GOLDEN=1 and review the new files record by record.

#include "filing/certification.h"
#include "filing/ecr_output.h"
#include "filing/ecr_records.h"
#include "platform/text_file.h"
#include "store/new_report.h"
#include "tests/editchecks/edit_check_fixture.h"
#include "tests/filing/seal_tool.h"
#include "tests/support/golden_file.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_line_changes.h"
#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/worksheet_modules.h"

#include <gtest/gtest.h>

namespace {

double DayValue(QDate date) {
    return ToDateValue(QDateTime(date, QTime(0, 0)));
}

// One cell filled: table, line, column, value.
struct GoldenCell {
    const char* table;
    const char* line;
    const char* column;
    FieldValue value;
};

void FillCells(std::initializer_list<GoldenCell> cells) {
    for (const GoldenCell& cell : cells)
        EditCheckReport::SetCell(QString::fromLatin1(cell.table), cell.line,
                                 QString::fromLatin1(cell.column), cell.value);
}

// Signs as the certification window's Accept does, at the moment given.
void SignElectronically(const char* first, const char* last, const char* title,
                        const QDateTime& signedAt) {
    Clock::Fix(signedAt);
    StoreElectronicSignature(
        {QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(title)});
}

// The lines both reports add to the makers' lines: A-1 rows 1 to 3, the A-2 line after 14,
// the first rows of A-2-1 Parts I and II, E line 14.01, and the consolidated site 14.01
// with its S-3 Part I lines and its report S1p2r00.
void AddEntryLines() {
    for (int row = 0; row < 3; ++row)
        AddLineA1(std::nullopt, row == 0 ? std::nullopt : std::optional(Currency::fromWhole(row)));
    ASSERT_EQ(AddLineA2(Line("14")), Line("15"));
    ASSERT_EQ(AddRowA21p1(Currency{}), Line("1"));
    ASSERT_EQ(AddRowA21p2(Line("5")), Line("6"));
    ASSERT_EQ(AddRowA21p2(Line("6")), Line("7"));
    ASSERT_EQ(InsertLineE(Line("14")), Line("14.01"));
    FillCells({{"S1p1", "13", "Col_1", "Yes"}});
    ASSERT_TRUE(SwitchConsolidatedReporting(true, [] { return true; }));
    StoreSiteCount();
    CopySiteName(Line("14.01"), QStringLiteral("North Prairie Clinic"));
    CopySiteCCN(Line("14.01"), QStringLiteral("14-1851"));
}

// The cells both reports fill alike.
void FillCommonCells() {
    FillCells({
        // A: line 8 is a subtotal, columns 3 to 6 are never filed.
        {"A", "1", "Col_1", 1234.56},
        {"A", "1", "Col_2", 2000.0},
        {"A", "1", "Col_3", 3234.56},
        {"A", "1", "Col_7", 3234.56},
        {"A", "8", "Col_7", 3234.56},
        {"A", "23", "Col_1", 250000.0},
        {"A", "23", "Col_2", -2500.9},
        {"A", "23", "Col_7", 247499.1},
        {"A", "100", "Col_1", 251234.56},
        {"A", "100", "Col_7", 250733.66},
        // code A on rows 1 and 3, B on row 2; row 100 holds the worksheet's totals.
        {"A1", "1", "Explanation", "Reclassify physician time to admin staff"},
        {"A1", "1", "Col_1", "A"},
        {"A1", "1", "Col_3", Line("4")},
        {"A1", "1", "Col_4", 10000.0},
        {"A1", "1", "Col_6", Line("23")},
        {"A1", "1", "Col_7", 10000.0},
        {"A1", "2", "Explanation", "Supplies"},
        {"A1", "2", "Col_1", "B"},
        {"A1", "2", "Col_3", Line("10")},
        {"A1", "2", "Col_4", 750.5},
        {"A1", "3", "Col_1", "A"},
        {"A1", "3", "Col_6", Line("1")},
        {"A1", "3", "Col_7", 2500.0},
        {"A1", "100", "Col_4", 10750.5},
        {"A1", "100", "Col_7", 12500.0},
        // A-2: line 7 comes from A-2-1 and is never filed.
        {"A2", "1", "Col_1", "B"},
        {"A2", "1", "Col_2", -300.0},
        {"A2", "5", "Col_1", "A"},
        {"A2", "5", "Col_2", -1500.0},
        {"A2", "5", "Col_4", Line("10")},
        {"A2", "7", "Col_2", -2000.0},
        {"A2", "15", "Description", "Lobbying expenses"},
        {"A2", "15", "Col_1", "A"},
        {"A2", "15", "Col_2", -800.0},
        {"A2", "15", "Col_4", Line("4")},
        {"A2", "50", "Col_2", -4600.0},
        // A-2-1 Part I: one entry and the totals.
        {"A21p1", "1", "Col_1", Line("4")},
        {"A21p1", "1", "Col_3", "Management services"},
        {"A21p1", "1", "Col_4", 10000.0},
        {"A21p1", "1", "Col_5", 12000.0},
        {"A21p1", "1", "Col_6", -2000.0},
        {"A21p1", "5", "Col_4", 10000.0},
        {"A21p1", "5", "Col_5", 12000.0},
        {"A21p1", "5", "Col_6", -2000.0},
        // A-2-1 Part II: a leftover specification on symbol B is not filed, symbol g's is.
        {"A21p2", "6", "Col_0", "Leftover text"},
        {"A21p2", "6", "Col_1", "B"},
        {"A21p2", "6", "Col_2", "Pat Lee"},
        {"A21p2", "6", "Col_3", 50.0},
        {"A21p2", "6", "Col_4", "Prairie Management LLC"},
        {"A21p2", "6", "Col_5", 100.0},
        {"A21p2", "6", "Col_6", "Management"},
        {"A21p2", "7", "Col_0", "Common board members"},
        {"A21p2", "7", "Col_1", "g"},
        {"A21p2", "7", "Col_4", "Prairie Foundation"},
        // B Part I line 1; line 11 holds totals and is never filed.
        {"Bp1", "1", "Col_2", 3000.0},
        {"Bp1", "1", "Col_7", 2500.0},
        {"Bp1", "1", "Col_8", 500.0},
        {"Bp1", "1", "Col_9", 1200.0},
        {"Bp1", "1", "Col_10", 200.0},
        {"Bp1", "11", "Col_2", 3000.0},
        // B-1: line 2 a ratio, the others counts.
        {"B1", "2", "Col_1", 0.25},
        {"B1", "2", "Col_2", 0.1},
        {"B1", "11", "Col_2", 1500.0},
        {"B1", "11", "Col_201", 300.0},
        {"B1", "13", "Col_2", 600.0},
        {"B1", "13", "Col_202", 5.0},
        {"B1", "13.01", "Col_201", 20.0},
        // E: lines 13 and 20 are computed and never filed.
        {"E", "1", "Col_1", 250000.0},
        {"E", "13.5", "Col_1", -250.0},
        {"E", "14.01", "Description", "Prior year overpayment recovery"},
        {"E", "14.01", "Col_1", -500.0},
        {"E", "16", "Col_1", -5000.0},
        {"E", "16.25", "Col_1", -120.0},
        {"E", "13", "Col_1", 249750.0},
        {"E", "20", "Col_1", 1234.56},
        // E-1: line 1 files its amount alone; 3.99 is a subtotal.
        {"E1", "1", "Amount", 200000.0},
        {"E1", "3.01", "Date", "04/15/2023"},
        {"E1", "3.01", "Amount", 5000.0},
        {"E1", "3.99", "Amount", 5000.0},
        {"E1", "5.01", "Date", "08/01/2024"},
        {"E1", "5.01", "Amount", 3000.0},
        // F-1: line 7 has a description but no amount.
        {"F1", "1", "Col_1", 400000.0},
        {"F1", "1", "Col_2", 150000.0},
        {"F1", "1", "Col_3", 50000.0},
        {"F1", "1", "Col_4", 600000.0},
        {"F1", "2", "Col_2", 100000.0},
        {"F1", "6", "Description", "Bad debt expense"},
        {"F1", "6", "Col_1", 300.0},
        {"F1", "7", "Description", "Unused"},
        {"F1", "20", "Col_1", 1200.0},
        {"F1", "28.5", "Col_1", 10000.0},
        // S Part III: the settlement as worksheet E line 20 gives it.
        {"Sp3", "1", "Col_1", 1234.56},
        // S-1 Part I: the FQHC and its one consolidated site.
        {"S1p1", "1", "Col_1", "Prairie Health Center"},
        {"S1p1", "1", "Col_2", "14-1850"},
        {"S1p1", "1", "Col_3", "99914"},
        {"S1p1", "1", "Col_4", "07/01/2015"},
        {"S1p1", "2", "Col_1", "100 Main Street"},
        {"S1p1", "3", "Col_1", "Springfield"},
        {"S1p1", "3", "Col_2", "IL"},
        {"S1p1", "3", "Col_3", "62701-1234"},
        {"S1p1", "14.01", "Col_1", "North Prairie Clinic"},
        {"S1p1", "14.01", "Col_2", "14-1851"},
        {"S1p1", "14.01", "Col_3", "99915"},
        {"S1p1", "14.01", "Col_4", "01/01/2020"},
        // S-1 Part II of the site.
        {"S1p2r00", "1", "Col_2", "01/01/2020"},
        {"S1p2r00", "1", "Col_3", "2"},
        {"S1p2r00", "2", "Col_1", "5 Oak Road"},
        {"S1p2r00", "3", "Col_1", "Decatur"},
        {"S1p2r00", "3", "Col_2", "IL"},
        {"S1p2r00", "3", "Col_3", "62521"},
        // S-2: dates, answers and the preparer.
        {"S2", "1", "Col_1", "Yes"},
        {"S2", "1", "Col_2", "07/01/2022"},
        {"S2", "4", "Col_1", "Yes"},
        {"S2", "4", "Col_2", "Audited"},
        {"S2", "4", "Col_3", "05/31/2024"},
        {"S2", "4", "Col_4", "No"},
        {"S2", "15", "Col_1", "Yes"},
        {"S2", "17", "Col_1", "Renée"}, // an accented letter: one byte of code page 1252
        {"S2", "17", "Col_2", "Lee"},
        {"S2", "17", "Col_3", "Cost report preparer"},
        {"S2", "18", "Col_1", "Lee & Co."},
        {"S2", "19", "Col_1", "555-0100"},
        {"S2", "19", "Col_2", "pat@example.com"},
        // S-3 Part I: the FQHC's and the site's visits; line 2 is a total.
        {"S3p1", "1", "Col_2", 1500},
        {"S3p1", "1", "Col_4", 300},
        {"S3p1", "1.01", "Col_2", 150},
        {"S3p1", "2", "Col_2", 1650},
        {"S3p1", "3", "Col_2", 40},
        // S-3 Part II and Part III with line 0's hours.
        {"S3p2", "1", "Col_1", 50000},
        {"S3p2", "1", "Col_2", 12000},
        {"S3p3", "0", "Col_1", 40.0},
        {"S3p3", "16", "Col_1", 2.5},
        {"S3p3", "16", "Col_2", 0.5},
        {"S3p3", "16", "Col_3", 3.0},
    });
}

void FillReport2023() {
    const std::optional<Currency> subLine = InsertSubLineA(Line("12"));
    ASSERT_TRUE(subLine && *subLine == Line("12.01"));
    RenameCostCenterA(*subLine, QStringLiteral("Security Services"));
    FillCells({
        {"A", "12.01", "Col_2", 4500.0},
        {"A", "12.01", "Col_7", 4500.0},
        {"S2", "11", "Col_1", "Yes"},
        {"S2", "11", "Col_2", "02/29/2024"},
        {"S2", "15", "Description", "Claims billed after the PS&R paid-through date"},
    });
    SignElectronically("Dana", "Whitfield", "Chief Financial Officer",
                       QDateTime(QDate(2024, 3, 14), QTime(16, 40)));
}

void FillReport2024() {
    FillCells({
        {"Sp1", "3", "Col_1", "1"},
        {"Sp1", "4", "Col_1", "low"},
        {"A", "31.10", "Col_1", 0.4},
        {"A", "31.10", "Col_2", 800.0},
        {"Bp1", "1", "Col_801", 40.0},
        {"Bp1", "1", "Col_1001", 10.0},
        {"Bp1", "9.10", "Col_2", 120.0},
        {"Bp1", "9.10", "Col_1001", 15.0},
        {"S2", "2", "Col_1", "Yes"},
        {"S2", "2", "Col_2", "12/31/2024"},
        {"S2", "2", "Col_3", "V"},
        {"S2", "12", "Col_1", "No"},
        {"S2", "15", "Description", "Not filed without the PS&R report"},
        {"S2", "17", "Col_4", "Consultant"},
        {"S3p1", "23", "Col_2", 12},
        {"S3p2", "9.10", "Col_1", 800},
        {"S3p3", "23.10", "Col_1", 1.0},
    });
    SignElectronically("Maximiliana", "Featherstonehaugh-Wrightson", "Executive Director",
                       QDateTime(QDate(2025, 3, 13), QTime(16, 40)));
}

struct GoldenReport {
    const char* name; // the ECR file and its golden file
    QDate start, end;
    QDateTime buildMinute;
    void (*fill)();
    friend void PrintTo(const GoldenReport& report, std::ostream* os) { *os << report.name; }
};

const GoldenReport kGoldenReports[] = {
    {"FQ141850.23A1", QDate(2023, 1, 1), QDate(2023, 12, 31),
     QDateTime(QDate(2024, 3, 15), QTime(10, 15)), FillReport2023},
    {"FQ141850.24A2", QDate(2024, 1, 1), QDate(2024, 12, 31),
     QDateTime(QDate(2025, 3, 14), QTime(9, 5)), FillReport2024},
};

class GoldenEcr : public ReportFixture, public ::testing::WithParamInterface<GoldenReport> {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        InstallWorksheetModules();
    }

    // The report of the case with its cells, and its ECR records in a file of the folder.
    QString WriteEcrFile(const GoldenReport& report) {
        clock_.set(report.buildMinute);
        const NewReportIdentity identity{gCRFPath,
                                         QStringLiteral("224"),
                                         DayValue(report.start),
                                         DayValue(report.end),
                                         QStringLiteral("14-1850"),
                                         QStringLiteral("Prairie Health Center")};
        if (!BuildNewReportFile(identity))
            return QString();
        AddEntryLines();
        FillCommonCells();
        report.fill();
        if (HasFatalFailure())
            return QString();
        clock_.set(report.buildMinute);
        const QString path = folder_.filePath(QString::fromLatin1(report.name));
        TextFileWriter file(path);
        EcrOutput out(file);
        WriteType1Records(out, ToDateValue(report.buildMinute));
        WriteType2Records(*gDB, out);
        WriteType3Records(*gDB, out);
        file.close();
        return path;
    }
};

TEST_P(GoldenEcr, RecordsEqualTheGoldenFileAndSealWithTheLibrary) {
    const GoldenReport& report = GetParam();
    const QString path = WriteEcrFile(report);
    ASSERT_FALSE(path.isEmpty()) << "the report could not be made";
    const QString goldenName = QString::fromLatin1(report.name) + QStringLiteral(".golden");
    ExpectGoldenFile(path, goldenName);

    // A sealed copy of the golden file gets three fingerprint lines after the records;
    // checked again, they match and the file stays as it is.
    const QString golden = QDir(QStringLiteral(CORVALE_TEST_DATA_DIR)).filePath(goldenName);
    const QString sealed = folder_.filePath(QStringLiteral("sealed.") + report.name);
    ASSERT_TRUE(QFile::copy(golden, sealed));
    EXPECT_EQ(RunSealTool(sealed).result, 3) << "a check seals nothing";
    EXPECT_EQ(ReadFileBytes(sealed), ReadFileBytes(golden));
    EXPECT_EQ(RunSealTool(sealed, false, /*seal=*/true).result, 0);
    const QByteArray records = ReadFileBytes(golden);
    const QByteArray sealedBytes = ReadFileBytes(sealed);
    EXPECT_TRUE(sealedBytes.startsWith(records));
    const QList<QByteArray> appended = sealedBytes.mid(records.size()).split('\n');
    ASSERT_EQ(appended.size(), 4); // three lines, each ended by CR LF
    EXPECT_TRUE(appended.last().isEmpty());
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_TRUE(appended[i].startsWith("4           1 ") && appended[i].endsWith('\r'))
            << appended[i].toStdString();
    EXPECT_EQ(RunSealTool(sealed).result, 0);
    EXPECT_EQ(ReadFileBytes(sealed), sealedBytes);
}

INSTANTIATE_TEST_SUITE_P(
    TwoPeriods, GoldenEcr, ::testing::ValuesIn(kGoldenReports),
    [](const ::testing::TestParamInfo<GoldenReport>& param) {
        return QString::fromLatin1(param.param.name).replace(u'.', u'_').toStdString();
    });

} // namespace
