#pragma once
// The benchmarks' report: a report a user can make, each line made by the routine its window's
// Add runs, where its form lets the windows add lines. 20 consolidated sites with their S-1
// Part II reports, every sub-line worksheet A's form allows, A-1's 99 entry lines, and the
// lines A-2, A-2-1, E, E-1, F-1 and S-1's grants take when their Add is pressed until it is
// refused; every worksheet table filled, and a few hundred edit-check findings. The postings of
// and A-2-1 Part I name lines of A a user can name. Other sizes may be asked for, so
// that a benchmark can show how a cost grows.

#include "platform/clock.h"
#include "platform/engine_error.h"
#include "shell/form_lines.h"
#include "tests/editchecks/fixture_tables.h"
#include "worksheets/a/w_a.h"
#include "worksheets/a/w_a2.h"
#include "worksheets/a/w_a_family_entries.h"
#include "worksheets/a/w_a_line_changes.h"
#include "worksheets/a/w_a_lines.h"
#include "worksheets/bef/w_ef_line_changes.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/worksheet_modules.h"

#include <QDate>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

namespace bench {

constexpr int kSites = 20;
// A size no form allows: as many lines as the form lets the windows add.
constexpr int kAsManyAsTheFormAllows = std::numeric_limits<int>::max();

struct ReportSize {
    int sites = kSites;                  // consolidated sites, up to kMaxSites
    int linesA = kAsManyAsTheFormAllows; // worksheet A's lines, its new table's at least
    int rowsA1 = kAsManyAsTheFormAllows; // A-1's entry lines 1, 2, 3, ... up to 99

    // The largest report the forms allow.
    static ReportSize Largest() {
        return {kMaxSites, kAsManyAsTheFormAllows, kAsManyAsTheFormAllows};
    }
};

inline QString SubLine(int whole, int sub) {
    return QStringLiteral("%1.%2").arg(whole).arg(sub, 2, 10, QChar(u'0'));
}

inline void InsertNumberedLines(const QString& table, const QString& textColumn,
                                const QStringList& lines) {
    for (const QString& line : lines)
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum, %2) VALUES (?, ?)")
                         .arg(Database::QuoteIdentifier(table), textColumn),
                     {*Currency::parse(line), QStringLiteral("Line ") + line});
}

inline QStringList WholeLines(int first, int last) {
    QStringList lines;
    for (int line = first; line <= last; ++line)
        lines << QString::number(line);
    return lines;
}

// A window's Add: the line added after the given one, or nothing where Add is refused (a
// routine that refuses by throwing EngineError counts as refusing).
using AddLine = std::function<std::optional<Currency>(const Currency& after)>;

// Presses Add again and again, each time on the line added before, until it is refused or
// `most` lines are added; returns how many were.
inline int AddUntilRefused(Currency after, const AddLine& add, int most = kAsManyAsTheFormAllows) {
    int added = 0;
    while (added < most) {
        std::optional<Currency> line;
        try {
            line = add(after);
        } catch (const EngineError&) {
        }
        if (!line)
            break;
        after = *line;
        ++added;
    }
    return added;
}

inline FormLines FormOf(const char* item) {
    const std::optional<FormLines> form = FormLinesOf(QString::fromLatin1(item));
    if (!form)
        std::abort(); // the worksheet modules are not installed
    return *form;
}

// S-1 Part I answered for consolidated sites, each added as its window adds it (with its S-1
// Part II report and S-3 Part I visit lines), named and filled in as a user would.
inline void MakeSiteTables(int sites = kSites) {
    const auto noWindows = [] { return true; };
    if (sites > 0) {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                     {kSiteLineRun.low - kWholeLineStep});
        SwitchConsolidatedReporting(true, noWindows);
        AddUntilRefused(
            kSiteLineRun.low + kSiteLineRun.step,
            [&](const Currency& after) { return AddConsolidatedSite(after, noWindows); },
            sites - 1);
    }
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Site', Col_2 = '14-1850', "
                                "Col_3 = '12345', Col_4 = '01/01/2020' WHERE LineNum > ? AND "
                                "LineNum < ?"),
                 {kSiteLineRun.low, kSiteLineRun.high});
    for (int site = 0; site < CountSiteLines(); ++site) {
        // Line 1's column 2 is the date certified, line 2's the P.O. box.
        gDB->Execute(QStringLiteral("UPDATE %1 SET Col_2 = CASE LineNum WHEN ? THEN '01/01/2020' "
                                    "ELSE '1000' END WHERE LineNum < ?")
                         .arg(SiteReportCode(site)),
                     {Currency::fromWhole(1), Currency::fromWhole(3)});
    }
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_0 = '14-1850'"));
}

// Worksheet A's sub-lines, added where its form lets its window add them (its specify groups)
// until A has linesA lines or the form no room, each named; A-1's entry lines 1 to rowsA1, as
// many as its form allows.
inline void FillWorksheetA(int linesA = kAsManyAsTheFormAllows,
                           int rowsA1 = kAsManyAsTheFormAllows) {
    int lines = gDB->QueryValue(QStringLiteral("SELECT COUNT(*) FROM A")).toText().toInt();
    for (const FormLineRun& run : FormOf("A").addedByWindows) {
        const Currency group = run.range.low - run.range.step;
        lines += AddUntilRefused(
            group,
            [](const Currency& after) {
                const std::optional<Currency> added = InsertSubLineA(after);
                if (added)
                    RenameCostCenterA(*added, QStringLiteral("Line ") + added->toString());
                return added;
            },
            std::max(0, linesA - lines));
    }
    const int lastEntryLine = static_cast<int>((kTotalLineA1 - kWholeLineStep).wholePart());
    InsertNumberedLines(
        QStringLiteral("A1"), QStringLiteral("Explanation"),
        WholeLines(static_cast<int>(kFirstLineA1.wholePart()), std::min(rowsA1, lastEntryLine)));
    gDB->Execute(QStringLiteral("UPDATE A1 SET Col_1 = 'A', Col_3 = ?, Col_6 = ?"),
                 {Currency::fromWhole(23), Currency::fromWhole(25)});
}

// The lines the windows of A-2, A-2-1, E, E-1, F-1 and S-1's grants add, each pressed until
// it is refused: every block as full as its form allows.
inline void FillAddedLines() {
    AddUntilRefused(kFirstFreeLineA2, [](const Currency& after) -> std::optional<Currency> {
        if (!CanAddLineA2())
            return std::nullopt;
        return AddLineA2(after);
    });
    AddUntilRefused(kFirstRowA21p1 - kWholeLineStep,
                    [](const Currency& after) -> std::optional<Currency> {
                        if (HasLastRowA21p1())
                            return std::nullopt;
                        return AddRowA21p1(after);
                    });
    AddUntilRefused(kFirstRowA21p2 - kWholeLineStep,
                    [](const Currency& after) -> std::optional<Currency> {
                        if (HasLastRowA21p2())
                            return std::nullopt;
                        return AddRowA21p2(after);
                    });
    // E's and E-1's blocks fill after their first line; F-1's blocks by Add on their first
    // line, the later lines moving up (its line 29 offers no Add).
    for (const FormLineRun& run : FormOf("E").addedByWindows)
        AddUntilRefused(run.range.low, [](const Currency& after) { return InsertLineE(after); });
    for (const FormLineRun& run : FormOf("E1").addedByWindows)
        AddUntilRefused(run.range.low, [](const Currency& after) { return InsertLineE1(after); });
    for (const FormLineRun& run : FormOf("F1").addedByWindows)
        if (run.range.step == kWholeLineStep)
            AddUntilRefused(run.range.low, [first = run.range.low](const Currency&) {
                return InsertLineF1(first);
            });
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                 {kGrantLineRun.low - kWholeLineStep});
    AddUntilRefused(kGrantLineRun.low, [](const Currency& after) { return AddGrantLine(after); });
}

// Every numeric column of every listed table gets an amount.
inline void FillNumericColumns() {
    for (const QString& table : gDB->TableNames()) {
        if (table == u"Worksheets" || table == u"Master" || table == u"Log" ||
            table == u"HeaderLines")
            continue;
        for (const FieldDef& field : gDB->Fields(table)) {
            if (field.name == u"LineNum" || field.name == u"Col_0" ||
                (field.type != DaoType::Double && field.type != DaoType::Long &&
                 field.type != DaoType::Currency))
                continue;
            gDB->Execute(
                QStringLiteral("UPDATE %1 SET %2 = ?")
                    .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(field.name)),
                {gDB->ColumnValue(table, field.name, 1250.0)});
        }
    }
}

// The line references of the rows that post to A (A-1's increase and decrease lines, A-2's
// and A-2-1 Part I's line of A) name A's lines below 100 in turn, each row other lines.
inline void AimPostingsAtLinesOfA() {
    QList<FieldValue> linesOfA;
    Recordset a = gDB->OpenSnapshot(
        QStringLiteral("SELECT LineNum FROM A WHERE LineNum < ? ORDER BY LineNum"), {kTotalLineA});
    for (; !a.Eof(); a.MoveNext())
        if (!IsTotalLineA(a.Field(0).toCurrency()))
            linesOfA << a.Field(0);
    qsizetype next = 0;
    const auto nextLine = [&] { return linesOfA.at(next++ % linesOfA.size()); };
    const struct {
        QString table;
        QStringList columns;
        Currency below;
    } postings[] = {
        {QStringLiteral("A1"), {QStringLiteral("Col_3"), QStringLiteral("Col_6")}, kTotalLineA1},
        {QStringLiteral("A2"), {QStringLiteral("Col_4")}, kTotalLineA2},
        {QStringLiteral("A21p1"), {QStringLiteral("Col_1")}, kTotalLineA21p1}};
    for (const auto& posting : postings) {
        Recordset rows =
            gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 WHERE LineNum < ?")
                                  .arg(Database::QuoteIdentifier(posting.table)),
                              {posting.below});
        for (; !rows.Eof(); rows.MoveNext()) {
            // A-2's window keeps the fixed references of its default lines.
            if (posting.table == u"A2" && IsFixedReferenceLineA2(rows.Field(0).toCurrency()))
                continue;
            for (const QString& column : posting.columns)
                gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE LineNum = ?")
                                 .arg(Database::QuoteIdentifier(posting.table),
                                      Database::QuoteIdentifier(column)),
                             {nextLine(), rows.Field(0)});
        }
    }
}

// About a hundred findings: negative visits on every site line, negative salaries, amounts
// too wide for the ECR and placeholder lines with amounts.
inline void PlantFindings() {
    gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_2 = -3 WHERE LineNum > ? AND LineNum < ?"),
                 {Currency::fromWhole(5), Currency::fromWhole(6)});
    gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = -10 WHERE LineNum < ?"),
                 {Currency::fromWhole(13)});
    gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_7 = 123456789012"));
    gDB->Execute(QStringLiteral("UPDATE Sp1 SET Col_1 = 'L' WHERE LineNum = ?"),
                 {Currency::fromWhole(4)});
}

// A new report file for 2023 with Master and every worksheet table from its maker, open as gDB
// with the waits for the disk off until the caller has filled it. The worksheet modules are
// installed (again), for their forms.
inline void CreateFixtureReport(const QString& path) {
    InstallWorksheetModules();
    gCRFPath = path;
    gFormNum = QStringLiteral("224");
    gFYStart = ToDateValue(QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
    gFYEnd = ToDateValue(QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    gProviderName = QStringLiteral("Prairie Health Center");
    gProviderNumber = QStringLiteral("14-1850");
    if (!CreateReportDatabase())
        std::exit(1);
    gDB->SetDiskSync(false);
    // The tables New makes, so that the program opens the file.
    BuildWorksheetsTable();
    BuildLogTable();
    BuildMasterTable();
    BuildHeaderLinesTable();
    MakeFixtureWorksheets();
}

inline void BuildReport(const QString& path, const ReportSize& size = {}) {
    CreateFixtureReport(path);
    MakeSiteTables(size.sites);
    FillWorksheetA(size.linesA, size.rowsA1);
    FillAddedLines();
    FillNumericColumns();
    AimPostingsAtLinesOfA();
    PlantFindings();
    gDB->SetDiskSync(true);
}

// The findings of edit-check steps that could not be completed (a rule group's failure):
// a run timed must have none.
inline int FailedStepFindings() {
    return gDB
        ->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Error WHERE Message LIKE "
                                    "'Edit check step % could not be completed:%'"))
        .toText()
        .toInt();
}

} // namespace bench
