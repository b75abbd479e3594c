#pragma once
// Which worksheets of a report get type 3 records, in which order, and which writer and ECR
// worksheet identifier serve each. Only exact worksheet item codes have a writer, so a
// directory row naming anything else (a stray table, a misspelt code) writes nothing and
// no table by that name is read.

#include <QList>
#include <QString>
#include <optional>

class Database;
class EcrOutput;

using Type3Writer = void (*)(Database& db, EcrOutput& out, const QString& item,
                             const QString& identifier);

struct Type3Dispatch {
    QString identifier; // seven characters, or the four-character stem of A-1 and S-1 Part II
    Type3Writer writer = nullptr;
};

// The writer of an item code and the identifier it is given; nothing for an item without
// records (B Part II, the S-1 Part II report numbered 99, anything not an exact code).
std::optional<Type3Dispatch> FindType3Writer(const QString& item);

struct ReportWorksheet {
    QString item;
    QString itemName;
};

// The worksheet rows of the Worksheets directory (the system tables' rows left out) in the
// order their records are written: by item code in the database's text order, so A, A1,
// A2, A21p1, A21p2, B1, Bp1, Bp2, E, E1, F1, S1p1, S1p2r00.., S2, S3p1-3, Sp1, Sp3.
QList<ReportWorksheet> ReportWorksheetsInItemOrder(Database& db);
