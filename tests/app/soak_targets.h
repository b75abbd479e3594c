#pragma once
// The cells the soak types into: in every edit window it opens, input cells of lines that a
// new report holds and that no calculation writes, each with the boxes its checks answer
// with. A cell is named by a key "TABLE/LINE/FIELD" ("B1/13/Col_1") in the soak's model.

#include <QString>
#include <QStringList>

namespace soak {

struct TypingTarget {
    const char* caption; // the worksheet's entry under Edit > Open ...
    const char* code;    // its item code, which is also its table's name
    const char* lines;   // the lines typed into, blank-separated
    const char* fields;  // their fields typed into, blank-separated
    // A part of the box for an amount with cents rounded to a whole one; "": rounded with no
    // box; nullptr: no cents typed (the cells keep cents).
    const char* rounded;
    const char* refused; // a part of the box for letters typed; nullptr: none typed (text)
    // The lines are made with Add when they are missing, each given this code in Col_1 first
    // when there is one (the A-1 calculation drops a line without a code).
    bool added = false;
    const char* addedCode = nullptr;
    int largest = 999999; // the largest whole number the cells take
    // Typed only into a consolidated report: the cells are of its first site table, which
    // S-1 Part I's line 13 answered Yes makes.
    bool site = false;
};

// The site table those cells are of, and its window's submenu under Edit > Open ...
inline constexpr const char* kSiteTable = "S1p2r00";
inline constexpr const char* kSiteCaption = "S-1 Part II";

inline constexpr TypingTarget kTypingTargets[] = {
    {"A", "A", "23 24 25 26", "Col_1 Col_2", "being rounded", "being discarded"},
    {"A-1", "A1", "1 2", "Col_4", "being rounded", "only accepts numeric", true, "A"},
    {"A-2", "A2", "1 2", "Col_2", "being rounded", "only accepts numeric"},
    {"A-2-1 Part I", "A21p1", "1 2", "Col_4 Col_5", "being rounded", "only accepts numeric", true},
    {"A-2-1 Part II", "A21p2", "6 7", "Col_3 Col_5", nullptr, "only accepts numeric", true},
    {"B Part I", "Bp1", "1 4", "Col_7 Col_9", "being rounded", "only accepts numeric"},
    {"B-1", "B1", "11 13", "Col_1", "being rounded", "only accepts numeric"},
    {"E", "E", "6 8", "Col_1", "being rounded", "only accepts numeric"},
    {"E-1", "E1", "1 2", "Amount", "being rounded", "only accepts numeric"},
    {"F-1", "F1", "1", "Col_1 Col_2 Col_3", "being rounded", "only accepts numeric"},
    // Line 3 counts the resubmissions, 0 to 9.
    {"S Part I", "Sp1", "3", "Col_1", nullptr, "only accepts numeric", false, nullptr, 9},
    {"S-1 Part I", "S1p1", "2", "Col_2", "has been rounded.", "must be numeric only"},
    {"S-2", "S2", "17 18", "Col_1", nullptr, nullptr},
    {"S-3 Part I", "S3p1", "1 3", "Col_1 Col_2", "being rounded", "only accepts numeric"},
    {"S-3 Part II", "S3p2", "2 3", "Col_1 Col_2", "", "Data type conversion error."},
    {"S-3 Part III", "S3p3", "16 17", "Col_1 Col_2", nullptr, "only accepts numeric"},
    // A site's amounts (line 10, each above zero), and its street and city (text).
    {kSiteCaption, kSiteTable, "10", "Col_1 Col_2 Col_3", "has been rounded.",
     "must be numeric only", false, nullptr, 999999, true},
    {kSiteCaption, kSiteTable, "2 3", "Col_1", nullptr, nullptr, false, nullptr, 999999, true},
};

inline QStringList Words(const char* text) {
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

inline QString CellKey(const QString& table, const QString& line, const QString& field) {
    return table + u'/' + line + u'/' + field;
}

// Every cell of the targets of every report (site: of a consolidated one only), as model
// keys.
inline QStringList TargetCellKeys(bool site = false) {
    QStringList keys;
    for (const TypingTarget& target : kTypingTargets)
        if (target.site == site)
            for (const QString& line : Words(target.lines))
                for (const QString& field : Words(target.fields))
                    keys << CellKey(QLatin1String(target.code), line, field);
    return keys;
}

} // namespace soak
