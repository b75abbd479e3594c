#pragma once
// Damaged copies of a program-made report, one damage a row, each run through opening,
// Calculate, the edit checks, Print and the ECR build. The report has six consolidated
// sites, each with its own name, CCN, street and visits typed in, a few worksheet A amounts
// and ten A-1 rows that post to A. A row either expects the file refused with every byte
// kept, or opened with the damage mended and every typed value where it was. A damage made
// while the report is open, where opening's checks cannot reach it, is met by the commands:
// each stops with one message, the report's bytes kept and no file left behind.
//
// A source file adds its rows with
//     INSTANTIATE_TEST_SUITE_P(Name, DamagedReport, ::testing::ValuesIn(kRows), RowName);

#include "platform/db/database.h"
#include "store/printer_output.h"
#include "store/report_file.h"
#include "tests/filing/stopped_commands_fixture.h"
#include "worksheets/s1/w_s1_lines.h"
#include "worksheets/s1/w_s1_sites.h"

#include <functional>

class DamagedReport;

struct DamagedReportRow {
    const char* name; // the row's name in the test output
    // Done to the closed report file, as a stock SQLite tool, a user or a crash would.
    std::function<void(const QString& report)> damage = {};
    bool refused = false;
    // A part of the refusal's text; for an opened file a part of the one message saying what
    // was mended or which amounts are wider than their fields ("" for a file that opens
    // without one).
    QString says = {};
    // The entries (TypedEntries) the damage itself took away, taken out of the expected ones
    // or changed there (optional).
    std::function<void(QStringList& typed)> lost = {};
    // What the opened report must then do; without it every command works on it
    // (DamagedReport::RunCommands). A row that expects every command to stop gives
    // StopsEveryCommand; one that expects something else names its own steps.
    std::function<void(DamagedReport&)> then = {};
    // Done by a stock SQLite tool while the program has the report open, after opening and
    // before `then`.
    std::function<void(const QString& report)> whileOpen = {};
};

// A damage made by statements of a stock SQLite connection.
inline std::function<void(const QString&)> Sql(const char* statements) {
    return [statements](const QString& report) {
        StockExecute(report, QString::fromLatin1(statements));
    };
}

inline void PrintTo(const DamagedReportRow& row, std::ostream* out) {
    *out << row.name;
}

// The row's `then` of a damage every command must stop at.
inline std::function<void(DamagedReport&)> StopsEveryCommand(const QString& message,
                                                             Found found = Found::First);

inline std::string RowName(const ::testing::TestParamInfo<DamagedReportRow>& info) {
    return info.param.name;
}

class DamagedReport : public StoppedCommandsFixture,
                      public ::testing::WithParamInterface<DamagedReportRow> {
public:
    static constexpr int kSites = 6;
    static constexpr int kRowsA1 = 10;
    // For the rows' own steps.
    using EcrBuildFixture::Build;
    using EcrBuildFixture::DefaultEcr;
    using EcrBuildFixture::DefaultPi;
    using EcrBuildFixture::ExpectSharedStateRestored;
    using EcrBuildFixture::FolderFile;
    using EcrBuildFixture::handedOff_;
    using EcrBuildFixture::seal_;

    void SetUp() override {
        StoppedCommandsFixture::SetUp();
        report_ = gCRFPath;
        TypeEntries();
        typed_ = TypedEntries();
        ASSERT_EQ(typed_.size(), kSites + kRowsA1);
        ASSERT_EQ(CloseAndCompactReport().result, CloseResult::Compacted);
        previousPrinter_ = SetPrinterBackend({[] { return true; },
                                              [this](const PrintDocument& document) {
                                                  for (const PrintPage& page : document.pages)
                                                      printed_ << page.lines;
                                                  return QString();
                                              }});
    }
    void TearDown() override {
        SetPrinterBackend(previousPrinter_);
        StoppedCommandsFixture::TearDown();
    }

    // Each site as "name|CCN|street|visits" read through its line, its table and its visit
    // lines, in site order; then each A-1 row below the total with its amounts and postings.
    // Line numbers are left out: what belongs together must stay together, whatever the
    // numbering.
    static QStringList TypedEntries() {
        QStringList entries;
        Recordset sites = gDB->OpenSnapshot(
            QStringLiteral("SELECT LineNum, Col_1, Col_2 FROM S1p1 WHERE LineNum > ? AND "
                           "LineNum < ? ORDER BY LineNum"),
            {S1Line(14), S1Line(15)});
        for (; !sites.Eof(); sites.MoveNext()) {
            const int site = SiteNumberOfLine(sites.Field(0).toCurrency());
            const QString table = SiteReportCode(site - 1);
            const QString street =
                gDB->TableExists(table)
                    ? gDB->QueryValue(QStringLiteral("SELECT Col_1 FROM %1 WHERE LineNum = ?")
                                          .arg(Database::QuoteIdentifier(table)),
                                      {S1Line(2)})
                          .toText()
                    : QStringLiteral("<no table>");
            const QString visits =
                gDB->QueryValue(QStringLiteral("SELECT Col_2 FROM S3p1 WHERE LineNum = ?"),
                                {S1Line(1, site)})
                    .toText();
            entries << QStringList{sites.Field(1).toText(), sites.Field(2).toText(), street, visits}
                           .join(u'|');
        }
        Recordset a1 = gDB->OpenSnapshot(
            QStringLiteral("SELECT Explanation, Col_1, Col_2, Col_3, Col_4, Col_6, Col_7 FROM A1 "
                           "WHERE LineNum < ? ORDER BY LineNum"),
            {Currency::fromWhole(100)});
        for (; !a1.Eof(); a1.MoveNext()) {
            QStringList values;
            for (int i = 0; i < a1.FieldCount(); ++i)
                values << a1.Field(i).toText();
            entries << values.join(u'|');
        }
        return entries;
    }

    // The names on the site lines of S-1 Part I.
    static QStringList SiteNames() {
        QStringList names;
        Recordset rs = gDB->OpenSnapshot(
            QStringLiteral("SELECT Col_1 FROM S1p1 WHERE LineNum > ? AND LineNum < ?"),
            {S1Line(14), S1Line(15)});
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Field(0).toText();
        return names;
    }

    // Calculate, the edit checks, Print and the ECR build of the opened report: none fails,
    // every site reaches the print and the PI file.
    void RunCommands() {
        const QStringList sites = SiteNames();
        {
            SCOPED_TRACE("Calculate");
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(CalcAllWorksheets());
            EXPECT_EQ(Prompts(boxes), QStringList());
        }
        {
            SCOPED_TRACE("edit checks");
            RunEditChecks();
            // Findings about the entries are expected; none about the report itself.
            for (const QString& finding :
                 StockQuery(report_, QStringLiteral("SELECT Message FROM Error"))) {
                EXPECT_FALSE(finding.contains(QStringLiteral("no such")) ||
                             finding.contains(QStringLiteral("has no table")) ||
                             finding.contains(QStringLiteral("Item not found")))
                    << finding.toStdString();
            }
        }
        {
            SCOPED_TRACE("Print");
            ScriptedMessageBoxes boxes;
            mnuReportPrint_Click();
            EXPECT_EQ(Prompts(boxes), QStringList());
            const QString all = printed_.join(u'\n');
            for (const QString& site : sites)
                EXPECT_TRUE(all.contains(site)) << site.toStdString();
        }
        {
            SCOPED_TRACE("ECR build");
            ScriptedMessageBoxes boxes;
            Build({DefaultEcr()});
            EXPECT_TRUE(QFile::exists(DefaultEcr())) << Prompts(boxes).join(u'\n').toStdString();
            const QByteArray printImage = FileBytes(DefaultPi());
            for (const QString& site : sites)
                EXPECT_TRUE(printImage.contains(site.toLatin1())) << site.toStdString();
        }
    }

    // The records of the ECR file of the last build, one a line.
    QStringList EcrRecords() const {
        return QString::fromLatin1(FileBytes(DefaultEcr())).split(QStringLiteral("\r\n"));
    }

    static QString SiteName(int site) {
        return QStringLiteral("Site %1 Clinic").arg(site, 2, 10, QChar(u'0'));
    }

    static QStringList Prompts(const ScriptedMessageBoxes& boxes) {
        QStringList prompts;
        for (const MessageBoxRequest& box : boxes.shown())
            prompts << box.prompt;
        return prompts;
    }

    QString report_;
    QStringList typed_; // TypedEntries of the report before the damage
    QStringList printed_;

private:
    // Six sites made as the program makes them, each with its own entries; A amounts; A-1
    // rows that post to A, each under a code of its own so that Calculate keeps their order.
    static void TypeEntries() {
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                     {S1Line(13)});
        ASSERT_TRUE(SwitchConsolidatedReporting(true, {}));
        for (int site = 2; site <= kSites; ++site)
            ASSERT_TRUE(AddConsolidatedSite(S1Line(14, site - 1), {}));
        for (int site = 1; site <= kSites; ++site) {
            const Currency line = S1Line(14, site);
            gDB->Execute(
                QStringLiteral("UPDATE S1p1 SET Col_1 = ?, Col_2 = ? WHERE LineNum = ?"),
                {SiteName(site), QStringLiteral("14-18%1").arg(site, 2, 10, QChar(u'0')), line});
            CopySiteName(line, SiteName(site));
            CopySiteCCN(line, QStringLiteral("14-18%1").arg(site, 2, 10, QChar(u'0')));
            gDB->Execute(QStringLiteral("UPDATE %1 SET Col_1 = ? WHERE LineNum = ?")
                             .arg(SiteReportCode(site - 1)),
                         {QStringLiteral("%1 Main Street").arg(site * 100), S1Line(2)});
            gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_2 = ? WHERE LineNum = ?"),
                         {FieldValue(1000.0 + site), S1Line(1, site)});
        }
        StoreSiteCount();
        // Lines 9 and 10 of S-2 left empty, as line 8 asks: Calculate then asks nothing.
        gDB->Execute(QStringLiteral("UPDATE S2 SET Col_1 = NULL WHERE LineNum IN (?, ?)"),
                     {Currency::fromWhole(9), Currency::fromWhole(10)});
        gDB->Execute(QStringLiteral("UPDATE A SET Col_1 = 1250, Col_2 = 250 WHERE LineNum < ?"),
                     {Currency::fromWhole(13)});
        for (int row = 1; row <= kRowsA1; ++row)
            gDB->Execute(
                QStringLiteral("INSERT INTO A1 (LineNum, Explanation, Col_1, Col_2, Col_3, Col_4, "
                               "Col_5, Col_6, Col_7) VALUES (?, ?, 'A', 'Salaries', ?, ?, "
                               "'Other', ?, ?)"),
                {Currency::fromWhole(row), QStringLiteral("Reclass %1").arg(row),
                 Currency::fromWhole(1 + row % 5), FieldValue(100.0 * row),
                 Currency::fromWhole(6 + row % 5), FieldValue(100.0 * row)});
    }

    PrinterBackend previousPrinter_;
};

inline std::function<void(DamagedReport&)> StopsEveryCommand(const QString& message, Found found) {
    return
        [message, found](DamagedReport& report) { report.ExpectEveryCommandStops(message, found); };
}
