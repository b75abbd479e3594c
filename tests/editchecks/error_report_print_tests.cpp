// The printed edit-check results, "CalcErrors.prt": the wrap rule of its messages, its
// lines against a golden file, and a folder it cannot be written into.

#include "editchecks/error_report_print.h"
#include "editchecks/error_table.h"
#include "tests/store/print_test_support.h"

namespace {

// Tests how the findings are printed to "CalcErrors.prt". The wrap rule is tried alone on short
// cases; the fixture then opens an empty database with an Error table, and its tests add rows,
// print and compare the file's lines. A recording printer stands by to show whether a job was
// sent.
struct WrapCase {
    const char* what;
    QString text;
    int expected;
};

TEST(FindWrapPosition, CutsAfterTheLastBlankWithinTheWidth) {
    const QString a56(56, u'a');
    // The result is the number of characters the first piece keeps, and 0 means no cut. With 49
    // letters, a blank and 7 more, the text has 57 characters and is cut after the blank, at 50. A
    // blank at 57 lies beyond the width, so that text is cut at 56.
    const WrapCase cases[] = {
        {"fits", a56, 0},
        {"empty", QString(), 0},
        {"blank at 50", QString(49, u'a') + u' ' + QString(7, u'b'), 50},
        {"no blank", a56 + u'b', 56},
        {"blank at 56", QString(55, u'a') + u' ' + u'b', 56},
        {"blank only at 57", a56 + u' ' + u'b', 56},
        {"two blanks", QStringLiteral("ab cd ") + QString(60, u'e'), 6},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(FindWrapPosition(c.text, 56), c.expected) << c.what;
}

class ErrorReportPrint : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        OpenEmptyDatabase();
        CreateErrorTable();
    }
    QString PrintFilePath() const { return QDir(gCRFFolder).filePath("CalcErrors.prt"); }
    // Reads back the file, not the printer's pages, so the tests see the lines as written.
    QStringList Printed() {
        PrintEditCheckResults();
        return ReadPrintFileLines(PrintFilePath());
    }
    RecordingPrinter printer_;
};

TEST_F(ErrorReportPrint, MessagesAreCutInPiecesOfAtMost56) {
    // The heading prints the date and time, so the golden file needs a fixed clock.
    const FixedClock afternoon(QDate(2024, 4, 22), QTime(14, 5));
    gCRFPath = QStringLiteral("/reports/Prairie/TEST.CRF");
    // 56 characters fit on one line. The next message has 57 and leaves "tail-ok" for its second
    // piece; the 57 without a blank leave a single z.
    AddErrorRow(kNonFatalErrorLevel, QStringLiteral("1010S"), QString(56, u'x'));
    AddErrorRow(kPotentialErrorLevel, QStringLiteral("2020A"),
                QString(49, u'y') + u' ' + QStringLiteral("tail-ok"));
    AddErrorRow(kPotentialErrorLevel, QStringLiteral("3030E"), QString(57, u'z'));
    // One blank at the cut stays with the first piece; the next starts at the word.
    AddErrorRow(kNonFatalErrorLevel, QStringLiteral("KSI"),
                QStringLiteral("Edit check step 9 (worksheet A) could not be completed: no "
                               "such table: A. \u00e9t\u00e9 \u20ac"));
    PrintEditCheckResults();
    ExpectGoldenFile(PrintFilePath(), QStringLiteral("CalcErrors.prt"));
    ASSERT_EQ(printer_.printed.size(), 1u);
    ASSERT_FALSE(printer_.printed[0].pages.isEmpty());
    EXPECT_EQ(printer_.printed[0].pages[0].orientation, 1);
}

TEST_F(ErrorReportPrint, HeadingAndTheCleanRunsLine) {
    AddErrorRow(QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("No errors found"));
    const QStringList lines = Printed();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QString(31, u' ') + QStringLiteral("Error Report For"));
    // These 29 characters start at 25 and the 16 of the title at 31, so both have their middle
    // near 39.
    EXPECT_EQ(lines[1].indexOf(QStringLiteral("14-1850 Prairie Health Center")), 35 - 10);
    EXPECT_EQ(lines[3].trimmed(), QStringLiteral("March 15, 2024    10:30 AM"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("Level") + QString(12, u' ') + QStringLiteral("Code  ") +
                            QStringLiteral("Description"));
    // Level and code are blanks here. The message starts under its heading: 5 + 12 + 6 = 23.
    EXPECT_EQ(lines[6], QString(23, u' ') + QStringLiteral("No errors found"));
}

TEST_F(ErrorReportPrint, TextsTooLongToCentreStartAtColumnOne) {
    // With the number before it the name line has 88 characters, and the path below has 91.
    // Centring them would put their start left of the page.
    gProviderName = QString(80, u'N');
    gCRFPath = QStringLiteral("/") + QString(90, u'p');
    const QStringList lines = Printed();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("14-1850 NNN")));
    EXPECT_EQ(lines[2], gCRFPath);
}

TEST_F(ErrorReportPrint, AFolderThatCannotBeWrittenRaisesFileError) {
    gCRFFolder = QDir(folder_.path()).filePath(QStringLiteral("gone"));
    EXPECT_THROW(PrintEditCheckResults(), FileError);
    // The file comes before the printer, so a failed write sends no job.
    EXPECT_TRUE(printer_.printed.empty());
}

} // namespace
