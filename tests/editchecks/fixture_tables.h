#pragma once
// The worksheet tables the edit checks read, made by the worksheets' own makers, and helpers
// that fill them with test values, for the edit checks' tests and benchmark. Needs an open
// report file with its Worksheets directory.

#include "platform/db/database.h"
#include "shell/app_state.h"
#include "shell/state_codes.h"
#include "store/core_tables.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a1.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a21.h"
#include "worksheets/bef/w_b.h"
#include "worksheets/bef/w_b1.h"
#include "worksheets/bef/w_e.h"
#include "worksheets/bef/w_e1.h"
#include "worksheets/bef/w_f1.h"
#include "worksheets/s/w_s.h"
#include "worksheets/s/w_s2.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s1/w_s1.h"

#include <QList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

inline Currency Line(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Rows of one table: line number and the text of one text column.
using FixtureLines = std::vector<std::pair<const char*, const char*>>;

inline void InsertLines(const QString& table, const QString& textColumn,
                        const FixtureLines& lines) {
    for (const auto& [line, text] : lines)
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, %2) VALUES (?, ?)")
                         .arg(Database::QuoteIdentifier(table), textColumn),
                     {Line(line), QString::fromUtf8(text)});
}

inline void MakeFixtureTable(const TableDef& def, const QString& textColumn,
                             const FixtureLines& lines, const QString& indexName, int level) {
    gDB->CreateTable(def);
    InsertLines(def.name(), textColumn, lines);
    gDB->CreateIndex(def.name(), indexName, {QStringLiteral("LineNum")}, /*unique=*/true);
    RecordWorksheetAction(def.name(), QStringLiteral("Make"), level);
}

inline void SetS1p1Cell(const char* line, int column, const char* text) {
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_%1 = ? WHERE LineNum = ?").arg(column),
                 {QString::fromUtf8(text), Line(line)});
}

// Worksheet S-1 Part I as its maker leaves it, completed so that every S-1 rule accepts it
// (a rural FQHC in Illinois, certified before the period, owning its building). The CCN
// state codes are the built-in ones.
inline void CompleteFixtureS1p1() {
    const QTemporaryDir noStateFile;
    LoadStateCodes(noStateFile.path());
    SetS1p1Cell("1", 3, "99914");
    SetS1p1Cell("1", 4, "07/01/2015");
    SetS1p1Cell("1", 5, "2");
    SetS1p1Cell("2", 1, "100 Main Street");
    SetS1p1Cell("3", 1, "Springfield");
    SetS1p1Cell("3", 2, "IL");
    SetS1p1Cell("3", 3, "62701");
    SetS1p1Cell("3", 4, "Sangamon");
    SetS1p1Cell("3", 5, "R");
    SetS1p1Cell("15", 1, "2");
    SetS1p1Cell("27", 1, "1");
}

inline void MakeFixtureS1p1() {
    MakeTableS1p1();
    CompleteFixtureS1p1();
}

// The tables the built edit-check steps read, for the period gFYStart to gFYEnd.
inline void MakeFixtureWorksheets() {
    MakeTableSp1();
    MakeTableSp3();
    MakeFixtureS1p1();
    MakeTableS2();
    MakeTableS3p1();
    MakeTableS3p2();
    MakeTableS3p3();
    MakeTableA();
    MakeTableA1();
    MakeTableA2();
    MakeTableA21p1();
    MakeTableA21p2();
    MakeTableBp1();
    MakeTableBp2();
    MakeTableB1();
    MakeTableE();
    MakeTableE1();
    MakeTableF1();
}
