#include "worksheets/s/w_s3_lines.h"

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s1/w_s1_lines.h"

namespace {

QList<S3Line> Lines(std::initializer_list<std::pair<int, const char*>> lines) {
    QList<S3Line> list;
    for (const auto& [line, text] : lines)
        list.append({S3LineNumber(line), QString::fromLatin1(text)});
    return list;
}

// The two mental health disciplines of periods from 2024, after line `after`.
QList<S3Line> MentalHealthLines(int after) {
    // The sub-lines sort between the line they follow and the next whole one: after 9 come 9.10
    // and 9.11, then 10.
    if (!S3HasLinesOf2024())
        return {};
    return {{S3LineNumber(after, 10), QStringLiteral("Marriage and Family Therapist")},
            {S3LineNumber(after, 11), QStringLiteral("Mental Health Counselor")}};
}

// The disciplines of Parts II and III after the mental health ones, from line `first`.
QList<S3Line> LaterDisciplines(int first) {
    // Order fixes the numbers. Interns & Residents comes out as 10 + 5 = 15 in Part II and 24 + 5
    // = 29 in Part III, the lines whose contract cells the calculations empty. The loop bound must
    // match the number of names.
    const char* const names[] = {
        "Laboratory Technician",  "Reg Dietician/Cert DSMT/MNT Educator", "Physical Therapist",
        "Occupational Therapist", "Other Allied Health Personal",         "Interns & Residents"};
    QList<S3Line> list;
    for (int i = 0; i < 6; ++i)
        list.append({S3LineNumber(first + i), QString::fromLatin1(names[i])});
    return list;
}

QList<S3Line> EarlierDisciplines(int first) {
    const char* const names[] = {"Physician",
                                 "Physician Assistant",
                                 "Nurse Practitioner",
                                 "Visiting Registered Nurse",
                                 "Visiting Licensed Practical Nurse",
                                 "Certified Nurse Midwife",
                                 "Clinical Psychologist",
                                 "Clinical Social Worker"};
    QList<S3Line> list;
    for (int i = 0; i < 8; ++i)
        list.append({S3LineNumber(first + i), QString::fromLatin1(names[i])});
    return list;
}

} // namespace

// The second argument counts hundredths, at 100 ticks each: S3LineNumber(9, 10) is 9.10, and a 1
// there would mean 9.01.
Currency S3LineNumber(int whole, int hundredths) {
    return Currency::fromWhole(whole) + Currency::fromTicks(hundredths * 100);
}

QList<S3Line> DefaultLinesS3p1() {
    QList<S3Line> lines = Lines({{1, "Medical Visits"},
                                 {2, "Total Medical Visits"},
                                 {3, "Mental Health Visits"},
                                 {4, "Total Mental Health Visits"},
                                 {5, "Number of Visits Performed by Interns and Residents"},
                                 {6, "Total Number of Visits Performed by Interns and Residents"},
                                 {20, "Total FQHC Medical Visits"},
                                 {21, "Total FQHC Mental Health Visits"},
                                 {22, "Total FQHC Visits Performed by Interns and Residents"}});
    if (S3HasLinesOf2024())
        lines += Lines({{23, "IOP Visits"}, {25, "Total IOP Visits"}, {26, "Total FQHC Visits"}});
    return lines;
}

QList<S3Line> DefaultLinesS3p2() {
    QList<S3Line> lines = Lines({{1, "Total facility contract labor and benefit cost"}});
    lines += EarlierDisciplines(2);
    lines += MentalHealthLines(9);
    lines += LaterDisciplines(10);
    return lines;
}

QList<S3Line> DefaultLinesS3p3() {
    QList<S3Line> lines = Lines({{0, "Number of hours in your normal work week"}});
    lines += EarlierDisciplines(16);
    lines += MentalHealthLines(23);
    lines += LaterDisciplines(24);
    return lines;
}

QList<S3p1Site> ConsolidatedSitesOfS1p1() {
    QList<S3p1Site> sites;
    if (!gDB->TableExists(QStringLiteral("S1p1")))
        return sites;
    // Both bounds are exclusive: a row numbered exactly low or high is not taken as a site.
    Recordset rs = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum, Col_2 FROM S1p1 WHERE LineNum > ? AND LineNum < ? "
                       "ORDER BY LineNum"),
        {kSiteLineRun.low, kSiteLineRun.high});
    for (; !rs.Eof(); rs.MoveNext())
        sites.append({rs.Field(0).toCurrency(), NzText(rs.Field(1))});
    return sites;
}
