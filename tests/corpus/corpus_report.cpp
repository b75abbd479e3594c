#include "tests/corpus/corpus_report.h"

#include "editchecks/edit_check_run.h"
#include "filing/ecr_records.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/msgbox.h"
#include "platform/text_file.h"
#include "shell/app_state.h"
#if __has_include("shell/form_fields.h")
#include "shell/form_fields.h"
#endif
#include "shell/globals.h"
#include "store/calc_driver.h"
#include "store/ecr_field_format.h"
#include "store/new_report.h"
#include "store/print_file.h"
#include "store/print_layout.h"
#include "store/report_file.h"
#include "store/whole_report_print.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/store/print_test_support.h"
#if __has_include("worksheets/a/w_a_family_lines.h")
#include "worksheets/a/w_a_family_lines.h"
#else
// Earlier programs, whose recordings this tree's results are compared with, number A-2-1 Part
// II's rows in its window alone.
#include "shell/line_bands.h"
inline constexpr Currency kFirstRowA21p2 = Currency::fromWhole(6);
inline constexpr Currency kEndOfRowsA21p2 = Currency::fromWhole(11);
#endif
#include "worksheets/a/w_a_line_changes.h"
#include "worksheets/s1/w_s1_sites.h"
#include "worksheets/worksheet_modules.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// The generator's draws, the same on every machine (the engine's bits, not a library's
// distributions).
class Draws {
public:
    explicit Draws(quint64 seed) : engine_(seed) {}
    quint64 Below(quint64 n) { return n ? engine_() % n : 0; }
    bool Chance(int percent) { return Below(100) < static_cast<quint64>(percent); }
    template <typename T, size_t N> const T& Pick(const std::array<T, N>& items) {
        return items[Below(N)];
    }

private:
    std::mt19937_64 engine_;
};

// Tables the program keeps for itself; their rows are captured, never filled.
bool IsSystemTable(const QString& table) {
    return table == u"Master" || table == u"Worksheets" || table == u"Log" ||
           table == u"HeaderLines" || table == u"Error";
}

// Amounts whose shortest text has sixteen digits ending in 5, or whose half cent rounds
// either way, as they reach a report typed or carried from a spreadsheet.
constexpr std::array<double, 10> kTrapAmounts = {2.675,
                                                 1.005,
                                                 0.015,
                                                 1234.565,
                                                 99999.995,
                                                 0.1234567890123455,
                                                 7544387.624063165,
                                                 315637.09,
                                                 -360242.91,
                                                 12345678901234.56};

// One amount as a user enters it: Null is left to the caller.
double Amount(Draws& draws, double& previous) {
    double value = 0;
    switch (draws.Below(13)) {
    case 0:
        value = 0;
        break;
    case 1:
    case 2:
    case 3: // whole cents up to a million
        value = static_cast<double>(draws.Below(100000000)) / 100.0;
        break;
    case 4: // whole amounts: visits, hours, counts
        value = static_cast<double>(draws.Below(5000));
        break;
    case 5: // FTEs and rates
        value = static_cast<double>(draws.Below(1000)) / 100.0;
        break;
    case 6: // half cents
        value = static_cast<double>(draws.Below(1000000) * 10 + 5) / 1000.0;
        break;
    case 7:
        value = draws.Pick(kTrapAmounts);
        break;
    case 8: {                            // 1e9 to 1e13, in whole cents
        quint64 scale = 100000000000ULL; // 1e9 in cents
        for (quint64 steps = draws.Below(5); steps > 0; --steps)
            scale *= 10;
        value = static_cast<double>(scale / 10 * 9 + draws.Below(scale)) / 100.0;
        break;
    }
    case 9: // the pair of the amount before, so that a sum cancels
        value = -previous;
        break;
    case 10: // cents, which a sum of large amounts loses or keeps by its order
        value = static_cast<double>(draws.Below(9) + 1) / 100.0;
        break;
    default: // whole cents of a small clinic
        value = static_cast<double>(draws.Below(10000000)) / 100.0;
        break;
    }
    if (draws.Chance(20))
        value = -value;
    previous = value;
    return value;
}

// An amount of a row that posts to worksheet A: large amounts and cents mixed on purpose,
// so that a sum of postings rounded at each step depends on the order they are added in.
double PostedAmount(Draws& draws, double& previous) {
    const quint64 kind = draws.Below(10);
    if (kind >= 6)
        return Amount(draws, previous);
    double value = kind < 3 ? static_cast<double>(1000000000000ULL * 100 / 10 * 9 +
                                                  draws.Below(9000000000000ULL * 100)) /
                                  100.0                                        // 0.9e12 to 9.9e12
                            : static_cast<double>(draws.Below(9) + 1) / 100.0; // cents
    if (draws.Chance(30))
        value = -value;
    previous = value;
    return value;
}

constexpr std::array<const char*, 24> kTexts = {"",
                                                "1250",
                                                "-3",
                                                "12.5",
                                                "2.675",
                                                "1,250.00",
                                                "Yes",
                                                "No",
                                                "Y",
                                                "n",
                                                "07/01/2015",
                                                "13/45/2020",
                                                "14-1850",
                                                "141850",
                                                "99914",
                                                "IL",
                                                "Clínica São José — Ñandú",
                                                "Médico Général",
                                                "O'Brien \"North\" Clinic",
                                                "Line one\r\nline two",
                                                "Line\nbreak",
                                                "  padded  ",
                                                "1e3",
                                                "x"};

// A text as users type or paste it, at most size characters (no limit when size is 0).
QString Text(Draws& draws, int size) {
    QString text;
    if (draws.Chance(12)) { // the column's full length
        const QString pattern = QStringLiteral("Çà'\"é Ö1 ");
        const int length = size > 0 ? size : 300;
        while (text.size() < length)
            text += pattern;
        text.truncate(length);
        return text;
    }
    text = QString::fromUtf8(draws.Pick(kTexts));
    return size > 0 ? text.left(size) : text;
}

void Set(const QString& table, const QString& column, qint64 rowid, const FieldValue& value) {
    gDB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                     .arg(Database::QuoteIdentifier(table), Database::QuoteIdentifier(column)),
                 {gDB->ColumnValue(table, column, value), QString::number(rowid)});
}

QList<Currency> LinesOf(const QString& table) {
    QList<Currency> lines;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT LineNum FROM %1 ORDER BY LineNum")
                                         .arg(Database::QuoteIdentifier(table)));
    for (; !rs.Eof(); rs.MoveNext())
        lines << rs.Field(0).toCurrency();
    return lines;
}

bool HasColumn(const QList<FieldDef>& fields, const char* name) {
    for (const FieldDef& field : fields)
        if (field.name == QLatin1String(name))
            return true;
    return false;
}

// A line reference of or A-2-1 Part I: mostly a line of A (sub-lines and totals
// among them), often one of the few lines a report posts to again and again (so that the
// order in which postings add up shows in the sums), sometimes a line A lacks or nothing.
FieldValue LineReference(Draws& draws, const QList<Currency>& linesOfA,
                         const QList<Currency>& busyLines) {
    if (draws.Chance(12))
        return FieldValue::null();
    if (draws.Chance(15)) {
        constexpr std::array<const char*, 6> missing = {"7.55", "150", "99.99", "0", "12.5", "-3"};
        return FieldValue(*Currency::parse(QString::fromLatin1(draws.Pick(missing))));
    }
    const QList<Currency>& lines = draws.Chance(50) ? busyLines : linesOfA;
    return FieldValue(lines.at(static_cast<qsizetype>(draws.Below(lines.size()))));
}

// Worksheet A's sub-lines, added as the edit window adds them.
void AddSubLinesOfA(Draws& draws) {
    const int wanted = static_cast<int>(draws.Below(8));
    for (int added = 0; added < wanted; ++added) {
        QList<Currency> candidates;
        for (const Currency& line : LinesOf(QStringLiteral("A")))
            if (CanInsertAfterLineA(line))
                candidates << line;
        if (candidates.isEmpty())
            return;
        const std::optional<Currency> line =
            InsertSubLineA(candidates.at(static_cast<qsizetype>(draws.Below(candidates.size()))));
        if (line && draws.Chance(80))
            gDB->Execute(QStringLiteral("UPDATE A SET CostCenter = ? WHERE LineNum = ?"),
                         {Text(draws, 0).left(36), *line});
    }
}

// Consolidated sites, added as S-1 Part I's window adds them.
void AddSites(Draws& draws) {
    const int sites = draws.Chance(30) ? 0 : static_cast<int>(draws.Below(31));
    if (sites == 0)
        return;
    const auto noWindows = [] { return true; };
    // Line 13 answered Yes, as the window stores it before the sites are made.
    gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                 {Currency::fromWhole(13)});
    SwitchConsolidatedReporting(true, noWindows);
    Currency last = *Currency::parse(u"14.01");
    for (int site = 2; site <= sites; ++site)
        if (const std::optional<Currency> added = AddConsolidatedSite(last, noWindows))
            last = *added;
}

// Rows of the tables whose rows users add (A-1, A-2-1 Part I: New gives them their total
// line alone), numbered 1, 2, 3, ... below the total line as the windows number them
// (opening mends a file whose numbers have gaps); A-2-1 Part II's 6 to 10, then 10.01 up, as
// its window numbers them. B Part II's window adds no line: the rows made for it are filled
// as before, so that the draws of the other tables stay as they were, and taken out again once
// every table is filled (RemoveRowsNoWindowMakes).
Currency RowLine(const QString& table, int row) {
    if (table != u"A21p2")
        return Currency::fromWhole(row);
    const Currency lastWholeRow = kEndOfRowsA21p2 - kWholeLineStep;
    const int wholeRows = static_cast<int>((kEndOfRowsA21p2 - kFirstRowA21p2).wholePart());
    if (row <= wholeRows)
        return kFirstRowA21p2 + Currency::fromWhole(row - 1);
    return lastWholeRow + Currency::fromTicks((row - wholeRows) * kSubLineStep.ticks());
}

void AddRows(Draws& draws, const QString& table) {
    const QList<Currency> existing = LinesOf(table);
    const int below = existing.isEmpty() ? 100 : static_cast<int>(existing.first().toDouble());
    const int rows = static_cast<int>(draws.Below(std::min(below, 26)));
    for (int row = 1; row <= rows; ++row)
        gDB->Execute(QStringLiteral("INSERT INTO %1 (LineNum) VALUES (?)")
                         .arg(Database::QuoteIdentifier(table)),
                     {RowLine(table, row)});
}

void RemoveRowsNoWindowMakes() {
    gDB->Execute(QStringLiteral("DELETE FROM Bp2 WHERE LineNum <> ?"), {Currency::fromWhole(14)});
}

// The cells of S-1 Part I that decide the consolidated sites (line 13's answer and count,
// and line 14, the heading of the site lines) stay as the site operations left them.
bool IsSiteStructure(const QString& table, const Currency& line) {
    return table == u"S1p1" && (line == Currency::fromWhole(13) || line == Currency::fromWhole(14));
}

#if __has_include("shell/form_fields.h")
// The field a cell is filed in, as its entry reads it.
QString FieldOfCell(const QString& table, const Currency& line, const QString& column) {
    return FormFieldOf(table, line, column);
}
// The answers a cell's entry takes, as it stores them.
QStringList AnswersOfCell(const QString& table, const Currency& line, const QString& column) {
    return FormAnswersOf(table, line, column);
}
#else
// Earlier programs, whose recordings this tree's results are compared with, state no fields
// beside the forms: S-1 states its own, S-2's date cells are those its entry checks, and
// E-1's lump sums and settlements file their dates.
QString FieldOfCell(const QString& table, const Currency& line, const QString& column) {
    if (table == u"E1") {
        const bool dated =
            (line >= Currency::fromWhole(3) && line < Currency::fromDouble(3.99)) ||
            (line >= Currency::fromDouble(5.01) && line < Currency::fromDouble(5.99));
        return dated && column == u"Date" ? QStringLiteral("D10") : QString();
    }
    if (!column.startsWith(u"Col_"))
        return QString();
    const Currency number = Currency::fromWhole(column.mid(4).toInt());
    FieldValue none;
    if (table == u"S1p1")
        return GetS1p1FieldFormat(none, line, number);
    if (table.startsWith(u"S1p2r"))
        return GetS1p2FieldFormat(none, line, number);
    if (table == u"Sp1" && line == Currency::fromWhole(3) && column == u"Col_1")
        return QStringLiteral("I16");
    const bool s2Date = table == u"S2" && line.fractionTicks() == 0 &&
                        ((column == u"Col_2" &&
                          (line == Currency::fromWhole(1) || line == Currency::fromWhole(2) ||
                           line == Currency::fromWhole(11) || line == Currency::fromWhole(12))) ||
                         (column == u"Col_3" && line == Currency::fromWhole(4)));
    return s2Date ? QStringLiteral("D10") : QString();
}

// S-2's questions, answered in column 1 and line 4's column 4, line 2's termination (V/I) and
// line 4's kind of report (A/C/R), as the entry stores them.
QStringList AnswersOfCell(const QString& table, const Currency& line, const QString& column) {
    if (table != u"S2" || line.fractionTicks() != 0)
        return QStringList();
    if (column == u"Col_3" && line == Currency::fromWhole(2))
        return {QStringLiteral("Voluntary"), QStringLiteral("Involuntary")};
    if (column == u"Col_2" && line == Currency::fromWhole(4))
        return {QStringLiteral("Audited"), QStringLiteral("Compiled"), QStringLiteral("Reviewed")};
    const bool question =
        (column == u"Col_1" && line >= Currency::fromWhole(1) && line <= Currency::fromWhole(16)) ||
        (column == u"Col_4" && line == Currency::fromWhole(4));
    return question ? QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Y"),
                                  QStringLiteral("N")}
                    : QStringList();
}
#endif

// Whether a text cell keeps a number the filed report carries in a number field: the amounts
// of S-1 and the resubmission count of S Part I.
bool KeepsANumber(const QString& table, const Currency& line, const QString& column) {
    const QString code = FieldOfCell(table, line, column);
    return code.startsWith(u'I') || code.startsWith(u'F');
}

// A number made of a drawn text's characters, so that what a cell takes in its place needs no
// more draws and the other cells stay as they were.
quint32 MadeOf(const QString& text) {
    quint32 made = 0;
    for (const QChar character : text)
        made = made * 31 + character.unicode();
    return made;
}

// A date as a user types it, from 1966 to the report's own time: a drawn text that is such a
// date stays; another becomes a date of 2010 to 2024 made of its characters.
QString EnteredDate(const QString& text) {
    const QString format = QStringLiteral("MM/dd/yyyy");
    const QDate typed = QDate::fromString(text, format);
    if (typed.isValid() && typed.year() >= 1966 && typed.year() <= 2024)
        return text;
    return QDate(2010, 1, 1).addDays(MadeOf(text) % 5479).toString(format);
}

// A text as a user types it into its cell, whose entry takes only a number where the cell
// keeps one (another text becomes its length, a number of the same draws), only a date in a
// date field and only one of its answers where it asks for one.
QString EnteredText(const QString& table, const Currency& line, const QString& column,
                    const QString& text) {
    if (text.isEmpty())
        return text;
    const QStringList answers = AnswersOfCell(table, line, column);
    if (!answers.isEmpty())
        return answers.at(static_cast<qsizetype>(MadeOf(text) % answers.size()));
    if (FieldOfCell(table, line, column).startsWith(u'D'))
        return EnteredDate(text);
    if (!KeepsANumber(table, line, column) || NumericValue(FieldValue(text)))
        return text;
    return QString::number(text.size());
}

// An amount as a user types it into its cell, whose filed field bounds what the window takes:
// B-1's line 2 is a ratio, A-2-1 Part II's columns 3 and 5 percentages. B-1's counts stay
// below a million, so that the amounts they multiply fit the fields they are filed in.
double EnteredAmount(const QString& table, const Currency& line, double value) {
    if (table == u"B1")
        return std::fmod(value, line == Currency::fromWhole(2) ? 1.0 : 1e6);
    if (table == u"A21p2")
        return std::fmod(value, 100.0);
    return value;
}

void FillTable(Draws& draws, const QString& table, const QList<Currency>& linesOfA,
               const QList<Currency>& busyLines, double& previous) {
    const QList<FieldDef> fields = gDB->Fields(table);
    if (!HasColumn(fields, "LineNum"))
        return;
    // The rows that post to worksheet A are mostly filled: their sums are what A adds up.
    const bool posting = table == u"A1" || table == u"A2" || table == u"A21p1";
    const int density = posting            ? static_cast<int>(40 + draws.Below(50))
                        : draws.Chance(15) ? 0
                                           : static_cast<int>(5 + draws.Below(60));
    std::vector<std::pair<qint64, Currency>> rows;
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT rowid, LineNum FROM %1 ORDER BY "
                                                    "LineNum")
                                         .arg(Database::QuoteIdentifier(table)));
    for (; !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.Field(0).toText().toLongLong(), rs.Field(1).toCurrency());
    for (const auto& [rowid, line] : rows) {
        if (IsSiteStructure(table, line))
            continue;
        for (const FieldDef& field : fields) {
            if (field.name == u"LineNum" || !draws.Chance(density))
                continue;
            // Names of lines are changed seldom; most rows keep the form's.
            const bool name = field.name == u"CostCenter" || field.name == u"Description" ||
                              field.name == u"Explanation";
            if (name && !draws.Chance(25))
                continue;
            if (draws.Chance(8)) {
                if (!field.required)
                    Set(table, field.name, rowid, FieldValue::null());
                continue;
            }
            switch (field.type) {
            case DaoType::Text:
            case DaoType::Memo: {
                // An emptied cell is stored as Null where the column takes no empty text.
                const QString text = EnteredText(table, line, field.name, Text(draws, field.size));
                if (!text.isEmpty() || field.allowZeroLength)
                    Set(table, field.name, rowid, text);
                else if (!field.required)
                    Set(table, field.name, rowid, FieldValue::null());
                break;
            }
            case DaoType::Double:
                Set(table, field.name, rowid,
                    EnteredAmount(table, line,
                                  posting ? PostedAmount(draws, previous)
                                          : Amount(draws, previous)));
                break;
            case DaoType::Currency: // the line references of the A family
                Set(table, field.name, rowid, LineReference(draws, linesOfA, busyLines));
                break;
            case DaoType::Long:
                Set(table, field.name, rowid,
                    static_cast<int32_t>(draws.Below(3000)) - (draws.Chance(10) ? 3000 : 0));
                break;
            default: // group numbers, dates and flags are the program's own
                break;
            }
        }
    }
}

QString Escaped(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

// Every box is answered as the user pressing Enter answers it, and kept.
class RecordedBoxes {
public:
    explicit RecordedBoxes(QStringList& lines)
        : previous_(SetMessageBoxHandler([&lines](const MessageBoxRequest& request) {
              lines << QStringLiteral("box\t") + Escaped(request.title) + u'\t' +
                           QString::number(request.style) + u'\t' + Escaped(request.prompt);
              return DefaultAnswer(request);
          })) {}
    ~RecordedBoxes() { SetMessageBoxHandler(previous_); }
    RecordedBoxes(const RecordedBoxes&) = delete;
    RecordedBoxes& operator=(const RecordedBoxes&) = delete;

private:
    MessageBoxHandler previous_;
};

// One expression a column: its storage type as a letter and its exact value (a real by 17
// significant digits, which tell every double apart); Null as nothing.
QString CellExpression(const QString& column) {
    const QString c = Database::QuoteIdentifier(column);
    return QStringLiteral("CASE typeof(%1) WHEN 'null' THEN NULL WHEN 'real' THEN 'r' || "
                          "printf('%!.17g', %1) WHEN 'integer' THEN 'i' || %1 WHEN 'text' "
                          "THEN 't' || %1 ELSE 'b' || hex(%1) END")
        .arg(c);
}

void CaptureTable(const QString& table, QStringList& lines) {
    const QList<FieldDef> fields = gDB->Fields(table);
    QStringList header{QStringLiteral("table"), table};
    QStringList cells;
    for (const FieldDef& field : fields) {
        header << field.name;
        cells << CellExpression(field.name);
    }
    lines << header.join(u'\t');
    const QString order =
        HasColumn(fields, "LineNum") ? QStringLiteral("LineNum, rowid") : QStringLiteral("rowid");
    Recordset rs =
        gDB->OpenSnapshot(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(cells.join(u','), Database::QuoteIdentifier(table), order));
    for (; !rs.Eof(); rs.MoveNext()) {
        QString row = QStringLiteral("row");
        for (int column = 0; column < rs.FieldCount(); ++column)
            row += u'\t' + Escaped(rs.Field(column).toText());
        lines << row;
    }
}

void CaptureEcrRecords(QStringList& lines) {
    const QStringList records = RecordsWrittenBy([](EcrOutput& out) {
        WriteType1Records(out, ToDateValue(QDateTime(QDate(2024, 3, 15), QTime(10, 15))));
        WriteType2Records(*gDB, out);
        WriteType3Records(*gDB, out);
    });
    for (const QString& record : records)
        lines << QStringLiteral("ecr\t") + Escaped(record);
}

void CapturePrint(const QString& folder, QStringList& lines) {
    gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
    gVersion = QStringLiteral("7.0.4");
    LastPageOrientation = 0;
    SetLandscapeLayout();
    const QString path = QDir(folder).filePath(QStringLiteral("CORPUS.PRT"));
    const int fileNo = OpenPrintFile(path);
    PrintAllWorksheets(fileNo);
    ClosePrintFile(fileNo);
    for (const QString& line : ReadPrintFileLines(path))
        lines << QStringLiteral("print\t") + Escaped(line);
}

template <typename Outcome> QString MendedText(const Outcome& outcome) {
    if constexpr (requires { outcome.mended; })
        return outcome.mended;
    else
        return {};
}

} // namespace

QString MakeCorpusReport(quint64 seed, const QString& folder) {
    Draws draws(seed);
    InstallWorksheetModules();
    const int year = 2018 + static_cast<int>(draws.Below(9));
    const bool june = draws.Chance(30);
    const QDate end = june ? QDate(year, 6, 30) : QDate(year, 12, 31);
    const QString path = QDir(folder).filePath(QStringLiteral("CORPUS.CRF"));
    const NewReportIdentity identity{path,
                                     QStringLiteral("224"),
                                     ToDateValue(QDateTime(end.addYears(-1).addDays(1), QTime())),
                                     ToDateValue(QDateTime(end, QTime())),
                                     QStringLiteral("14-1850"),
                                     QStringLiteral("Prairie Health Center")};
    if (!BuildNewReportFile(identity))
        return {};
    AddSites(draws);
    AddSubLinesOfA(draws);
    for (const QString& table : gDB->TableNames())
        if (!IsSystemTable(table) && HasColumn(gDB->Fields(table), "LineNum") &&
            gDB->QueryValue(
                   QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::QuoteIdentifier(table)))
                    .toText()
                    .toInt() <= 1)
            AddRows(draws, table);
    const QList<Currency> linesOfA = LinesOf(QStringLiteral("A"));
    QList<Currency> busyLines;
    for (int busy = 0; busy < 3; ++busy)
        busyLines << linesOfA.at(static_cast<qsizetype>(draws.Below(linesOfA.size())));
    double previous = 0;
    for (const QString& table : gDB->TableNames())
        if (!IsSystemTable(table))
            FillTable(draws, table, linesOfA, busyLines, previous);
    RemoveRowsNoWindowMakes();
    return path;
}

QStringList CorpusResults(const QString& path) {
    QStringList lines;
    const RecordedBoxes boxes(lines);
    InstallWorksheetModules();
    gDebug = false;
    gMsgLogPrefix.clear();
    SetReportPath(path);
    const OpenOutcome outcome = OpenReportAtCurrentPath();
    lines << QStringLiteral("open\t%1\t%2")
                 .arg(static_cast<int>(outcome.result))
                 .arg(Escaped(MendedText(outcome)));
    if (outcome.result != OpenResult::Opened)
        return lines;
    const bool calculated = CalcAllWorksheets();
    const int firstLevel = RunEditChecks();
    const int secondLevel = RunEditChecks();
    lines << QStringLiteral("calc\t%1\t%2\t%3").arg(calculated).arg(firstLevel).arg(secondLevel);
    for (const QString& table : gDB->TableNames())
        CaptureTable(table, lines);
    const QString folder = QFileInfo(path).absolutePath();
    CaptureEcrRecords(lines);
    CapturePrint(folder, lines);
    TakeOpenReportDatabase().reset();
    return lines;
}

QByteArray PackCorpusLines(const QStringList& lines) {
    return qCompress(lines.join(u'\n').toUtf8(), 9);
}

QStringList UnpackCorpusLines(const QByteArray& packed) {
    const QByteArray text = qUncompress(packed);
    return text.isEmpty() ? QStringList() : QString::fromUtf8(text).split(u'\n');
}
