#pragma once
// A clean report for the rules of worksheet S-1: S-1 Part I from its maker, completed, and
// on demand consolidated sites made by the site operations, each with a completed S-1
// Part II report. Cells are changed for a case and put back after it.

#include "tests/editchecks/edit_check_fixture.h"
#include "worksheets/s/w_s3.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QDateTime>

struct CellChange {
    const char* table;
    const char* line;
    int column;
    FieldValue value;
};

inline const ErrorRow kCleanRun{" ", " ", "No errors found"};

// Cells changed for one run and the findings expected from it (none: the clean run).
struct S1Case {
    const char* name;
    std::vector<CellChange> cells;
    std::vector<ErrorRow> findings;
};

class S1Edits : public EditCheckReport {
protected:
    void Check(const std::vector<S1Case>& cases) {
        for (const S1Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::vector<ErrorRow> expected =
                c.findings.empty() ? std::vector<ErrorRow>{kCleanRun} : c.findings;
            EXPECT_EQ(FindingsWith(c.cells), expected);
        }
    }
    static FieldValue Value(const CellChange& cell) {
        return gDB->QueryValue(QStringLiteral("SELECT Col_%1 FROM %2 WHERE LineNum = ?")
                                   .arg(cell.column)
                                   .arg(QString::fromLatin1(cell.table)),
                               {Line(cell.line)});
    }
    static void Put(const CellChange& cell) {
        SetCell(QString::fromLatin1(cell.table), cell.line,
                QStringLiteral("Col_%1").arg(cell.column), cell.value);
        // A site's CCN reaches its visit lines on S-3 Part I too, as the S-1 Part I window
        // writes it there.
        const Currency line = Line(cell.line);
        if (qstrcmp(cell.table, "S1p1") == 0 && cell.column == 2 && line > Line("14") &&
            line < Line("15"))
            for (const S3p1SiteLine& visits : S3p1LinesOfSite(line))
                gDB->Execute("UPDATE S3p1 SET Col_0 = ? WHERE LineNum = ?",
                             {cell.value, visits.line});
    }
    // The findings of one run with the cells changed; the cells are put back afterwards.
    std::vector<ErrorRow> FindingsWith(const std::vector<CellChange>& cells, int* level = nullptr) {
        std::vector<CellChange> saved;
        for (const CellChange& cell : cells) {
            saved.push_back({cell.table, cell.line, cell.column, Value(cell)});
            Put(cell);
        }
        std::vector<ErrorRow> rows = Findings(level);
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            Put(*it);
        return rows;
    }
    static void SetPeriod(QDate start, QDate end) {
        gFYStart = ToDateValue(QDateTime(start, QTime(0, 0)));
        gFYEnd = ToDateValue(QDateTime(end, QTime(0, 0)));
    }
    static void SetReportCell(int report, const char* line, int column, const char* text) {
        SetCell(SiteReportCode(report), line, QStringLiteral("Col_%1").arg(column),
                QString::fromUtf8(text));
    }

    // n sites in Illinois on lines 14.01 and up, all four places made by the site operations,
    // every cell the rules ask for filled.
    void MakeSites(int n) {
        ASSERT_TRUE(SwitchConsolidatedReporting(true, {}));
        SetCell("S1p1", "13", "Col_1", "Yes");
        for (int site = 2; site <= n; ++site)
            ASSERT_TRUE(AddConsolidatedSite(S1Line(14, site - 1), {}));
        SetCell("S1p1", "13", "Col_2", "01/01/2016");
        SetCell("S1p1", "13", "Col_3", "02/01/2016");
        SetCell("S1p1", "13", "Col_4", QString::number(n));
        for (int site = 1; site <= n; ++site) {
            gDB->Execute("UPDATE S1p1 SET Col_1 = ?, Col_2 = ?, Col_3 = '99914', Col_4 = "
                         "'01/01/2016', Col_5 = '02/01/2016' WHERE LineNum = ?",
                         {QStringLiteral("Site %1").arg(site),
                          QStringLiteral("14-10%1").arg(site, 2, 10, QChar(u'0')),
                          S1Line(14, site)});
            const int report = site - 1;
            SetReportCell(report, "1", 1, "Site");
            SetReportCell(report, "1", 2, "07/01/2015");
            SetReportCell(report, "1", 3, "2");
            SetReportCell(report, "2", 1, "5 Elm Street");
            SetReportCell(report, "3", 1, "Peoria");
            SetReportCell(report, "3", 2, "IL");
            SetReportCell(report, "3", 3, "61602");
            SetReportCell(report, "3", 4, "Peoria");
            SetReportCell(report, "3", 5, "R");
            SetReportCell(report, "4", 1, "2");
            SetReportCell(report, "15", 1, "1");
            // The site's visit lines carry its CCN, as the S-1 Part I window writes it there.
            for (const S3p1SiteLine& visits : S3p1LinesOfSite(S1Line(14, site)))
                gDB->Execute(
                    "UPDATE S3p1 SET Col_0 = ? WHERE LineNum = ?",
                    {QStringLiteral("14-10%1").arg(site, 2, 10, QChar(u'0')), visits.line});
        }
    }
};
