#pragma once
// Building a new report file from the identity accepted by the New dialog.

#include <QString>

struct NewReportIdentity {
    QString path;       // the chosen file
    QString formNum;    // "224"
    double fyStart = 0; // period start and end, date values
    double fyEnd = 0;
    QString providerNumber; // "NN-NNNN"
    QString providerName;
};

// Makes the report file with its core tables and every worksheet table whose module is
// built, in the registry's creation order, inside the "NewCRF" message-log session, and
// leaves it open as the current report. Returns false when it could not be made (also when
// another running copy of the program has a file of that name open); the user has been told
// why, the half-made file is removed and no report file is open.
bool BuildNewReportFile(const NewReportIdentity& identity);
