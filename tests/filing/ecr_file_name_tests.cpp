// The filing files' names: the default, the completion of a typed name, the government
// naming rule, the PI file beside the ECR file and the paths that are refused.

#include "filing/ecr_file_name.h"

#include "platform/currency.h"
#include "store/core_tables.h"
#include "tests/store/report_fixture.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/s/w_s.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every name test shares this identity, number 12-3456 and a period ending 31 December 2023, so
// only the resubmission count varies; left out, it is a null string.
EcrNameParts Parts(const QString& resubmissions = QString()) {
    return MakeEcrNameParts(QStringLiteral("12-3456"),
                            ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0))),
                            resubmissions);
}

TEST(EcrFileName, DefaultNameAndFilterFromTheReportsIdentity) {
    // The hyphen is dropped from 12-3456, 23 is the year's last two digits, and the null count is
    // taken as zero, so the final digit is 0 + 1 = 1.
    EXPECT_EQ(Parts().defaultName(), QStringLiteral("FQ123456.23A1"));
    // The pattern stops after the year, so names with another letter or resubmission digit, such
    // as FQ123456.23B7, match too.
    EXPECT_EQ(Parts().filter(), QStringLiteral("ECR files (FQ123456.23*)|FQ123456.23*"));
    // The last digit of one more than the resubmission count.
    const std::pair<const char*, char> digits[] = {{"", '1'},  {"0", '1'},  {"3", '4'},
                                                   {"9", '0'}, {"12", '3'}, {"x", '1'}};
    // "9" gives 10 and so '0', which keeps the digit to one character; "x" is no number and counts
    // as zero, like the empty text.
    for (const auto& [count, digit] : digits)
        EXPECT_EQ(Parts(QString::fromLatin1(count)).resubmission, QLatin1Char(digit)) << count;
}

TEST(EcrFileName, TypedNamesCompletedAndTested) {
    struct Case {
        const char* typed;
        const char* path; // after completion
        bool government;
    };
    // A typed extension is kept as it stands; a missing one becomes .23A1, and the report's own
    // base name is then put in upper case. A government name has the report's base name and year
    // in either case, then a letter and exactly one more character, which may be a hyphen.
    const Case cases[] = {
        {"/f/fq123456.23b7", "/f/fq123456.23b7", true},
        {"/f/FQ123456", "/f/FQ123456.23A1", true},
        {"/f/fq123456", "/f/FQ123456.23A1", true},
        {"/f/FQ123456.23Z9", "/f/FQ123456.23Z9", true},
        {"/f/FQ123456.23A-", "/f/FQ123456.23A-", true},
        {"/f/FQ123456.23A", "/f/FQ123456.23A", false},
        {"/f/FQ123456.23A12", "/f/FQ123456.23A12", false},
        {"/f/FQ123456.231A", "/f/FQ123456.231A", false},
        {"/f/FQ654321.23A1", "/f/FQ654321.23A1", false},
        {"/f/REPORT.TXT", "/f/REPORT.TXT", false},
        {"/f/REPORT", "/f/REPORT.23A1", false},
    };
    // The rule is tested on the completed name, since FQ123456 alone has no extension to pass
    // with.
    for (const Case& c : cases) {
        const QString path = CompleteEcrPath(QString::fromLatin1(c.typed), Parts());
        EXPECT_EQ(path, QString::fromLatin1(c.path));
        EXPECT_EQ(IsGovernmentName(QFileInfo(path).fileName(), Parts()), c.government) << c.typed;
    }
}

TEST(EcrFileName, PiFileBesideTheEcrFile) {
    EXPECT_EQ(PiPathFor(QStringLiteral("/f/fq123456.23b7")), QStringLiteral("/f/PI123456.23b7"));
    // The first two characters are replaced whatever they are, so REPORT becomes PIPORT; the rest
    // of the name keeps its case.
    EXPECT_EQ(PiPathFor(QStringLiteral("/f/REPORT.TXT")), QStringLiteral("/f/PIPORT.TXT"));
    EXPECT_EQ(PiPathFor(QStringLiteral("/FQ123456.23A1")), QStringLiteral("/PI123456.23A1"));
}

TEST(EcrFileName, PathsThatWouldLoseAFileOrFailTheSealAreRefused) {
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("TEST.CRF"));
    QFile(report).open(QIODevice::WriteOnly);
    const QString ecr = folder.filePath(QStringLiteral("FQ123456.23A1"));
    // An empty reason means the pair is accepted.
    EXPECT_EQ(RefusedPathsReason(ecr, PiPathFor(ecr), report), QString());

    const QString longFolder = folder.path() + QLatin1Char('/') + QString(200, QLatin1Char('d'));
    const QString longEcr = longFolder + QStringLiteral("/FQ123456.23A1");
    // "/", the folder and "/FQ123456.23A1": 199 characters.
    const QString justShort = QString(184, QLatin1Char('d'));
    // The PI path is given separately so that a case can pair paths PiPathFor would not.
    struct Case {
        QString ecr, pi;
        const char* reason;
    };
    // PIPORT.TXT already starts with PI, so its PI path is the same file. In the last case the PI
    // path has 199 bytes and fits, so the ECR path alone causes the refusal.
    const Case cases[] = {
        {report, PiPathFor(report), "open report file"},
        {ecr, report, "open report file"},
        {folder.filePath(QStringLiteral("PIPORT.TXT")),
         PiPathFor(folder.filePath(QStringLiteral("PIPORT.TXT"))), "ECR file itself"},
        {longEcr, PiPathFor(longEcr), "too long"},
        // 200 bytes of the file system, from 199 characters with one of two bytes.
        {QLatin1Char('/') + justShort.chopped(1) + QChar(0xE9) + QStringLiteral("/FQ123456.23A1"),
         QLatin1Char('/') + justShort + QStringLiteral("/PI123456.23A1"), "too long"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(RefusedPathsReason(c.ecr, c.pi, report).contains(QLatin1String(c.reason)))
            << c.ecr.toStdString() << " | " << c.pi.toStdString();
    // 199 bytes pass.
    const QString fits = QLatin1Char('/') + justShort + QStringLiteral("/FQ123456.23A1");
    // Guards the boundary: 1 + 184 + 14 characters, one byte each, is the longest path accepted.
    EXPECT_EQ(fits.size(), 199);
    EXPECT_EQ(RefusedPathsReason(fits, PiPathFor(fits), report), QString());
}

class ResubmissionCount : public ReportFixture {};

TEST_F(ResubmissionCount, ReadFromLineThreeNullOrMissingAsEmpty) {
    OpenEmptyDatabase();
    BuildWorksheetsTable();
    MakeTableSp1();
    const auto setLine3 = [](const FieldValue& value) {
        gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = ? WHERE LineNum = ?"),
                     {value, Currency::fromWhole(3)});
    };
    setLine3(QStringLiteral("9"));
    EXPECT_EQ(ReadResubmissionCount(*gDB), QStringLiteral("9"));
    setLine3(FieldValue::null());
    EXPECT_EQ(ReadResubmissionCount(*gDB), QString());
    // Deleting comes last because setLine3 could not bring the row back.
    gDB->Execute(QStringLiteral("DELETE FROM Sp1 WHERE LineNum = ?"), {Currency::fromWhole(3)});
    EXPECT_EQ(ReadResubmissionCount(*gDB), QString());
}

} // namespace
