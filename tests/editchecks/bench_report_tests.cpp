// The benchmarks' report is one a user can make: the program opens it as it is, with nothing
// to mend, at the largest size the forms allow and without consolidated sites.

#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "store/report_file.h"
#include "tests/editchecks/bench_report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BenchReport, OpensInTheProgramAsItWasMade) {
    const MessageBoxHandler previous = SetMessageBoxHandler(DefaultAnswer);
    struct Case {
        const char* name;
        bench::ReportSize size;
        int sites;
    };
    const Case cases[] = {{"largest", bench::ReportSize::Largest(), kMaxSites},
                          {"no sites", {0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("BENCH.CRF"));
        bench::BuildReport(path, c.size);
        // As full as the forms allow.
        EXPECT_EQ(CountSiteLines(), c.sites);
        EXPECT_EQ(CountFreeLinesA2(), kMostFreeLinesA2);
        EXPECT_TRUE(HasLastRowA21p1());
        EXPECT_TRUE(HasLastRowA21p2());
        EXPECT_EQ(CountEntryLinesA1(), (kTotalLineA1 - kFirstLineA1).wholePart());

        SetReportPath(path);
        const OpenOutcome opened = OpenReportAtCurrentPath();
        EXPECT_EQ(opened.result, OpenResult::Opened) << opened.description.toStdString();
        EXPECT_TRUE(opened.mended.isEmpty()) << opened.mended.toStdString();
        TakeOpenReportDatabase().reset();
    }
    SetMessageBoxHandler(previous);
}

} // namespace
