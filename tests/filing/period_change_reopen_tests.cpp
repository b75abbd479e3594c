// A report's period changed by the identity window's Save or Save As (answered Yes), a site
// added and two tables rebuilt afterwards, the report closed and opened again, calculated and
// filed: for a year end of every year New accepts, moved to each side of 12/31/2017 and of
// 2024, and for the period ends on either side of each date the upgrade tests. The upgrade keeps
// S-1 Part I's line 28 and each site's line 16 when the period moves back; opening takes them as
// the program's own.

#include "platform/clock.h"
#include "platform/db/database.h"
#include "store/calc_driver.h"
#include "store/identity_change.h"
#include "store/new_report_checks.h"
#include "store/rebuild.h"
#include "store/report_file.h"
#include "tests/filing/ecr_build_fixture.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QDate>
#include <vector>

namespace {

struct PeriodChangeRow {
    QDate from; // the period ends; each period is a year long
    QDate to;
    bool saveAs = false; // the new period goes into a copy
};

void PrintTo(const PeriodChangeRow& row, std::ostream* out) {
    *out << row.from.toString(Qt::ISODate).toStdString() << " to "
         << row.to.toString(Qt::ISODate).toStdString() << (row.saveAs ? " (Save As)" : "");
}

std::string RowName(const ::testing::TestParamInfo<PeriodChangeRow>& info) {
    return (QStringLiteral("From") + info.param.from.toString(QStringLiteral("yyyyMMdd")) +
            QStringLiteral("To") + info.param.to.toString(QStringLiteral("yyyyMMdd")) +
            (info.param.saveAs ? QStringLiteral("SavedAs") : QString()))
        .toStdString();
}

std::vector<PeriodChangeRow> PeriodChanges() {
    std::vector<PeriodChangeRow> rows;
    // New accepts a period that starts up to two years after today (the clock's 2024).
    for (int year = 2012; year <= 2026; ++year)
        for (const QDate to : {QDate(2016, 12, 31), QDate(2024, 12, 31)})
            if (year != to.year())
                rows.push_back({QDate(year, 12, 31), to, to.year() == 2016});
    const std::pair<QDate, QDate> acrossDates[] = {
        {QDate(2018, 12, 31), QDate(2017, 6, 30)},  {QDate(2017, 12, 31), QDate(2017, 12, 30)},
        {QDate(2017, 12, 30), QDate(2017, 12, 31)}, {QDate(2019, 4, 30), QDate(2019, 4, 29)},
        {QDate(2020, 4, 30), QDate(2020, 4, 29)},   {QDate(2020, 5, 1), QDate(2020, 4, 30)},
        {QDate(2024, 1, 1), QDate(2023, 12, 31)},   {QDate(2023, 12, 31), QDate(2024, 1, 1)},
    };
    for (const auto& [from, to] : acrossDates)
        rows.push_back({from, to});
    return rows;
}

QStringList Prompts(const ScriptedMessageBoxes& boxes) {
    QStringList prompts;
    for (const MessageBoxRequest& box : boxes.shown())
        prompts << box.prompt;
    return prompts;
}

double DateOf(const QDate& date) {
    return ToDateValue(QDateTime(date, QTime(0, 0)));
}

class PeriodChangeReopened : public EcrBuildFixture,
                             public ::testing::WithParamInterface<PeriodChangeRow> {
protected:
    QString Answer(const char* table, const Currency& line) const {
        const FieldValue value =
            gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM %1 WHERE LineNum = ?")
                                .arg(QString::fromLatin1(table)),
                            {line});
        return value.isNull() ? QStringLiteral("<none>") : value.toText();
    }

    // Two consolidated sites, the contract-labor answers where the period has them, amounts
    // on A and on the lines of the later periods (B Part I's IOP line, E's sequestration).
    static void EnterEntries() {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                     {S1Line(13)});
        ASSERT_TRUE(SwitchConsolidatedReporting(true, {}));
        ASSERT_TRUE(AddConsolidatedSite(S1Line(14, 1), {}));
        StoreSiteCount();
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Y' WHERE LineNum = ?"), {S1Line(28)});
        for (const char* site : {"S1p2r00", "S1p2r01"})
            gDB->Execute(QStringLiteral("UPDATE %1 SET Col_1 = 'N' WHERE LineNum = ?")
                             .arg(QString::fromLatin1(site)),
                         {S1Line(16)});
        // Lines 9 and 10 of S-2 left empty, as line 8 asks: Calculate then asks nothing.
        gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (?, ?)"),
                     {S1Line(9), S1Line(10)});
        gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = 1250, Col_2 = 250 WHERE LineNum < ?"),
                     {S1Line(13)});
        if (gDB->FieldExists(QStringLiteral("Bp1"), QStringLiteral("Col_801")))
            gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_801 = 800 WHERE LineNum = ?"),
                         {S1Line(9, 10)});
        gDB->Execute(QStringLiteral("UPDATE E SET Col_1 = 125 WHERE LineNum = ?"),
                     {S1Line(16, 25)});
    }
};

TEST_P(PeriodChangeReopened, OpensCalculatesAndFiles) {
    const PeriodChangeRow& row = GetParam();
    const QString source = FolderFile("PERIOD.CRF");
    const QString path = row.saveAs ? FolderFile("MOVED.CRF") : source;
    NewReportIdentity made = TestReportIdentity(source);
    made.fyStart = DateOf(row.from.addYears(-1).addDays(1));
    made.fyEnd = DateOf(row.from);
    ASSERT_TRUE(BuildNewReportFile(made));
    ASSERT_NO_FATAL_FAILURE(EnterEntries());
    const bool contractLaborBefore = PeriodHasContractLabor();

    ReportIdentity changed{made.providerNumber,
                           made.providerName,
                           DateOf(row.to.addYears(-1).addDays(1)),
                           DateOf(row.to),
                           {},
                           {}};
    changed.fyStartText = SystemShortDateText(changed.fyStart);
    changed.fyEndText = SystemShortDateText(changed.fyEnd);
    const auto answerYes = [](const EntriesOfOtherPeriod&) { return true; };
    if (row.saveAs)
        ASSERT_TRUE(CopyOpenReportTo(path, nullptr,
                                     [&] { return ChangeReportIdentity(changed, answerYes); }));
    else
        ASSERT_TRUE(ChangeReportIdentity(changed, answerYes));
    // A site added under the new period gets the site report of that period; so do the tables
    // made again.
    ASSERT_TRUE(AddConsolidatedSite(S1Line(14, 2), {}));
    StoreSiteCount();
    for (const char* item : {"S1p2r00", "E"})
        ASSERT_EQ(RebuildWorksheet(QString::fromLatin1(item)), RebuildResult::Rebuilt);
    ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);

    SetReportPath(path);
    const OpenOutcome opened = OpenReportAtCurrentPath();
    ASSERT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
    EXPECT_EQ(gFYEnd, changed.fyEnd);
    // The answer on line 28 stays where the period had it; a later period asks it anew.
    EXPECT_EQ(Answer("S1p1", S1Line(28)),
              contractLaborBefore ? QStringLiteral("Y") : QStringLiteral("<none>"));
    {
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(CalcAllWorksheets());
        EXPECT_EQ(Prompts(boxes), QStringList());
    }
    const QString ecr = FolderFile("FQ141850.") +
                        QStringLiteral("%1A1").arg(row.to.year() % 100, 2, 10, QChar(u'0'));
    ScriptedMessageBoxes boxes;
    Build({ecr});
    EXPECT_TRUE(QFile::exists(ecr)) << Prompts(boxes).join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(PeriodChanges, PeriodChangeReopened, ::testing::ValuesIn(PeriodChanges()),
                         RowName);

} // namespace
