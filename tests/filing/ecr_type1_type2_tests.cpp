// The identity and build-time records and the cost-center records of worksheet A.

#include "filing/ecr_records.h"
#include "shell/program_info.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/filing/filing_report_fixture.h"
#include "tests/filing/progress_texts.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Runs the writers of the type 1 and type 2 records and compares the text they produce with
// records spelled out in full or by column. WriteType1Records takes provider and period from
// globals and the build time as an argument, so those tests set the globals first.
// WriteType2Records reads table A, so those tests change its rows before collecting the records.
// RecordsWrittenBy gives each test the output as a list of strings, and the last test sends three
// writers into one output to check how their records follow each other.
double DateAt(int year, int month, int day, int hour = 0, int minute = 0) {
    return ToDateValue(QDateTime(QDate(year, month, day), QTime(hour, minute)));
}

// The clock stands at 2024-03-15 10:30, so report dates run to 2026-03-15.
class Type1Records : public ReportFixture {};

TEST_F(Type1Records, IdentityAndBuildTimeAsLaidOut) {
    // Fields of the identity record: type, blanks, "1", blanks, provider, period start and
    // end, "9", vendor, "P", revision, build date, layout date. Of the build-time record:
    // type, blanks, "4", blanks, build time.
    struct Case {
        const char* provider;
        double start, end, buildMinute;
        QStringList identity;
        QStringList buildTime;
    };
    // Dates are written as the year and the three-digit day of the year. 15 March 2024 is day 31 +
    // 29 + 15 = 75, hence 2024075, and 29 February 2024 is day 60, hence 2024060. A date outside
    // the report range becomes seven zeros, while the build date in the same record is still
    // written.
    const Case cases[] = {
        {"12-3456",
         DateAt(2023, 1, 1),
         DateAt(2023, 12, 31),
         DateAt(2024, 3, 15, 9, 5),
         {"1", "           ", "1", "   ", "12", "3456", "2023001", "2023365", "9", "Q7X", "P",
          "005", "2024075", "2024001"},
         {"1", "           ", "4", "       ", "09:05"}},
        // Dates that are not report dates: before 1966, more than two years ahead.
        {"14-1850",
         DateAt(1965, 12, 31),
         DateAt(2030, 6, 30),
         DateAt(2023, 12, 31, 23, 59),
         {"1", "           ", "1", "   ", "14", "1850", "0000000", "0000000", "9", "Q7X", "P",
          "005", "2023365", "2024001"},
         {"1", "           ", "4", "       ", "23:59"}},
        {"05-0001",
         DateAt(2024, 2, 29),
         DateAt(2025, 2, 28),
         DateAt(2024, 1, 1),
         {"1", "           ", "1", "   ", "05", "0001", "2024060", "2025059", "9", "Q7X", "P",
          "005", "2024001", "2024001"},
         {"1", "           ", "4", "       ", "00:00"}},
    };
    for (const Case& c : cases) {
        gProviderNumber = QString::fromLatin1(c.provider);
        gFYStart = c.start;
        gFYEnd = c.end;
        const QStringList records =
            RecordsWrittenBy([&](EcrOutput& out) { WriteType1Records(out, c.buildMinute); });
        // Joining the fields without a separator checks the widths too: a field one character
        // short would shift everything after it.
        EXPECT_EQ(records, (QStringList{c.identity.join(QString()), c.buildTime.join(QString())}))
            << c.provider;
    }
}

// The last field is a fixed date, not a report date: the clock's two-year window leaves it be.
TEST_F(Type1Records, FixedLastDateWhateverTheClock) {
    // With the clock in June 2021, 1 January 2024 lies more than two years ahead, so the
    // report-date rule would turn it into zeros.
    for (const QDate today : {QDate(2021, 6, 1), QDate(2024, 3, 15), QDate(2031, 1, 1)}) {
        clock_.set(QDateTime(today, QTime(9, 0)));
        const QStringList records = RecordsWrittenBy(
            [](EcrOutput& out) { WriteType1Records(out, DateAt(2024, 3, 15, 10, 30)); });
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records[0].right(7), "2024001") << today.toString(Qt::ISODate).toStdString();
    }
}

// The third part of version 7.0.4 is 4, so the revision is 4 + 1 = 5, padded to 005. A new version
// number means changing the expected texts here and in the cases above.
TEST_F(Type1Records, CarryThisReleasesRevisionPlusOne) {
    EXPECT_EQ(VersionText(ProgramVersion()), "7.0.4");
    const QStringList records = RecordsWrittenBy(
        [](EcrOutput& out) { WriteType1Records(out, DateAt(2024, 3, 15, 10, 30)); });
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].size(), 58);
    // The fields before the revision take 1 + 11 + 1 + 3 + 2 + 4 + 7 + 7 + 1 + 3 + 1 = 41
    // characters. The revision and the two dates add 3 + 7 + 7, which gives the 58 checked above.
    EXPECT_EQ(records[0].mid(41, 3), "005");
    EXPECT_EQ(records[1].size(), 25);
}

class Type2Records : public FilingReport {
protected:
    static QStringList Records() {
        return RecordsWrittenBy([](EcrOutput& out) { WriteType2Records(*gDB, out); });
    }
};

TEST_F(Type2Records, OneForEachCostCenterLineInGroupOrder) {
    // This name holds lower case, outer blanks and both kinds of break. The record shows it in
    // capitals, with a blank for the carriage return, nothing for the line feed and no leading
    // blank.
    gDB->Execute(
        QStringLiteral("INSERT INTO A (LineNum, CCGroup, CostCenter) VALUES (?, ?, ?)"),
        {Line("14.01"), FieldValue::integer(1401), QStringLiteral(" mobile\rdental\nunit ")});
    // The name has 40 characters and its field holds 36, so WXYZ is cut off.
    SetCell("A", "12", "CostCenter", "abcdefghijklmnopqrstuvwxyz0123456789WXYZ");
    // A Null name still yields a record, with 36 blanks in place of the name.
    SetCell("A", "9", "CostCenter", FieldValue::null());
    ProgressTexts progress;
    const QStringList records = Records();
    EXPECT_EQ(progress.texts, QStringList{"Producing Type 2"});

    const QString blanks36(36, u' ');
    for (const char* expected : {
             "2A000000    1       0100CAP REL COSTS-BLDG & FIX            ",
             "2A000000    5       0500PLANT OPERATION & MAINTENANCE       ",
             "2A000000   12       1200ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
             "2A000000   14 1     1401MOBILE DENTALUNIT                   ",
         })
        EXPECT_TRUE(records.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(records.contains(QStringLiteral("2A000000    9       0900") + blanks36));

    // Subtotals and the total have no group; the rest follow their groups upward.
    const int grouped = gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A WHERE CCGroup > 0"))
                            .toText()
                            .toInt();
    EXPECT_EQ(records.size(), grouped);
    // The group stands in columns 20 to 23 with leading zeros, so comparing text gives the numeric
    // order: 0900 comes before 1200. The strict comparison also rules out two records for one
    // group.
    for (qsizetype i = 1; i < records.size(); ++i)
        EXPECT_LT(records[i - 1].mid(20, 4), records[i].mid(20, 4)) << records[i].toStdString();
    for (const QString& record : records)
        EXPECT_EQ(record.size(), 60) << record.toStdString();
}

TEST_F(Type2Records, NoneWithoutCostCenterGroupsSoType3FollowsType1) {
    gDB->Execute(QStringLiteral("UPDATE A SET CCGroup = NULL"));
    // One line gets zero instead of Null, since both must count as having no group.
    SetCell("A", "5", "CCGroup", FieldValue::integer(0));
    EXPECT_TRUE(Records().isEmpty());

    const QStringList records = RecordsWrittenBy([](EcrOutput& out) {
        WriteType1Records(out, DateAt(2024, 3, 15, 10, 30));
        WriteType2Records(*gDB, out);
        WriteType3Records(*gDB, out);
    });
    ASSERT_GE(records.size(), 2);
    EXPECT_TRUE(records[0].startsWith(u'1'));
    EXPECT_TRUE(records[1].startsWith(u'1'));
    for (qsizetype i = 2; i < records.size(); ++i)
        EXPECT_TRUE(records[i].startsWith(u'3')) << records[i].toStdString();
}

} // namespace
