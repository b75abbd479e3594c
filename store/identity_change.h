#pragma once
// Changing the identity of the open report: provider number, facility name and period,
// kept in Master, in lines 1 and 4 of worksheet S-1 Part I and in column 0 of the
// provider's lines of worksheet S-3 Part I.

#include "store/upgrade_driver.h"

#include <QString>

struct ReportIdentity {
    QString providerNumber; // "NN-NNNN"
    QString providerName;
    double fyStart = 0;
    double fyEnd = 0;
    // The period as the identity window shows it; S-1 Part I line 4 keeps this text.
    QString fyStartText;
    QString fyEndText;
};

// Writes the identity into the open report file in one transaction (all or nothing) and
// clears the electronic signature; a worksheet table the report does not have is passed
// over. Once written, the report identity variables follow. A DbError leaves the file and
// the variables as they were.
void WriteReportIdentity(const ReportIdentity& identity);

// Save's change of the identity: writes it and brings the report to the new period (VerifyCRF)
// in one transaction, so no file ever holds the new period with lines of the old one. Entries
// that the new period has no place for are put to `question` before anything commits; when it
// answers No, the file keeps every byte and the variables stay, and the result is false. A
// DbError leaves the file and the variables as they were.
bool ChangeReportIdentity(const ReportIdentity& identity,
                          const OtherPeriodEntries::Question& question);
