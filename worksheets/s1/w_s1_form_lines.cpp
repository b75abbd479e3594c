#include "worksheets/s1/w_s1.h"

#include "shell/form_lines.h"
#include "worksheets/s1/w_s1_lines.h"

void InstallFormLinesFamilyS1() {
    // The site lines 14.01 to 14.99 follow line 14 in either layout (the upgrade finds them by
    // it), and the grant lines 17.01 to 17.99 line 17. Line 28, the contract-labor question
    // of a period from 2017-12-31, stays when the period moves back.
    FormLines s1p1;
    s1p1.wholeLinesFixed = true;
    s1p1.addedByWindows << FormLineRun{kSiteLineRun} << FormLineRun{kGrantLineRun};
    s1p1.keptByUpgrade = {S1Line(kContractLaborLineS1p1)};
    s1p1.standardLines = [] { return QList<Currency>{S1Line(14)}; };
    SetFormLines(QStringLiteral("S1p1"), s1p1);
    // A site report's grant rows 6.01 to 6.99, and its line 16 as S-1 Part I's line 28.
    FormLines site;
    site.wholeLinesFixed = true;
    site.addedByWindows << FormLineRun{kGrantRowRun};
    site.keptByUpgrade = {S1Line(kContractLaborLineSite)};
    SetFormLines(QStringLiteral("S1p2r"), site);
}
