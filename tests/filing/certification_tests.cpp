// The certification statement and the electronic signature in Master, on a report file of
// the test provider.

#include "filing/certification.h"
#include "platform/db/db_error.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "tests/support/qstring_printer.h"

namespace {

// No report file is needed: the name, the CCN and both dates come in as arguments.
TEST(CertificationStatement, FillsTheReportIdentityIntoTheThreeParagraphs) {
    // Paragraphs are parted by two carriage returns without line feeds. Dates appear without
    // leading zeros, as 1/1/2023, and the CCN stands in brackets after the name.
    const QString expected = QStringLiteral(
        "CERTIFICATION BY CHIEF FINANCIAL OFFICER OR ADMINISTRATOR OF PROVIDER(S)\r\r"
        "MISREPRESENTATION OR FALSIFICATION OF ANY INFORMATION CONTAINED IN THIS COST REPORT "
        "MAY BE PUNISHABLE BY CRIMINAL, CIVIL AND ADMINISTRATIVE ACTION, FINE AND/OR "
        "IMPRISONMENT UNDER FEDERAL LAW. FURTHERMORE, IF SERVICES IDENTIFIED IN THIS REPORT "
        "WERE PROVIDED OR PROCURED THROUGH THE PAYMENT DIRECTLY OR INDIRECTLY OF A KICKBACK OR "
        "WERE OTHERWISE ILLEGAL, CRIMINAL, CIVIL AND ADMINISTRATIVE ACTION, FINES AND/OR "
        "IMPRISONMENT MAY RESULT.\r\r"
        "I HEREBY CERTIFY that I have read the above certification statement and that I have "
        "examined the accompanying electronically filed or manually submitted cost report and "
        "the Balance Sheet and Statement of Revenue and Expenses prepared by Prairie Health "
        "Center (14-1850) for the cost report period beginning 1/1/2023 and ending 12/31/2023, "
        "and that to the best of my knowledge and belief, this report and statement are true, "
        "correct, complete and prepared from the books and records of the provider in "
        "accordance with applicable instructions, except as noted. I further certify that I "
        "am familiar with the laws and regulations regarding the provision of health care "
        "services, and that the services identified in this cost report were provided in "
        "compliance with such laws and regulations.");
    // The statement takes its dates as numbers, so both days are converted at midnight with
    // ToDateValue.
    const double start = ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    const double end = ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    EXPECT_EQ(CertificationStatement(QStringLiteral("Prairie Health Center"),
                                     QStringLiteral("14-1850"), start, end),
              expected);
}

// All three entries must hold more than blanks: " Ann " passes, a last name of three blanks
// doesn't. One empty entry is enough to make the set incomplete.
TEST(SignerNamesComplete, EachNameNeedsACharacterBesideBlanks) {
    struct Case {
        const char* first;
        const char* last;
        const char* title;
        bool complete;
    };
    const Case cases[] = {
        {"Ann", "Lee", "CFO", true},  {" Ann ", "L", "x", true}, {"", "Lee", "CFO", false},
        {"Ann", "   ", "CFO", false}, {"Ann", "Lee", "", false},
    };
    // The bars between the printed values make blank and empty entries visible on a failure.
    for (const Case& c : cases)
        EXPECT_EQ(SignerNamesComplete({QString::fromLatin1(c.first), QString::fromLatin1(c.last),
                                       QString::fromLatin1(c.title)}),
                  c.complete)
            << c.first << "|" << c.last << "|" << c.title;
}

class MasterSignature : public ReportFixture {
protected:
    // The order matters: BuildMasterTable needs an open database to put its table in, so
    // OpenEmptyDatabase comes first.
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        BuildMasterTable();
    }
    // A column name can't be bound as a parameter, so it is quoted into the statement. Without a
    // WHERE the query counts on Master holding one row. Returning a FieldValue keeps Null apart
    // from empty text.
    static FieldValue Stored(const char* column) {
        return gDB->QueryValue(QStringLiteral("SELECT %1 FROM Master")
                                   .arg(Database::QuoteIdentifier(QLatin1String(column))));
    }
};

TEST_F(MasterSignature, ReadsTrimmedStoresAsTypedWithTheClockAndErasesAllFour) {
    const SignerNames none = ReadSignerNames();
    // The joined text is empty only when all three names are.
    EXPECT_EQ(none.first + none.last + none.title, QString());

    // Blanks are stored as typed and removed only on reading: " Ann" stays in the table, and
    // ReadSignerNames returns "Ann".
    StoreElectronicSignature(
        {QStringLiteral(" Ann"), QStringLiteral("Lee "), QStringLiteral("CFO")});
    EXPECT_EQ(Stored("ESFirstName").toText(), QStringLiteral(" Ann"));
    EXPECT_EQ(Stored("ESLastName").toText(), QStringLiteral("Lee "));
    EXPECT_EQ(Stored("ESTitle").toText(), QStringLiteral("CFO"));
    // The time isn't passed in; it comes from the clock, which must stand at a fixed moment for
    // this text to match.
    EXPECT_EQ(Stored("ESDate").toText(), QStringLiteral("3/15/2024 10:30:00 AM"));
    const SignerNames read = ReadSignerNames();
    EXPECT_EQ(read.first, QStringLiteral("Ann"));
    EXPECT_EQ(read.last, QStringLiteral("Lee"));

    EraseElectronicSignature();
    // Erasing leaves Null, not empty text, in the date as well as in the names.
    for (const char* column : {"ESFirstName", "ESLastName", "ESTitle", "ESDate"})
        EXPECT_TRUE(Stored(column).isNull()) << column;
    // The rest of the identity stays.
    EXPECT_EQ(Stored("ProviderNumber").toText(), QStringLiteral("14-1850"));
}

TEST_F(MasterSignature, AFileWithoutTheSignatureColumnsRaisesTheDatabasesError) {
    // One missing column is enough: reading, storing and erasing each need ESTitle, so each raises
    // DbError instead of passing over the column.
    gDB->DropField(QStringLiteral("Master"), QStringLiteral("ESTitle"));
    EXPECT_THROW(ReadSignerNames(), DbError);
    EXPECT_THROW(
        StoreElectronicSignature({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
        DbError);
    EXPECT_THROW(EraseElectronicSignature(), DbError);
}

} // namespace
