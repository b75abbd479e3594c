// The report's period changed through S-1 Part I's line 4 and the identity window, on a real
// display: a report of 2024 holding entries on lines and columns that only 2024 has (B Part I
// line 9.10 and its IOP columns, S-3 Part I line 23.01) is moved to 2023. One box lists the
// entries typed, as the windows show them, and asks; the totals Calculate wrote on those lines
// are not listed. No leaves the file byte for byte as it was, Yes changes the period and
// deletes them, and the splash says what happens meanwhile.

#include "platform/db/database.h"
#include "platform/file_dialogs.h"
#include "platform/grid/data_control.h"
#include "platform/grid/data_grid.h"
#include "shell/app_state.h"
#include "shell/command_runner.h"
#include "shell/loaded_windows.h"
#include "shell/worksheet_forms.h"
#include "shell/worksheet_window.h"
#include "store/frm_crf_edit_key.h"
#include "store/new_report.h"
#include "tests/app/main_window_on_display.h"
#include "tests/app/soak_modals.h"
#include "tests/shell/test_report_identity.h"
#include "tests/support/file_hash.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/window_test_helper.h"
#include "tests/support/worksheet_window_open.h"
#include "worksheets/s1/w_s1_sites.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

FieldValue Line(const char* line) {
    return *Currency::parse(QString::fromLatin1(line));
}

// A cell of the open report as text ("" for Null, "<no line>" for a line it lacks).
QString Stored(const char* table, const char* line, const char* column) {
    Recordset rs = gDB->OpenSnapshot(QStringLiteral("SELECT %1 FROM %2 WHERE LineNum = ?")
                                         .arg(QLatin1String(column), QLatin1String(table)),
                                     {Line(line)});
    return rs.Eof() ? QStringLiteral("<no line>") : rs.Field(0).toText();
}

void TypeOver(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

class PeriodChangeOnDisplay : public MainWindowOnDisplay {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowOnDisplay::SetUp());
        NewReportIdentity identity = TestReportIdentity(path_);
        identity.fyStart = ToDateValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        identity.fyEnd = ToDateValue(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
        ASSERT_TRUE(BuildNewReportFile(identity));
        EnterEntriesOf2024();
        main_ = ShowMainWindowOnReport(previousBoxes_);
        qApp->installEventFilter(&keepSplash_);
    }

    // IOP visits on B Part I's therapist line, IOP visits of the first consolidated site on
    // S-3 Part I, and the therapist's cost on A line 31.10, which every later period keeps;
    // and totals as Calculate writes them, on B Part I's line 9.10 (column 3) and S-3 Part I's
    // line 26, which nobody types.
    static void EnterEntriesOf2024() {
        gDB->Execute(QStringLiteral("UPDATE Bp1 SET Col_801 = 800, Col_1001 = 200, Col_3 = 55 "
                                    "WHERE LineNum = ?"),
                     {Line("9.1")});
        gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_1 = 12, Col_5 = 12 WHERE LineNum = ?"),
                     {Line("26")});
        gDB->Execute(QStringLiteral("UPDATE A SET Col_2 = 120000 WHERE LineNum = ?"),
                     {Line("31.1")});
        gDB->Execute(QStringLiteral("UPDATE S1p1 SET Col_1 = 'Yes' WHERE LineNum = ?"),
                     {Line("13")});
        ASSERT_TRUE(SwitchConsolidatedReporting(true, [] { return true; }));
        gDB->Execute(QStringLiteral("UPDATE S3p1 SET Col_1 = 12 WHERE LineNum = ?"),
                     {Line("23.01")});
    }

    // Starts to edit the period end on S-1 Part I's line 4, types 1/1/2023 to 12/31/2023 into
    // the identity window and saves (with a target, saves as that file); the question is
    // answered with `answer`. After No the window is cancelled. Returns the texts of the boxes
    // answered, each followed by the lines of its list; the file's hash right after the answer
    // goes to afterAnswer.
    QStringList ChangePeriodTo2023(const QString& answer, QByteArray* afterAnswer,
                                   const QString& saveAsTarget = QString()) {
        WorksheetWindow* edit = OpenActiveWorksheetWindow("edit", "S1p1");
        EXPECT_TRUE(edit);
        if (!edit)
            return {};
        soak::ModalDriver modals;
        QStringList listed;
        // Read from the box on the screen before it is answered.
        const auto readList = [&listed] {
            if (QWidget* box = QApplication::activeModalWidget())
                if (auto* list = box->findChild<QListWidget*>(QStringLiteral("lstMessageList")))
                    for (int row = 0; row < list->count(); ++row)
                        listed << list->item(row)->text();
            return false;
        };
        modals.SetBoxRules({{QStringLiteral("no line or column for"), answer, readList}});
        bool saved = false;
        modals.SetDialogAction(QStringLiteral("frmCRFEditKey"), [&](QWidget* window) {
            auto* identity = static_cast<frmCRFEditKey*>(window);
            TypeOver(identity->txtFYStart, QStringLiteral("1/1/2023"));
            TypeOver(identity->txtFYEnd, QStringLiteral("12/31/2023"));
            QTest::mouseClick(saveAsTarget.isEmpty() ? identity->cmdSave : identity->cmdSaveAs,
                              Qt::LeftButton);
            *afterAnswer = FileHash(path_);
            saved = identity->Saved();
            if (!saved) {
                EXPECT_TRUE(identity->isVisible()) << "No returns to the identity window";
                EXPECT_TRUE(identity->cmdSave->isEnabled());
                QTest::mouseClick(identity->cmdCancel, Qt::LeftButton);
            }
        });
        const FileDialogHandler previousFiles =
            SetFileDialogHandler([&](const FileDialogRequest&) { return saveAsTarget; });
        int row = -1;
        const int field = edit->dat->FieldIndex(QStringLiteral("LineNum"));
        for (int r = 0; r < edit->dat->RecordCount(); ++r)
            if (edit->dat->StoredValue(r, field).toCurrency() == Currency::fromWhole(4))
                row = r;
        EXPECT_TRUE(ClickCell(edit->grd, row, 3));
        TypeText(QStringLiteral("x"));
        // Every worksheet window closes at the end of the identity change.
        EXPECT_TRUE(WaitUntil(
            [] {
                return !IsCommandRunning() &&
                       !FindWorksheetForm(QStringLiteral("edit"), QStringLiteral("S1p1"));
            },
            30000));
        SetFileDialogHandler(previousFiles);
        EXPECT_EQ(saved, answer == u"Yes");
        EXPECT_EQ(modals.TakeUnexpected(), QStringList());
        return modals.TakeAnswered() + listed;
    }

    // The word on the splash that the end of the identity change shows; the splash is kept
    // open (its timer stopped as it is shown), however long the change takes.
    static QString SplashStatus() {
        QWidget* splash = FindLoadedWindow(QStringLiteral("frmSplash"));
        auto* status = splash ? splash->findChild<QLabel*>(QStringLiteral("lblStatus")) : nullptr;
        const QString text = status ? status->text() : QStringLiteral("<no splash>");
        if (splash)
            splash->close();
        return text;
    }

    void TearDown() override {
        qApp->removeEventFilter(&keepSplash_);
        MainWindowOnDisplay::TearDown();
    }

    // Stops the splash's timer when it is shown.
    class KeepSplash : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched->objectName() == u"frmSplash")
                if (auto* timer = watched->findChild<QTimer*>(QStringLiteral("Timer1")))
                    timer->stop();
            return false;
        }
    };
    KeepSplash keepSplash_;

    const QString path_ = folder_.filePath(QStringLiteral("PERIOD.CRF"));
};

// The box's list, one line per entry typed, as the windows show it, in the order the period
// change comes to them.
const QStringList kTypedEntries{
    QStringLiteral("Worksheet S-3 Part I, line 23.01, Title V (column 1): 12"),
    QStringLiteral("Worksheet B Part I, line 9.10, IOP Visits (column 8.01): 800"),
    QStringLiteral("Worksheet B Part I, line 9.10, Medicare IOP Visits (column 10.01): 200")};

TEST_F(PeriodChangeOnDisplay, NoKeepsTheReportByteForByte) {
    const QByteArray before = FileHash(path_);
    QByteArray afterNo;
    const QStringList asked = ChangePeriodTo2023(QStringLiteral("No"), &afterNo);
    ASSERT_EQ(asked.size(), 1 + kTypedEntries.size()) << asked.join(u'|').toStdString();
    EXPECT_EQ(SplashStatus(),
              QStringLiteral("Nothing saved: the provider information is unchanged."));
    EXPECT_EQ(afterNo, before);
    EXPECT_EQ(FileHash(path_), before) << "nor does anything after the window";
    EXPECT_EQ(FormatShortDate(gFYEnd), QStringLiteral("12/31/2024"));
    EXPECT_EQ(Stored("Bp1", "9.1", "Col_801"), QStringLiteral("800"));
    EXPECT_EQ(Stored("S3p1", "23.01", "Col_1"), QStringLiteral("12"));
}

TEST_F(PeriodChangeOnDisplay, YesChangesThePeriodAndDeletesWhatItNamed) {
    QByteArray afterYes;
    const QStringList asked = ChangePeriodTo2023(QStringLiteral("Yes"), &afterYes);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral(
        "Warning: Entries Would Be Deleted: A report of the new period has no line or column "
        "for the 3 entries you typed that are listed below")))
        << asked[0].toStdString();
    EXPECT_EQ(asked.mid(1), kTypedEntries) << "only the entries typed, every one of them";
    EXPECT_EQ(SplashStatus(),
              QStringLiteral("Saved: the report has its new provider information."));

    EXPECT_EQ(FormatShortDate(gFYEnd), QStringLiteral("12/31/2023"));
    EXPECT_EQ(
        FormatShortDate(gDB->QueryValue(QStringLiteral("SELECT FYEnd FROM Master")).toDouble()),
        QStringLiteral("12/31/2023"));
    EXPECT_EQ(Stored("S1p1", "4", "Col_2"), QStringLiteral("12/31/2023"));
    EXPECT_EQ(Stored("Bp1", "9.1", "Col_1"), QStringLiteral("<no line>"));
    for (const char* column : {"Col_801", "Col_1001", "Col_1201"})
        EXPECT_FALSE(gDB->FieldExists(QStringLiteral("Bp1"), QLatin1String(column))) << column;
    for (const char* line : {"23", "23.01", "25", "26"})
        EXPECT_EQ(Stored("S3p1", line, "Col_1"), QStringLiteral("<no line>")) << line;
    EXPECT_EQ(Stored("A", "31.1", "Col_2"), QStringLiteral("120000"));
}

// Save As from the identity window asks the same question before the copy takes its name: No
// makes no copy and keeps the report, Yes makes the copy in the new period and leaves the
// report as it was.
TEST_F(PeriodChangeOnDisplay, SaveAsAsksBeforeTheCopyTakesItsName) {
    const QByteArray before = FileHash(path_);
    const QString copy = folder_.filePath(QStringLiteral("COPY.CRF"));
    QByteArray afterAnswer;
    QStringList asked = ChangePeriodTo2023(QStringLiteral("No"), &afterAnswer, copy);
    ASSERT_EQ(asked.size(), 1 + kTypedEntries.size()) << asked.join(u'|').toStdString();
    SplashStatus();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(gCRFPath, path_);
    EXPECT_EQ(FileHash(path_), before);
    EXPECT_EQ(Stored("Bp1", "9.1", "Col_801"), QStringLiteral("800"));

    asked = ChangePeriodTo2023(QStringLiteral("Yes"), &afterAnswer, copy);
    ASSERT_EQ(asked.size(), 1 + kTypedEntries.size()) << asked.join(u'|').toStdString();
    EXPECT_EQ(SplashStatus(),
              QStringLiteral("Saved: the report has its new provider information."));
    EXPECT_EQ(gCRFPath, copy);
    EXPECT_EQ(FormatShortDate(gFYEnd), QStringLiteral("12/31/2023"));
    EXPECT_EQ(Stored("Bp1", "9.1", "Col_1"), QStringLiteral("<no line>"));
    EXPECT_EQ(FileHash(path_), before) << "the report saved from stays as it was";
}

} // namespace
