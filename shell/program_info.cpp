/*
 * Fills one version record from the build's numbers and fixed texts, and formats a version as
 * dotted text.
 */
#include "shell/program_info.h"

#ifndef CORVALE_VERSION_MAJOR
#error "the build defines the CORVALE_VERSION_* numbers"
#endif

const ProgramVersionInfo& ProgramVersion() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const ProgramVersionInfo info{
        CORVALE_VERSION_MAJOR,
        CORVALE_VERSION_MINOR,
        CORVALE_VERSION_PATCH,
        QStringLiteral("Corvale 224-14"),
        QStringLiteral("Corvale 224"),
        QStringLiteral("Copyright \u00A9 Kestrelon Systems LLC. All rights reserved."),
        QStringLiteral("Corvale\u2122 is a trademark of Kestrelon Systems LLC."),
    };
    return info;
}

QString VersionText(const ProgramVersionInfo& info) {
    return QStringLiteral("%1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision);
}
