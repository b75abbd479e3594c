// Times what report creation asks of the database layer: the four core tables, then
// twenty worksheet tables of a hundred lines each with their directory rows.

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "tests/support/bench_timing.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds two report files from scratch in a temporary folder and prints how long the core tables,
// the whole build and the sums took. MakeCoreTables has to run first, because it makes the
// Worksheets table and the index through which RecordTable finds a table's directory row, editing
// it if it is there and adding it if not. MakeWorksheet then adds one table per call with its own
// directory row. Run reads the clock between these steps and checks the row count and the total
// before it prints.
void RecordTable(Database& db, const QString& item, int level) {
    Recordset rs = db.OpenTable("Worksheets");
    rs.SetIndex("ndxWorksheets");
    rs.Seek("=", {item});
    if (rs.NoMatch())
        rs.AddNew();
    else
        rs.Edit();
    rs.SetField("Item", item);
    rs.SetField("Calc_Lvl", level);
    rs.SetField("MakeDate", FieldValue(DateValue{45000.5}));
    rs.SetField("ReCalc", true);
    rs.Update();
}

void MakeCoreTables(Database& db) {
    db.CreateTable(TableDef("Worksheets")
                       .text("Item", 16)
                       .allowZeroLength()
                       .integer("Calc_Lvl")
                       .date("MakeDate")
                       .date("CalcDate")
                       .boolean("ReCalc")
                       .text("ItemName", 100));
    // RecordTable picks this index by name, so it must exist before the first directory row is
    // written, which is that of Worksheets itself.
    db.CreateIndex("Worksheets", "ndxWorksheets", {"Item"}, true, true);
    RecordTable(db, "Worksheets", 999);
    db.CreateTable(TableDef("Log").text("LogType", 1).date("DateTime").memo("Message"));
    db.Execute("INSERT INTO Log (LogType, DateTime, Message) VALUES (?, ?, ?)",
               {"*", FieldValue(DateValue{45000.5}), "Log table built/initialized."});
    RecordTable(db, "Log", 999);
    // Master gets no directory row, so the core tables add three rows to Worksheets and not four.
    db.CreateTable(
        TableDef("Master").date("BuildDate").text("FormNum", 8).text("ProviderName", 36));
    db.Execute("INSERT INTO Master VALUES (?, ?, ?)", {FieldValue(DateValue{45000.5}), "224", "X"});
    db.CreateTable(
        TableDef("HeaderLines").integer("LineNum").text("LineText", 60).allowZeroLength());
    for (int i = 1; i <= 3; ++i)
        db.Execute("INSERT INTO HeaderLines (LineNum) VALUES (?)", {i});
    RecordTable(db, "HeaderLines", 999);
}

void MakeWorksheet(Database& db, int n) {
    const QString name = QStringLiteral("W%1").arg(n);
    TableDef def(name);
    def.currency("LineNum").text("CostCenter", 40).allowZeroLength();
    for (int c = 1; c <= 8; ++c)
        def.currency(QStringLiteral("Col_%1").arg(c));
    // One transaction spans the table, its hundred rows, the index and the directory row, so they
    // are committed together; an exception before Commit rolls all of them back.
    Transaction t(db);
    db.CreateTable(def);
    for (int line = 1; line <= 100; ++line)
        db.Execute(QStringLiteral("INSERT INTO %1 (LineNum, CostCenter, Col_1) VALUES (?, ?, ?)")
                       .arg(Database::QuoteIdentifier(name)),
                   {Currency::fromWhole(line), QStringLiteral("Line %1").arg(line),
                    Currency::fromTicks(line * 12345)});
    db.CreateIndex(name, "ndx" + name, {"LineNum"}, true);
    RecordTable(db, name, 100 + n);
    t.Commit();
}

// One report file made from scratch; the first run also pays for loading the libraries.
void Run(const QString& path, const char* label) {
    QElapsedTimer timer;
    timer.start();
    auto db = Database::Create(path);
    db->SetDiskSync(false);
    MakeCoreTables(*db);
    const qint64 core = timer.nsecsElapsed();
    for (int n = 1; n <= 20; ++n)
        MakeWorksheet(*db, n);
    db->SetDiskSync(true);
    // The timer has not been restarted since the start, so this figure includes the core tables.
    const qint64 all = timer.nsecsElapsed();
    timer.restart();
    Currency total;
    for (int n = 1; n <= 20; ++n)
        total += *db->QueryCurrency(QStringLiteral("SELECT SUM(Col_1) FROM W%1").arg(n));
    const qint64 sums = timer.nsecsElapsed();
    // Every table is there with its directory row (Worksheets, Log and HeaderLines, then 20
    // worksheets) and its rows: 100 lines each, 1.2345 times 1 to 100.
    const int listed =
        db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Worksheets")).toText().toInt();
    bench::Require(listed == 23 && db->TableExists(QStringLiteral("HeaderLines")),
                   QStringLiteral("%1: %2 tables listed").arg(QLatin1String(label)).arg(listed));
    bench::Require(
        total == Currency::fromTicks(20 * 12345 * 5050),
        QStringLiteral("%1: the sums came to %2").arg(QLatin1String(label), total.toString()));
    std::printf("%s\n", label);
    std::printf("  core tables:              %8.2f ms\n", core / 1e6);
    std::printf("  core + 20 x 100 + sync:   %8.2f ms\n", all / 1e6);
    std::printf("  20 sums (total %s): %8.2f ms\n", qPrintable(total.toString()), sums / 1e6);
}

} // namespace

int main() {
    // The folder is removed when main returns, after each Run has let go of its database.
    QTemporaryDir dir;
    Run(dir.filePath("first.crf"), "first run");
    Run(dir.filePath("second.crf"), "second run");
    return 0;
}
