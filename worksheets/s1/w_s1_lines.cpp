#include "worksheets/s1/w_s1_lines.h"

#include "platform/db/database.h"
#include "platform/field_value.h"
#include "shell/app_state.h"
#include "shell/form_lines.h"
#include "shell/worksheet_registry.h"
#include "store/ecr_field_format.h"
#include "store/upgrade_driver.h"

QString SiteReportCode(int siteReport) {
    return QStringLiteral("S1p2r") + FormatECRField(FieldValue(static_cast<int32_t>(siteReport)),
                                                    QStringLiteral("I2"), QStringLiteral("0"));
}

int SiteReportOfCode(const QString& code) {
    return IsSiteReportCode(code) ? code.right(2).toInt() : -1;
}

QList<int> ListedSiteReports() {
    QList<int> reports;
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT Item FROM Worksheets WHERE Item LIKE 'S1p2r%' ORDER BY Item "
                       "COLLATE JETTEXT"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const int report = SiteReportOfCode(rs.Field(0).toText());
        // The LIKE pattern admits anything that starts with the prefix; an item that is not a
        // report code gives -1 and is dropped. Zero must stay, being the report of site 14.01.
        if (report >= 0)
            reports.append(report);
    }
    return reports;
}

bool IsSiteLine(const Currency& line) {
    return kSiteLineRun.Holds(line);
}

int SiteNumberOfLine(const Currency& line) {
    return static_cast<int>((line - kSiteLineRun.low).ticks() / kSiteLineRun.step.ticks());
}

QString LineText(const Currency& line) {
    return line.toString();
}

QList<SiteVisitLine> SiteVisitLines(int site, bool withIop) {
    QList<SiteVisitLine> lines{
        {S1Line(1, site), QStringLiteral("Medical Visits")},
        {S1Line(3, site), QStringLiteral("Mental Health Visits")},
        {S1Line(5, site), QStringLiteral("Number of Visits Performed by Interns and Residents")}};
    if (withIop)
        lines.append({S1Line(23, site), QStringLiteral("IOP Visits")});
    return lines;
}

bool PeriodHasIopLines() {
    return PeriodEndsOnOrAfter(kIopLines);
}

bool PeriodHasContractLabor() {
    return PeriodEndsOnOrAfter(kContractLaborLines);
}

QString OwnOrLeaseText(bool withNoCostSpace) {
    return QStringLiteral("Do you own or lease the building or office space occupied by your "
                          "FQHC? (1=Owned, 2=Leased") +
           (withNoCostSpace ? QStringLiteral(", 3=Space provided at no cost") : QString()) +
           QStringLiteral(") If 2, enter the amount of rent/lease expense.");
}

QString MalpracticeText() {
    return QStringLiteral("Does this FQHC carry commercial malpractice insurance? (Y/N)");
}

QString SiteListText() {
    return QStringLiteral("List of Consolidated Providers");
}

QString SiteLineText() {
    return QStringLiteral("Consolidated Provider");
}

QString ContractLaborText() {
    return QStringLiteral("Do you use contract labor to provide medical and/or mental health "
                          "services to your patients? Enter \"Y\" or \"N\".");
}
