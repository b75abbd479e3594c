// The print of worksheet S: the page outside an ECR build, the build's marks, signature and
// fingerprints, the caller's open file, and what stops it before a line is written.

#include "platform/text_file.h"
#include "shell/worksheet_registry.h"
#include "tests/store/print_test_support.h"
#include "tests/worksheets/s/family_s_fixture.h"
#include "worksheets/s/w_s.h"
#include "worksheets/worksheet_modules.h"

namespace {

// Makes the tables the page is built from and prints it through Printed(). Two inputs steer the
// result separately: gECRDateTime decides whether the page counts as part of a build, and the ECR
// fingerprint passed in decides the file name.
class WorksheetSPagePrintTest : public FamilySFixture {
protected:
    void SetUp() override {
        FamilySFixture::SetUp();
        BuildMasterTable();
        MakeTableSp1();
        MakeTableSp3();
        // The amount tests the sign, the rounding to whole dollars and the grouping at once: it
        // prints as -1,234,568.
        SetCell("Sp3", "1", "Col_1", -1234567.5);
        gPrintTitle = QStringLiteral("Kestrelon Cost Reports");
        gVersion = QStringLiteral("7.0.4");
        LastPageOrientation = 0;
        // An empty gECRDateTime means that no build is running, which is the starting state for
        // these tests.
        gECRDateTime.clear();
    }
    void TearDown() override {
        // Cleared again so that the stamp set by a build test does not reach tests of other
        // fixtures.
        gECRDateTime.clear();
        FamilySFixture::TearDown();
    }
    QString FolderFile(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The file is Spx.prt without an ECR fingerprint. With one it is SS and the digits of the
    // provider number, so 12-3456 gives SS123456.prt.
    QStringList Printed(const QString& file, const QString& ecr = QString(),
                        const QString& piTime = QString(), const QString& pi = QString()) {
        PrintWorksheetS(0, ecr, piTime, pi);
        return ReadPrintFileLines(FolderFile(file));
    }
    // Returns the first line containing the text, or a placeholder naming the text, which some
    // tests expect on purpose to show that a line is absent.
    static QString LineWith(const QStringList& lines, const QString& part) {
        for (const QString& line : lines)
            if (line.contains(part))
                return line;
        return QStringLiteral("<no line with %1>").arg(part);
    }
    static qsizetype IndexWith(const QStringList& lines, const QString& part) {
        return lines.indexOf(LineWith(lines, part));
    }
    // Fills the signature fields. The date decides whether they are printed during a build, so
    // tests vary only that.
    static void SignMaster(const FieldValue& date) {
        gDB->Execute("UPDATE Master SET ESFirstName = 'Ada', ESLastName = 'Quill', ESTitle = "
                     "'Chief Financial Officer', ESDate = ?",
                     {date});
    }
    RecordingPrinter printer;
};

TEST_F(WorksheetSPagePrintTest, OutsideABuildTheManualBoxIsMarkedAndTheSignatureIsBlank) {
    // Master holds a full signature with a valid date, so the blanks expected below come from
    // there being no build.
    SignMaster(FieldValue::date(ToDateValue(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))));
    const QStringList lines = Printed("Spx.prt");
    ExpectGoldenFile(FolderFile("Spx.prt"), "Spx.prt");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1);
    EXPECT_TRUE(LineWith(lines, "Electronically filed")
                    .contains("1. [ ] Electronically filed cost report;"));
    EXPECT_TRUE(LineWith(lines, "Date: ").endsWith("Date: ____________  Time: ____________"));
    // "use only" and 7 blanks take 15 places, so this mark lines up with marks 3 and 4, which
    // follow 15 blanks.
    EXPECT_EQ(LineWith(lines, "2. ["),
              QStringLiteral("use only       2. [x] Manually submitted cost report"));
    EXPECT_TRUE(LineWith(lines, "3. [").startsWith(QString(15, u' ') + "3. [ ] If this"));
    EXPECT_TRUE(LineWith(lines, "4. [").startsWith(QString(15, u' ') + "4. [F] Medicare"));
    EXPECT_TRUE(
        LineWith(lines, "Approval Expires 8-31-2025").endsWith("Approval Expires 8-31-2025"));
    EXPECT_TRUE(LineWith(lines, "period beginning").contains("January 1, 2023"));
    const qsizetype signer = IndexWith(lines, "I certify that I intend");
    // The signer's box runs from offset 2 to the bar at 58, with 55 places for the name. The next
    // box, 11 places wide, holds the Y of an electronic signature.
    EXPECT_EQ(lines.at(signer).left(71),
              QStringLiteral("  |") + QString(55, u' ') + "|" + QString(11, u' ') + "|");
    // Values start at offset 18 and are filled with underscores to 41 places, so an unsigned field
    // is a full rule.
    for (const char* label : {"2 |Printed name", "3 |Title", "4 |Signature date"})
        EXPECT_EQ(LineWith(lines, label).mid(18), QString(41, u'_')) << label;
    const QString settlement = LineWith(lines, "  1    FQHC");
    EXPECT_EQ(settlement.size(), 92);
    EXPECT_TRUE(settlement.endsWith("   -1,234,568"));
    const qsizetype captions = IndexWith(lines, "ECR Encryption Information:");
    // The same rule stands above and below the captions: two runs of 30 dashes with 5 blanks
    // between them, matching the two fingerprint columns.
    EXPECT_EQ(lines.at(captions - 1), lines.at(captions + 1));
    EXPECT_EQ(lines.at(captions + 1),
              QString(19, u' ') + QString(30, u'-') + QString(5, u' ') + QString(30, u'-'));
    EXPECT_EQ(LineWith(lines, "Date and time of ECR"), "<no line with Date and time of ECR>");
}

TEST_F(WorksheetSPagePrintTest, MarksShowTheResubmissionDigitAndTheUtilizationLetter) {
    // A count of 0 prints as a blank, like an empty one. The utilization mark is the first letter
    // in upper case, so "low" gives L and "v" gives V.
    const struct {
        const char* count;
        const char* utilization;
        const char* marks;
    } cases[] = {
        {"3", "v", "3. [3]4. [V]"}, {"0", "low", "3. [ ]4. [L]"}, {"", "", "3. [ ]4. [ ]"}};
    for (const auto& [count, utilization, marks] : cases) {
        SetCell("Sp1", "3", "Col_1", QString::fromLatin1(count));
        SetCell("Sp1", "4", "Col_1", QString::fromLatin1(utilization));
        const QStringList lines = Printed("Spx.prt");
        // Takes the 6 characters from offset 15 of both lines, such as "3. [3]", and joins them
        // for a single comparison.
        EXPECT_EQ(LineWith(lines, "3. [").mid(15, 6) + LineWith(lines, "4. [").mid(15, 6),
                  QString::fromLatin1(marks));
    }
}

TEST_F(WorksheetSPagePrintTest, DuringABuildTheSignatureAndFingerprintsArePrinted) {
    gProviderNumber = QStringLiteral("12-3456");
    gECRDateTime = QStringLiteral("04/22/2024 14:05");
    SignMaster(FieldValue::date(ToDateValue(QDateTime(QDate(2024, 4, 22), QTime(14, 4)))));
    QString ecr;
    QString pi;
    // 76 characters split into pieces of 30, 30 and 16. Letters in one and digits in the other
    // make swapped columns or a shifted piece show up.
    for (int i = 0; i < 76; ++i) {
        ecr += QChar(u'A' + i % 26);
        pi += QChar(u'0' + i % 10);
    }
    const QStringList lines = Printed("SS123456.prt", ecr, "04/22/2024 14:06", pi);
    ExpectGoldenFile(FolderFile("SS123456.prt"), "SS123456.prt");
    EXPECT_FALSE(QFile::exists(FolderFile("Spx.prt")));
    EXPECT_TRUE(LineWith(lines, "Electronically filed").contains("1. [x]"));
    EXPECT_TRUE(
        LineWith(lines, "Electronically filed").endsWith("Date: 04/22/2024    Time: 14:05:00 00"));
    EXPECT_TRUE(LineWith(lines, "2. [").contains("2. [ ] Manually"));
    EXPECT_EQ(LineWith(lines, "Date and time of ECR"),
              QString(15, u' ') + "Date and time of ECR file creation: 04/22/2024 14:05");
    const QString signer = LineWith(lines, "I certify that I intend");
    EXPECT_EQ(signer.mid(2, 11), QStringLiteral("|Ada Quill "));
    EXPECT_EQ(signer.mid(58, 2), QStringLiteral("|Y"));
    EXPECT_EQ(LineWith(lines, "2 |Printed name").mid(18),
              QStringLiteral("Ada Quill") + QString(32, u'_'));
    EXPECT_EQ(LineWith(lines, "4 |Signature date").mid(18),
              QStringLiteral("04/22/2024") + QString(31, u'_'));
    const qsizetype stamp = IndexWith(lines, "04/22/2024 14:06");
    // The second column starts 35 places after the first: the 16 characters of the stamp and 19
    // blanks, or 30 of a fingerprint and 5 blanks.
    EXPECT_EQ(lines.at(stamp).mid(19),
              QStringLiteral("04/22/2024 14:05") + QString(19, u' ') + "04/22/2024 14:06");
    EXPECT_EQ(lines.at(stamp + 2).mid(19), ecr.mid(0, 30) + QString(5, u' ') + pi.mid(0, 30));
    EXPECT_EQ(lines.at(stamp + 3).mid(19), ecr.mid(30, 30) + QString(5, u' ') + pi.mid(30, 30));
    // The last piece is 16 characters long, so 19 blanks are needed to keep the PI column in
    // place.
    EXPECT_EQ(lines.at(stamp + 4).mid(19), ecr.mid(60) + QString(19, u' ') + pi.mid(60));
    EXPECT_EQ(ecr.mid(60).size(), 16);
}

TEST_F(WorksheetSPagePrintTest, ABuildSignedManuallyLeavesTheSignatureBlank) {
    // A build stamp without a fingerprint: box 1 is marked, yet the file is still Spx.prt.
    gECRDateTime = QStringLiteral("04/22/2024 14:05");
    // A Null date and 12/31/1965 both count as not signed electronically, even though Master has a
    // name and title.
    for (const FieldValue& date :
         {FieldValue::null(),
          FieldValue::date(ToDateValue(QDateTime(QDate(1965, 12, 31), QTime())))}) {
        SignMaster(date);
        const QStringList lines = Printed("Spx.prt");
        EXPECT_TRUE(LineWith(lines, "Electronically filed").contains("1. [x]"));
        // The 58 characters end with the bar and the first place of the next box, which must be
        // blank where a signed page has Y.
        EXPECT_EQ(LineWith(lines, "I certify that I intend").mid(2, 58),
                  QStringLiteral("|") + QString(55, u' ') + "| ");
        EXPECT_EQ(LineWith(lines, "2 |Printed name").mid(18), QString(41, u'_'));
    }
}

TEST_F(WorksheetSPagePrintTest, EachOfItsThreeItemsPrintsTheWholeWorksheet) {
    // The items are looked up in the registry, so the modules must be installed first.
    InstallWorksheetModules();
    for (const char* item : {"Sp1", "Sp2", "Sp3"}) {
        // Without the removal, an item that printed nothing would be compared with the file of the
        // item before it and pass.
        QFile::remove(FolderFile("Spx.prt"));
        LookupWorksheetItem(QString::fromLatin1(item))->routines.print(0, item);
        ExpectGoldenFile(FolderFile("Spx.prt"), "Spx.prt");
    }
    EXPECT_EQ(printer.printed.size(), 3u);
}

TEST_F(WorksheetSPagePrintTest, IntoAnOpenFileItAddsOnePageAndLeavesTheFileOpen) {
    const QString path = FolderFile("whole.prt");
    const int fileNo = OpenPrintFile(path);
    PrintFileOf(fileNo).printLine(QStringLiteral("caller's page"));
    PrintWorksheetS(fileNo);
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    ClosePrintFile(fileNo);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile("Spx.prt")));
    const QStringList lines = ReadPrintFileLines(path);
    // The page goes after the caller's line and starts with its own portrait form feed. The count
    // below makes sure there is no second page.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"caller's page", "\x0c\x01"}));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const QString& line) { return line.startsWith(u'\x0c'); }),
              1);
}

TEST_F(WorksheetSPagePrintTest, MissingRowsOrABadProviderNumberWriteNoFile) {
    gDB->Execute("DELETE FROM Master");
    EXPECT_THROW(PrintWorksheetS(0), DbError);
    // Puts a Master row back, so that the next failure can come only from the missing line of Sp1.
    gDB->Execute("INSERT INTO Master (FormNum) VALUES ('224')");
    gDB->Execute("DELETE FROM Sp1 WHERE LineNum = ?", {Currency::fromWhole(4)});
    try {
        PrintWorksheetS(0);
        ADD_FAILURE() << "a missing line 4 must fail";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.description().startsWith("Worksheet S Part I has no line 3 or 4"));
    }
    // Both failures must come before the file is opened, or an empty or partial Spx.prt would be
    // left behind.
    EXPECT_FALSE(QFile::exists(FolderFile("Spx.prt")));

    gDB->Execute("INSERT INTO Sp1 (LineNum, Description, Col_1) VALUES (?, 'Medicare', 'F')",
                 {Currency::fromWhole(4)});
    // The number becomes part of the file name when a fingerprint is given, and these characters
    // cannot be used there. The print must fail with FileError and leave no print file of any name
    // in the folder.
    gProviderNumber = QStringLiteral("1/-../x");
    EXPECT_THROW(PrintWorksheetS(0, "fingerprint"), FileError);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(QDir(folder_.path()).entryList({"*.prt"}, QDir::Files).isEmpty());
}

} // namespace
