#pragma once
// A new report, open as gDB, given what a clean report holds, so that Calculate's checks find
// nothing that bars the filing: S-1 Part I completed, a physician with salary, benefits, FTE
// and visits, and the S-2 answers that belong together with the preparer.

#include "tests/editchecks/edit_check_fixture.h"

inline void EnterWhatTheChecksNeed() {
    CompleteFixtureS1p1();
    const auto set = [](const char* table, const char* line, const char* column,
                        const FieldValue& value) {
        EditCheckReport::SetCell(QString::fromLatin1(table), line, QString::fromLatin1(column),
                                 value);
    };
    set("A", "23", "Col_1", 100000.0);
    set("A", "23", "Col_2", 20000.0);
    set("S3p2", "2", "Col_2", 25000.0);
    set("S3p3", "16", "Col_1", 1.0);
    set("Bp1", "1", "Col_7", 1200.0);
    set("S3p1", "1", "Col_1", 1200.0);
    set("S2", "4", "Col_4", QStringLiteral("No"));
    for (const char* line : {"9", "10"})
        set("S2", line, "Col_1", FieldValue::null());
    set("S2", "17", "Col_1", QStringLiteral("Pat"));
    set("S2", "17", "Col_2", QStringLiteral("Lee"));
    set("S2", "17", "Col_3", QStringLiteral("CPA"));
    set("S2", "18", "Col_1", QStringLiteral("Lee & Co."));
    set("S2", "19", "Col_1", QStringLiteral("555-0100"));
    set("S2", "19", "Col_2", QStringLiteral("pat@example.com"));
}
