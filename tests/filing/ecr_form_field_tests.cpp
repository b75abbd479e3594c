// Every number, date and text the type 3 writers file from a cell is laid out in the field the
// form states for it, and the form states one for every number filed but the named exceptions:
// a writer that takes its field from another cell, or files a number the form leaves without a
// field, is caught.

#include "filing/ecr_dispatch.h"
#include "filing/ecr_output.h"
#include "filing/ecr_records.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "shell/app_state.h"
#include "shell/form_fields.h"
#include "shell/globals.h"
#include "tests/corpus/corpus_report.h"
#include "tests/filing/ecr_records_support.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/qstring_printer.h"
#include "worksheets/bef/w_ef_common.h"
#include "worksheets/worksheet_modules.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A type 3 value as the writers laid it out.
struct LaidOutValue {
    QString worksheet; // its ItemName
    Type3Place place;
    QString code;
};

bool IsNumberField(const QString& code) {
    return code.startsWith(u'I') || code.startsWith(u'F');
}

bool IsTextField(const QString& code) {
    return code.startsWith(u'C');
}

// The cell a record comes from: its worksheet line and the name of its column. Columns are
// "Col_n" with the subscript's digits after n ("Col_801"), but for the few the writers move.
struct Cell {
    Currency line;
    QString column;
};

Cell CellOf(const QString& item, const Type3Place& place) {
    const Currency line = place.worksheetLine.value_or(Currency::fromWhole(place.line));
    // S-3 Part III keeps the hours of the work week on line 0 and files them as line 16
    // column 0; S-2, A-2, E and F-1 file a line's description as column 0, A-1 its
    // explanation; E-1 files its date as column 1 and its amount as column 2.
    if (item == u"S3p3" && place.column == 0)
        return {Currency::fromWhole(0), QStringLiteral("Col_1")};
    static const QStringList kDescribed{"S2", "A2", "E", "F1"};
    if (kDescribed.contains(item) && place.column == 0)
        return {line, QStringLiteral("Description")};
    if (item == u"A1" && place.column == 0)
        return {line, QStringLiteral("Explanation")};
    if (item == u"E1" && place.column == 1)
        return {line, QStringLiteral("Date")};
    if (item == u"E1" && place.column == 2)
        return {line, QStringLiteral("Amount")};
    const QString subscript = place.subscript.trimmed();
    return {line, QStringLiteral("Col_%1").arg(place.column) +
                      (subscript.isEmpty() ? QString() : subscript.rightJustified(2, u'0'))};
}

// The values the type 3 writers lay out for the open report.
std::vector<LaidOutValue> LaidOutValues() {
    std::vector<LaidOutValue> values;
    SetType3FieldWatch(
        [&values](const QString& worksheet, const Type3Place& place, const QString& code) {
            values.push_back({worksheet, place, code});
        });
    RecordsWrittenBy([](EcrOutput& out) { WriteType3Records(*gDB, out); });
    SetType3FieldWatch(nullptr);
    return values;
}

// The worksheets whose fields the form states, S-1 Part II's reports as one.
const QStringList kStatedItems{"A",  "A1",   "A2",    "A21p1", "A21p2", "B1",   "Bp1", "E",  "E1",
                               "F1", "S1p1", "S1p2r", "S3p1",  "S3p2",  "S3p3", "Sp1", "Sp3"};

// The worksheets whose every filed cell, text and date included, has its field stated.
const QStringList kFullyStatedItems{"A",  "A1",  "A2", "A21p1", "A21p2",
                                    "B1", "Bp1", "E",  "E1",    "F1"};

QString FamilyOf(const QString& item) {
    return item.startsWith(u"S1p2r") ? QStringLiteral("S1p2r") : item;
}

// The field the form states for each cell of the open report's worksheet tables, by the code
// that states it, as "line column" in lower case.
QHash<QString, QHash<QString, QString>> StatedFieldsOfEveryCell() {
    QHash<QString, QHash<QString, QString>> fields;
    for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(*gDB)) {
        if (!kStatedItems.contains(FamilyOf(worksheet.item)))
            continue;
        QHash<QString, QString>& stated = fields[FamilyOf(worksheet.item)];
        Recordset rows = gDB->OpenSnapshot(
            QStringLiteral("SELECT * FROM %1").arg(Database::QuoteIdentifier(worksheet.item)));
        for (; !rows.Eof(); rows.MoveNext()) {
            const Currency line = rows.Field(QStringLiteral("LineNum")).toCurrency();
            for (int at = 0; at < rows.FieldCount(); ++at)
                stated.insert(line.toString() + u' ' + rows.FieldName(at).toLower(),
                              FiledFieldOf(worksheet.item, line, rows.FieldName(at)));
        }
    }
    return fields;
}

// Hands `check` the item code and the laid-out values of each report made from seeds that
// fill every worksheet with stated fields between them, B-1's ratio line too. restateFields
// changes the form's fields while the records are written; the modules' own are put back.
void ForEachSeedReport(
    const std::function<void(quint64 seed, const QString& item, const LaidOutValue&)>& check,
    const std::function<void()>& restateFields = {}) {
    InstallWorksheetModules();
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FixedClock clock(QDate(2024, 3, 15), QTime(10, 30));
    for (const quint64 seed : {1, 2, 3, 7}) {
        const MessageBoxHandler previous = SetMessageBoxHandler(DefaultAnswer);
        const QString seedFolder = folder.filePath(QStringLiteral("seed%1").arg(seed));
        ASSERT_TRUE(QDir().mkpath(seedFolder));
        const QString path = MakeCorpusReport(seed, seedFolder);
        SetMessageBoxHandler(previous);
        ASSERT_FALSE(path.isEmpty());
        QHash<QString, QString> itemOfName;
        for (const ReportWorksheet& worksheet : ReportWorksheetsInItemOrder(*gDB))
            itemOfName.insert(worksheet.itemName, worksheet.item);
        if (restateFields)
            restateFields();
        const std::vector<LaidOutValue> values = LaidOutValues();
        InstallWorksheetModules();
        for (const LaidOutValue& value : values)
            check(seed, itemOfName.value(value.worksheet), value);
        TakeOpenReportDatabase().reset();
    }
}

} // namespace

TEST(EcrFormFields, EveryFiledCellIsInTheFieldTheFormStatesForIt) {
    QSet<QString> checkedItems;
    ForEachSeedReport([&](quint64 seed, const QString& item, const LaidOutValue& value) {
        EXPECT_FALSE(value.code.isEmpty())
            << "seed " << seed << ", " << qPrintable(item) << " has a cell with no field";
        const Cell cell = CellOf(item, value.place);
        const QString stated = FiledFieldOf(item, cell.line, cell.column);
        // Every number has its field stated, and every text and date of the fully stated
        // worksheets; another text or date is checked where the form states its field.
        const bool numberStated = IsNumberField(value.code);
        const bool fullyStated = kFullyStatedItems.contains(item);
        if (stated.isEmpty() && !numberStated && !fullyStated)
            return;
        checkedItems << FamilyOf(item) << FamilyOf(item) + u' ' + stated;
        EXPECT_EQ(value.code, stated)
            << "seed " << seed << ", " << qPrintable(item) << " line "
            << qPrintable(cell.line.toString()) << ", " << qPrintable(cell.column);
    });
    // The check reaches every worksheet whose fields the form states.
    const QStringList stated{"S2",      "S3p1",   "B1 F16.6", "S1p1 D10",  "S2 D10",    "S2 C36",
                             "S3p1 C6", "Sp1 C1", "S2 C1",    "S1p1 C36",  "S1p2r D10", "A1 C36",
                             "A1 C2",   "A2 C36", "A2 C1",    "A21p1 C36", "A21p2 C36", "A21p2 C1",
                             "E C36",   "E1 D10", "F1 C36"};
    for (const QString& item : kStatedItems + stated)
        EXPECT_TRUE(checkedItems.contains(item)) << qPrintable(item) << " was not checked";
}

// The writers read each number's and text's field from the form, not from a list of their own:
// a form that stated another field for every number, and another for every text, would have
// each filed in it.
TEST(EcrFormFields, AFieldRestatedInTheFormIsTheFieldEveryNumberAndTextIsFiledIn) {
    const QString restatedNumber = QStringLiteral("F16.5");
    const QString restatedText = QStringLiteral("C35");
    QSet<QString> checkedItems;
    ForEachSeedReport(
        [&](quint64 seed, const QString& item, const LaidOutValue& value) {
            const bool text = IsTextField(value.code) && kFullyStatedItems.contains(item);
            if (!kStatedItems.contains(FamilyOf(item)) || !(IsNumberField(value.code) || text))
                return;
            checkedItems << FamilyOf(item) + (text ? QStringLiteral(" text") : QString());
            EXPECT_EQ(value.code, text ? restatedText : restatedNumber)
                << "seed " << seed << ", " << qPrintable(item) << " line " << value.place.line
                << ", column " << value.place.column;
        },
        [&] {
            const auto statedFields = StatedFieldsOfEveryCell();
            for (const QString& item : kStatedItems) {
                const QHash<QString, QString> stated = statedFields.value(item);
                SetFormFields(item, [stated, restatedText, restatedNumber](const Currency& line,
                                                                           const QString& column) {
                    const QString field = stated.value(line.toString() + u' ' + column.toLower());
                    if (IsTextField(field))
                        return restatedText;
                    return IsNumberField(field) ? restatedNumber : field;
                });
            }
        });
    const QStringList texts{"A1 text", "A2 text", "A21p1 text", "A21p2 text", "E text", "F1 text"};
    for (const QString& item : kStatedItems + texts)
        EXPECT_TRUE(checkedItems.contains(item)) << qPrintable(item) << " was not checked";
}

// The texts and dates the form states take whatever their cells' entries take: a text as long
// as its column holds is filed by its first characters, not refused; E-1's dates in either
// form its window reads.
TEST(EcrFormFields, ATextAsLongAsItsColumnAndADateAsTypedAreTaken) {
    InstallWorksheetModules();
    struct Entry {
        const char* item;
        const char* line;
        const char* column;
        FieldValue value;
        const char* field;
    };
    const QString longest = QString(255, u'x');
    const Entry entries[] = {
        {"A1", "1", "Explanation", FieldValue(longest.left(40)), "C36"},
        {"A1", "99", "Col_1", FieldValue(QStringLiteral("AB")), "C2"},
        {"A2", "14", "Description", FieldValue(longest.left(75)), "C36"},
        {"A2", "3", "Col_1", FieldValue(QStringLiteral("ABCDE")), "C1"},
        {"A21p1", "4.99", "Col_3", FieldValue(longest), "C36"},
        {"A21p2", "10.99", "Col_0", FieldValue(longest), "C36"},
        {"A21p2", "6", "Col_1", FieldValue(longest), "C1"},
        {"A21p2", "6", "Col_6", FieldValue(longest), "C36"},
        {"E", "14.01", "Description", FieldValue(longest), "C36"},
        {"F1", "5", "Description", FieldValue(longest), "C36"},
        {"E1", "3.01", "Date", FieldValue(QStringLiteral("12/31/2023")), "D10"},
        {"E1", "5.01", "Date", FieldValue(QStringLiteral("1/2/24")), "D10"},
    };
    for (const Entry& entry : entries) {
        const QString item = QString::fromLatin1(entry.item);
        const QString field =
            FormFieldOf(item, LineNumber(entry.line), QString::fromLatin1(entry.column));
        EXPECT_EQ(field, QString::fromLatin1(entry.field))
            << entry.item << " line " << entry.line << ", " << entry.column;
        EXPECT_EQ(FormFieldProblem(entry.value, field), std::nullopt)
            << entry.item << " line " << entry.line << ", " << entry.column;
    }
}
