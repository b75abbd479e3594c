#pragma once
// The names of the two filing files: the government's ECR file name, its default, the
// test of a chosen name, and the print-image (PI) file beside it. Pure functions of the
// report's identity and the chosen path, so they can be tested without windows.

#include <QString>

class Database;

// What the government name is made of: "FQ" and the provider number's first two and last
// four characters, the fiscal-year end's two-digit year, and the default last digit.
struct EcrNameParts {
    QString base;                // FQ123456
    QString year;                // 23
    QChar resubmission;          // last digit of one more than the resubmission count
    QString defaultName() const; // FQ123456.23A1
    QString filter() const;      // ECR files (FQ123456.23*)|FQ123456.23*
};

// The parts for a provider number ("12-3456"), a fiscal-year end (date value) and the
// text of worksheet S Part I line 3 (empty for Null or no line: one more than 0).
EcrNameParts MakeEcrNameParts(const QString& providerNumber, double fyEnd,
                              const QString& resubmissions);
// Line 3 of worksheet S Part I as text: "" when it is Null or the line is missing.
QString ReadResubmissionCount(Database& db);

// The chosen path with its file name completed when the name holds no ".": the name in
// upper case followed by "." year "A" digit. A name with a "." stays as typed.
QString CompleteEcrPath(const QString& chosenPath, const EcrNameParts& parts);
// The government naming rule, tested on the file name in upper case: base "." year, then
// a letter A-Z, 13 characters in all (the last one is not tested).
bool IsGovernmentName(const QString& fileName, const EcrNameParts& parts);
// The PI file: the ECR file's name with "PI" in place of its first two characters, in the
// same folder.
QString PiPathFor(const QString& ecrPath);

// Why the pair of paths cannot be used, or "" when it can: a path that is the open report
// file, a PI path equal to the ECR path, a path too long for the sealing library.
QString RefusedPathsReason(const QString& ecrPath, const QString& piPath,
                           const QString& reportPath);
