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

// The cell a record comes from: its worksheet line and the name of its column. Columns are
// "Col_n" with the subscript's digits after n ("Col_801"), but for the few the writers move.
struct Cell {
    Currency line;
    QString column;
};

Cell CellOf(const QString& item, const Type3Place& place) {
    const Currency line = place.worksheetLine.value_or(Currency::fromWhole(place.line));
    // S-3 Part III keeps the hours of the work week on line 0 and files them as line 16
    // column 0; S-2 files line 15's description as column 0; E-1 files its amount as column 2.
    if (item == u"S3p3" && place.column == 0)
        return {Currency::fromWhole(0), QStringLiteral("Col_1")};
    if (item == u"S2" && place.column == 0)
        return {line, QStringLiteral("Description")};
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
const QStringList kStatedItems{"A",  "A1", "A2",   "A21p1", "A21p2", "B1",  "Bp1", "E",
                               "E1", "F1", "S1p1", "S1p2r", "S3p3",  "Sp1", "Sp3"};

QString FamilyOf(const QString& item) {
    return item.startsWith(u"S1p2r") ? QStringLiteral("S1p2r") : item;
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
        const QString stated = FormFieldOf(item, cell.line, cell.column);
        // Every number has its field stated but S-3 Parts I and II's, whose Long columns fit
        // every I16 field; a text or date is checked where the form states its field.
        const bool numberStated = IsNumberField(value.code) && item != u"S3p1" && item != u"S3p2";
        if (stated.isEmpty() && !numberStated)
            return;
        checkedItems << FamilyOf(item) << FamilyOf(item) + u' ' + stated;
        EXPECT_EQ(value.code, stated)
            << "seed " << seed << ", " << qPrintable(item) << " line "
            << qPrintable(cell.line.toString()) << ", " << qPrintable(cell.column);
    });
    // The check reaches every worksheet whose fields the form states.
    const QStringList stated{"S2",      "S3p1",   "B1 F16.6", "S1p1 D10", "S2 D10",   "S2 C36",
                             "S3p1 C6", "Sp1 C1", "S2 C1",    "S1p1 C36", "S1p2r D10"};
    for (const QString& item : kStatedItems + stated)
        EXPECT_TRUE(checkedItems.contains(item)) << qPrintable(item) << " was not checked";
}

// The writers read each number's field from the form, not from a list of their own: a form
// that stated another field for every cell would have every number filed in it.
TEST(EcrFormFields, AFieldRestatedInTheFormIsTheFieldEveryNumberIsFiledIn) {
    const QString restated = QStringLiteral("F16.5");
    QSet<QString> checkedItems;
    ForEachSeedReport(
        [&](quint64 seed, const QString& item, const LaidOutValue& value) {
            if (!kStatedItems.contains(FamilyOf(item)) || !IsNumberField(value.code))
                return;
            checkedItems << FamilyOf(item);
            EXPECT_EQ(value.code, restated)
                << "seed " << seed << ", " << qPrintable(item) << " line " << value.place.line
                << ", column " << value.place.column;
        },
        [&restated] {
            for (const QString& item : kStatedItems)
                SetFormFields(item,
                              [restated](const Currency&, const QString&) { return restated; });
        });
    for (const QString& item : kStatedItems)
        EXPECT_TRUE(checkedItems.contains(item)) << qPrintable(item) << " was not checked";
}
