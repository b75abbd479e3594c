#pragma once
// Worksheet tables laid out as their makers lay them out (columns, types, default lines,
// index names, directory rows), for the edit checks' tests and benchmark. Needs an open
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

inline void MakeFixtureSp1() {
    MakeFixtureTable(TableDef("Sp1")
                         .currency("LineNum")
                         .text("Description", 255)
                         .allowZeroLength()
                         .text("Col_1", 8)
                         .allowZeroLength()
                         .date("Col_2")
                         .date("Col_3"),
                     "Description",
                     {{"1", "Electronically filed cost report"},
                      {"2", "Manually submitted cost report"},
                      {"3", "If this is an amended report enter the number of times the provider "
                            "resubmitted this report (0-9)"},
                      {"4", "Medicare Utilization. (F) for full, (L) for low, (N) for no "
                            "utilizations, or (V) for vaccines only"},
                      {"5", "Cost Report Status"},
                      {"6", "Date Received"},
                      {"7", "Contractor No."},
                      {"8", "Initial Report for this Provider CCN"},
                      {"9", "Final Report for this Provider CCN"},
                      {"10", "NPR Date"},
                      {"11", "Contractors Vender Code"},
                      {"12", "If line 5, col. 1 is 4, enter the number of times reopened"}},
                     "ndxSp1", 0);
    gDB->Execute("UPDATE Sp1 SET Col_1 = '0' WHERE LineNum = ?", {Line("3")});
    gDB->Execute("UPDATE Sp1 SET Col_1 = 'Full' WHERE LineNum = ?", {Line("4")});
}

inline void MakeFixtureSp3() {
    MakeFixtureTable(
        TableDef("Sp3").currency("LineNum").text("Description", 40).allowZeroLength().dbl("Col_1"),
        "Description", {{"1", "FQHC"}}, "ndxSp3", 20);
}

inline void MakeFixtureE() {
    MakeFixtureTable(
        TableDef("E").currency("LineNum").text("Description", 255).allowZeroLength().dbl("Col_1"),
        "Description",
        {{"1", "FQHC PPS Amount"},
         {"2", "Direct graduate medical education payments"},
         {"3", "Medicare cost of pneumococcal and influenza vaccine and their administration"},
         {"4", "Medicare advantage supplemental payments"},
         {"5", "Total"},
         {"6", "Primary payer payments"},
         {"7", "Total amount payable for program beneficiaries"},
         {"8", "Coinsurance billed to program beneficiaries"},
         {"9", "Net Medicare reimbursement excluding bad debts"},
         {"10", "Allowable bad debts"},
         {"11", "Adjusted reimbursable bad debts"},
         {"12", "Allowable bad debts for dual eligible beneficiaries"},
         {"13", "Subtotal"},
         {"14", "Other adjustments (Specify)"},
         {"15", "Amount due FQHC prior to the sequestration adjustment"},
         {"16", "Sequestration adjustment"},
         {"17", "Amount due FQHC after the sequestration adjustment"},
         {"18", "Interim payments"},
         {"19", "Tentative settlement"},
         {"20", "Balance due FQHC/program"},
         {"21", "Protested amounts (nonallowable cost report items) in accordance with CMS pub. "
                "15-2, chapter 1"},
         {"13.5", "Demonstration payment adjustment amount before sequestration"},
         {"16.5", "Demonstration payment adjustment amount after sequestration"},
         {"16.25", "Sequestration for non-claims based amounts"}},
        "ndxEp1", 18);
}

inline void MakeFixtureE1() {
    const char* const toProvider = "Retroactive lump sums adjustment based on subsequent revision "
                                   "of the interim rate - Program to Provider";
    const char* const toProgram = "Retroactive lump sums adjustment based on subsequent revision "
                                  "of the interim rate - Provider to Program";
    const char* const tentativeToProvider =
        "Tentative settlement payment after desk review - Program to Provider";
    const char* const tentativeToProgram =
        "Tentative settlement payment after desk review - Provider to Program";
    MakeFixtureTable(TableDef("E1")
                         .currency("LineNum")
                         .text("Description", 255)
                         .allowZeroLength()
                         .text("Date", 10)
                         .allowZeroLength()
                         .dbl("Amount"),
                     "Description",
                     {{"1", "Total interim payments paid to FQHC"},
                      {"2", "Interim payments payable on individual bills"},
                      {"3.01", toProvider},
                      {"3.02", toProvider},
                      {"3.5", toProgram},
                      {"3.51", toProgram},
                      {"3.99", "Subtotal"},
                      {"4", "Total Interim Payments"},
                      {"5.01", tentativeToProvider},
                      {"5.02", tentativeToProvider},
                      {"5.5", tentativeToProgram},
                      {"5.51", tentativeToProgram},
                      {"5.99", "Subtotal"},
                      {"6.01", "Determine net settlement amount - Program to Provider"},
                      {"6.02", "Determine net settlement amount - Provider to Program"},
                      {"7", "Total Medicare program liability"},
                      {"8", "Contractor Name/Contractor Number/NPR date"}},
                     "ndxE1", 17);
    gDB->Execute("UPDATE E1 SET Amount = 0 WHERE LineNum <> ?", {Line("8")});
}

inline void MakeFixtureF1() {
    MakeFixtureTable(TableDef("F1")
                         .currency("LineNum")
                         .text("Description", 255)
                         .allowZeroLength()
                         .dbl("Col_1")
                         .dbl("Col_2")
                         .dbl("Col_3")
                         .dbl("Col_4"),
                     "Description",
                     {{"1", "Gross patient revenues"},
                      {"2", "Less: Allowances and discounts on patients' accounts"},
                      {"3", "Net patient revenues"},
                      {"4", "Operating expenses"},
                      {"5", "Additions to operating expenses (Specify)"},
                      {"6", ""},
                      {"7", ""},
                      {"8", ""},
                      {"9", ""},
                      {"10", "Total additions (sum of lines 5 through 9)"},
                      {"11", "Subtractions from operating expenses (Specify)"},
                      {"12", ""},
                      {"13", ""},
                      {"14", ""},
                      {"15", ""},
                      {"16", "Total subtractions (sum of lines 11 through 15"},
                      {"17", "Total operating expenses (line 4 plus line 10 minus line 16)"},
                      {"18", "Net income from service to patients"},
                      {"19", "Contributions, donations, bequests, etc."},
                      {"20", "Income from investments"},
                      {"27", "Government Appropriations"},
                      {"28", "Other revenues (Specify)"},
                      {"28.5", "COVID-19 PHE Funding"},
                      {"29", ""},
                      {"30", ""},
                      {"31", ""},
                      {"32", "Total Other Income"},
                      {"33", "Net Income or Less for the period"}},
                     "ndxF1p1", 19);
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
    MakeFixtureSp1();
    MakeFixtureSp3();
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
    MakeFixtureE();
    MakeFixtureE1();
    MakeFixtureF1();
}
