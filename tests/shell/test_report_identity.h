#pragma once
// The identity of the small test provider whose report files the shell's tests make.

#include "platform/clock.h"
#include "store/new_report.h"

#include <QDate>

inline NewReportIdentity TestReportIdentity(const QString& path) {
    return NewReportIdentity{path,
                             QStringLiteral("224"),
                             ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0))),
                             ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0))),
                             QStringLiteral("14-1850"),
                             QStringLiteral("Prairie Health Center")};
}
