// Entries on S-1 Part I line 14, the heading of the consolidated sites. Typed there by hand in
// a current report they are no site: opening removes them, names them in its one message,
// and every site keeps its line, table and visit lines. A report of the older layout, whose
// line 14 was the first site with table S1p2r00, is still converted without a word.

#include "tests/filing/damaged_report_fixture.h"

namespace {

// The six sites moved down one number on S-1 Part I, line 14 taking the first: the older
// layout. Their tables and visit lines stay as they are.
const char* const kOlderSiteLayout = "DELETE FROM S1p1 WHERE LineNum = 140000; "
                                     "UPDATE S1p1 SET LineNum = 140000 WHERE LineNum = 140100; "
                                     "UPDATE S1p1 SET LineNum = 140100 WHERE LineNum = 140200; "
                                     "UPDATE S1p1 SET LineNum = 140200 WHERE LineNum = 140300; "
                                     "UPDATE S1p1 SET LineNum = 140300 WHERE LineNum = 140400; "
                                     "UPDATE S1p1 SET LineNum = 140400 WHERE LineNum = 140500; "
                                     "UPDATE S1p1 SET LineNum = 140500 WHERE LineNum = 140600;";

const DamagedReportRow kSiteHeadingDamages[] = {
    {"CcnTypedOnSiteHeading", Sql("UPDATE S1p1 SET Col_2 = '14-1899' WHERE LineNum = 140000;"),
     false,
     "Line 14 of Worksheet S-1  Part-1 heads the list of consolidated sites and holds no "
     "entries, but held CCN \"14-1899\"; they are removed, and every site keeps its own line, "
     "table and visit lines."},
    {"SiteEntriesTypedOnSiteHeading",
     Sql("UPDATE S1p1 SET Col_1 = 'Head Clinic', Col_2 = '14-1899', Col_4 = '01/15/2024', "
         "Col_5 = '02/01/2024' WHERE LineNum = 140000;"),
     false,
     "but held Site Name \"Head Clinic\", CCN \"14-1899\", Date Requested \"01/15/2024\", "
     "Date Approved \"02/01/2024\"; they are removed"},
    {"OlderSiteLayout", Sql(kOlderSiteLayout), false, ""},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(SiteHeading, DamagedReport, ::testing::ValuesIn(kSiteHeadingDamages),
                         RowName);
