#pragma once
// The program's version information: the texts the splash and About windows show, so a
// new release changes them without touching the windows.

#include <QString>

struct ProgramVersionInfo {
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString productName; // "Corvale 224-14": the 7-letter product word, a blank, the form
    QString title;       // "Corvale 224"
    QString copyright;
    QString trademark;
};

// This build's version information (the version numbers come from the build).
const ProgramVersionInfo& ProgramVersion();

// "<major>.<minor>.<revision>", each a plain decimal number (7.00.0004 gives 7.0.4).
QString VersionText(const ProgramVersionInfo& info);
