#include "worksheets/s/w_s_form_lines.h"

#include "worksheets/s/w_s3_lines.h"
#include "worksheets/s1/w_s1_lines.h"

void InstallFormLinesFamilyS() {
    FormLines fixed;
    fixed.wholeLinesFixed = true;
    for (const char* item : {"Sp1", "Sp3", "S2", "S3p2", "S3p3"})
        SetFormLines(QString::fromLatin1(item), fixed);
    FormLines s3p1 = fixed;
    // The visit lines 1.ss, 3.ss, 5.ss and 23.ss of each consolidated site, made as the sites
    // are added.
    for (const SiteVisitLine& visit : SiteVisitLines(1, /*withIop=*/true)) {
        const Currency whole = Currency::fromWhole(visit.line.wholePart());
        s3p1.addedByWindows << FormLineRun{{whole, whole + kWholeLineStep, kSubLineStep, false}};
    }
    // The reporting provider's own visit lines: the upgrade would make them again, empty.
    s3p1.standardLines = [] {
        return QList<Currency>{S3LineNumber(1), S3LineNumber(3), S3LineNumber(5)};
    };
    SetFormLines(QStringLiteral("S3p1"), s3p1);
}
