/*
 * Creates the report database file and builds the core tables in it, through the shared open
 * report gDB. The file has to be created first, since that step installs the database the builders
 * write to. The Worksheets directory comes next: its index lets the Log and HeaderLines builders
 * find or add their own row there as their last step. Master takes its single row from the global
 * identity values, which must be set before it is built.
 */
#include "store/core_tables.h"

#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui_services.h"
#include "shell/app_state.h"
#include "shell/globals.h"
#include "shell/worksheet_registry.h"

#include <QFile>

namespace {

// Day zero of the date count, written to the directory for a table that has not been printed,
// calculated or killed, so that those cells are not left null.
constexpr double kZeroDate = 0;

FieldValue Now() {
    return FieldValue::date(Clock::NowValue());
}

} // namespace

bool CreateReportDatabase() {
    return CreateReportDatabase(gCRFPath);
}

bool CreateReportDatabase(const QString& path) {
    // No report file may stay open while its file is replaced.
    TakeOpenReportDatabase().reset();
    QFile::remove(path);
    DoEvents();
    try {
        std::unique_ptr<Database> created = Database::Create(path);
        // The new file is closed and opened again by its path, and only the reopened database
        // becomes the current report. A DbError in these steps reaches the catch below with the
        // earlier report already closed.
        created->Close();
        SetOpenReportDatabase(Database::Open(path));
        return true;
    } catch (const DbError& error) {
        MsgBox(error.description(), vb::OKOnly | vb::Critical, QStringLiteral("System Error"));
        Beep();
        return false;
    }
}

TableDef TableDefWorksheets() {
    return TableDef(QStringLiteral("Worksheets"))
        .text(QStringLiteral("Item"), 16)
        .allowZeroLength()
        .integer(QStringLiteral("Calc_Lvl"))
        .date(QStringLiteral("MakeDate"))
        .date(QStringLiteral("ChngDate"))
        .date(QStringLiteral("SaveDate"))
        .date(QStringLiteral("CalcDate"))
        .integer(QStringLiteral("CalcErrs"))
        .date(QStringLiteral("KillDate"))
        .date(QStringLiteral("PrntDate"))
        .boolean(QStringLiteral("ReCalc"))
        .text(QStringLiteral("ItemName"), 100);
}

// The directory writes the row for itself by hand, because RecordWorksheetAction looks rows up
// through ndxWorksheets, which is made only at the end here. Unlike the rows made there, this one
// has all its dates set to now, ReCalc false and no ItemName.
void BuildWorksheetsTable() {
    gDB->CreateTable(TableDefWorksheets());
    Recordset rs = gDB->OpenTable(QStringLiteral("Worksheets"));
    rs.AddNew();
    rs.SetField(QStringLiteral("Item"), QStringLiteral("Worksheets"));
    for (const char* column :
         {"MakeDate", "ChngDate", "SaveDate", "CalcDate", "KillDate", "PrntDate"})
        rs.SetField(QString::fromLatin1(column), Now());
    rs.SetField(QStringLiteral("ReCalc"), false);
    rs.SetField(QStringLiteral("Calc_Lvl"), FieldValue::integer(kSystemTableLevel));
    rs.SetField(QStringLiteral("CalcErrs"), FieldValue::integer(0));
    rs.Update();
    // Unique and without nulls, so that a table has at most one row and a Seek by Item has one
    // possible match.
    gDB->CreateIndex(QStringLiteral("Worksheets"), QStringLiteral("ndxWorksheets"),
                     {QStringLiteral("Item")}, /*unique=*/true, /*disallowNull=*/true);
}

void BuildLogTable() {
    gDB->CreateTable(TableDef(QStringLiteral("Log"))
                         .text(QStringLiteral("LogType"), 1)
                         .date(QStringLiteral("DateTime"))
                         .text(QStringLiteral("Severity"), 7)
                         .text(QStringLiteral("Module"), 32)
                         .text(QStringLiteral("Procedure"), 32)
                         .text(QStringLiteral("Worksheet"), 16)
                         .memo(QStringLiteral("Message")));
    // DateTime and Procedure stand in double quotes so that SQL reads them as column names.
    gDB->Execute(QStringLiteral("INSERT INTO Log (LogType, \"DateTime\", Severity, Module, "
                                "\"Procedure\", Worksheet, Message) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {QStringLiteral("*"), Now(), QStringLiteral("F.Y.I."), QStringLiteral("Build_Log"),
                  QStringLiteral("Build_Log"), QStringLiteral("Log"),
                  QStringLiteral("Log table built/initialized.")});
    RecordWorksheetAction(QStringLiteral("Log"), QStringLiteral("Make"), kSystemTableLevel);
}

TableDef TableDefMaster() {
    return TableDef(QStringLiteral("Master"))
        .date(QStringLiteral("BuildDate"))
        .text(QStringLiteral("FormNum"), kFormNumSize)
        .text(QStringLiteral("ProviderNumber"), kProviderNumberSize)
        .date(QStringLiteral("FYStart"))
        .date(QStringLiteral("FYEnd"))
        .text(QStringLiteral("ProviderName"), kProviderNameSize)
        .text(QStringLiteral("ESFirstName"), 255)
        .text(QStringLiteral("ESLastName"), 255)
        .text(QStringLiteral("ESTitle"), 255)
        .date(QStringLiteral("ESDate"));
}

// Six columns get a value; the four signature columns (ESFirstName to ESDate) stay unset.
// CheckIdentityFitsMaster tells beforehand whether the name and number fit their columns.
void BuildMasterTable() {
    gDB->CreateTable(TableDefMaster());
    Recordset rs = gDB->OpenTable(QStringLiteral("Master"));
    rs.AddNew();
    rs.SetField(QStringLiteral("BuildDate"), Now());
    rs.SetField(QStringLiteral("FormNum"), gFormNum);
    rs.SetField(QStringLiteral("ProviderNumber"), gProviderNumber);
    rs.SetField(QStringLiteral("FYStart"), FieldValue::date(gFYStart));
    rs.SetField(QStringLiteral("FYEnd"), FieldValue::date(gFYEnd));
    rs.SetField(QStringLiteral("ProviderName"), gProviderName);
    rs.Update();
}

TableDef TableDefHeaderLines() {
    return TableDef(QStringLiteral("HeaderLines"))
        .integer(QStringLiteral("LineNum"))
        .text(QStringLiteral("LineText"), 60)
        .allowZeroLength();
}

void BuildHeaderLinesTable() {
    gDB->CreateTable(TableDefHeaderLines());
    for (int16_t line = 1; line <= 3; ++line)
        gDB->Execute(QStringLiteral("INSERT INTO HeaderLines (LineNum) VALUES (?)"),
                     {FieldValue::integer(line)});
    RecordWorksheetAction(QStringLiteral("HeaderLines"), QStringLiteral("Make"), kSystemTableLevel);
}

// A second call for the same item edits its row instead of adding another, which the unique index
// would refuse. The action is ignored: each call records a making of the table, clears its error
// count and marks it for recalculation.
void RecordWorksheetAction(const QString& item, const QString& /*action: only "Make"*/, int level) {
    Recordset rs = gDB->OpenTable(QStringLiteral("Worksheets"));
    rs.SetIndex(QStringLiteral("ndxWorksheets"));
    rs.Seek(QStringLiteral("="), {item});
    if (rs.NoMatch())
        rs.AddNew();
    else
        rs.Edit();
    rs.SetField(QStringLiteral("Item"), item);
    // At or above the limit no title is looked up: a new row has no ItemName then, and an existing
    // row keeps the one it had.
    if (level < kWorksheetLevelLimit)
        rs.SetField(QStringLiteral("ItemName"), GetWorksheetTitle(item));
    rs.SetField(QStringLiteral("Calc_Lvl"), FieldValue::integer(static_cast<int16_t>(level)));
    for (const char* column : {"MakeDate", "ChngDate", "SaveDate"})
        rs.SetField(QString::fromLatin1(column), Now());
    rs.SetField(QStringLiteral("CalcErrs"), FieldValue::integer(0));
    // Reset on an existing row too, unlike CalcDate and KillDate below, which are filled only
    // where they are null.
    rs.SetField(QStringLiteral("PrntDate"), FieldValue::date(kZeroDate));
    rs.SetField(QStringLiteral("ReCalc"), true);
    // A new row has neither date; a rebuilt table keeps the dates it had.
    for (const char* column : {"CalcDate", "KillDate"}) {
        const QString name = QString::fromLatin1(column);
        if (rs.Field(name).isNull())
            rs.SetField(name, FieldValue::date(kZeroDate));
    }
    rs.Update();
}

// The limits are inclusive: a name of 36 characters passes, one of 37 gives the message. The name
// is tested first, so when both are too long only the name is reported.
QString CheckIdentityFitsMaster(const QString& providerName, const QString& providerNumber) {
    if (providerName.size() > kProviderNameSize)
        return QStringLiteral("The facility name may hold at most %1 characters; it has %2.")
            .arg(kProviderNameSize)
            .arg(providerName.size());
    if (providerNumber.size() > kProviderNumberSize)
        return QStringLiteral("The provider number may hold at most %1 characters; it has %2.")
            .arg(kProviderNumberSize)
            .arg(providerNumber.size());
    return QString();
}
