/*
 * Checks which print routines a whole or selective print calls, in what order and with which file
 * number, without printing real worksheets. The routines in the registry are replaced by ones that
 * note the call and write their item code, and a recording printer keeps the documents handed to
 * it. With file number 0 a whole print makes and prints one provider file; with an open file's
 * number it writes there, prints nothing and leaves the file open.
 */
#include "platform/db/database.h"
#include "shell/message_log.h"
#include "shell/worksheet_registry.h"
#include "store/header_lines.h"
#include "store/whole_report_print.h"
#include "tests/store/print_test_support.h"
#include "tests/support/test_responder.h"

namespace {

// S1p2r stands for the site reports, whatever their number. Sp2, Sp3, A21p2 and Bp2 are absent
// because choosing them leads to the routine of their first part.
const QStringList kPrintCodes{"Sp1", "S1p1", "S1p2r", "S2",  "S3p1", "S3p2", "S3p3", "A",
                              "A1",  "A2",   "A21p1", "Bp1", "B1",   "E",    "E1",   "F1"};

// Every worksheet's print routine replaced by one that writes its code into the caller's
// file, or, with file number 0, prints a file of its own, and records the call.
class WholeReportPrintTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        for (const QString& code : kPrintCodes)
            SetWorksheetRoutines(code,
                                 {nullptr, nullptr, [this](int fileNo, const QString& item) {
                                      calls.append(QStringLiteral("%1:%2").arg(fileNo).arg(item));
                                      prefixSeen.append(gMsgLogPrefix);
                                      PrintRoutineOutput output(fileNo, item + ".prt");
                                      output.file().printLine(item);
                                      output.finish(1);
                                  }});
    }
    void TearDown() override {
        // The routines hold a pointer to this fixture, so they must leave the registry before it
        // is destroyed.
        for (const QString& code : kPrintCodes)
            SetWorksheetRoutines(code, {});
        PrintFixture::TearDown();
    }
    void AddDirectoryRows(const QStringList& items) {
        for (const QString& item : items)
            RecordWorksheetAction(item, QStringLiteral("Make"), 1);
    }
    QStringList calls;
    QStringList prefixSeen;
    RecordingPrinter printer;
};

TEST_F(WholeReportPrintTest, WholeReportGoesIntoTheProviderFileInOrder) {
    // The site reports are recorded in reverse and expected in number order. The other worksheets
    // are expected although A alone of them is recorded here: the site reports are what the
    // directory adds.
    AddDirectoryRows({"S1p2r01", "S1p2r00", "A"});
    PrintAllWorksheets(0);
    const QString path = FolderFile(QStringLiteral("14-1850.PRT"));
    EXPECT_EQ(ReadPrintFileLines(path),
              (QStringList{"Sp1", "S1p1", "S1p2r00", "S1p2r01", "S2", "S3p1", "S3p2", "S3p3", "A",
                           "A1", "A2", "A21p1", "Bp1", "B1", "E", "E1", "F1"}));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).sourcePath, path);
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 1);
}

TEST_F(WholeReportPrintTest, WholeReportIntoTheCallersFileLeavesItOpen) {
    const int fileNo = OpenPrintFile(FolderFile(QStringLiteral("PI.txt")));
    PrintAllWorksheets(fileNo);
    EXPECT_TRUE(IsPrintFileOpen(fileNo));
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_FALSE(QFile::exists(FolderFile(QStringLiteral("14-1850.PRT"))));
    ClosePrintFile(fileNo);
    // No site report is recorded, so S1p2r is not called: 16 codes give 15 calls.
    EXPECT_EQ(calls.size(), kPrintCodes.size() - 1);
}

TEST_F(WholeReportPrintTest, ProviderNumberCannotNameAFileOutsideTheFolder) {
    // The provider number becomes the name of the print file, so a path in it has to be refused
    // before the first routine runs.
    gProviderNumber = QStringLiteral("../14-1850");
    EXPECT_THROW(PrintAllWorksheets(0), FileError);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(WholeReportPrintTest, SelectionListPutsTheSFamilyFirst) {
    AddDirectoryRows(CreationList());
    AddDirectoryRows({"S1p2r00"});
    EnsureHeaderLinesTable();
    const QStringList full{"S  Part-1 (Sp1)",
                           "S  Part-2 (Sp2)",
                           "S  Part-3 (Sp3)",
                           "S-1  Part-1 (S1p1)",
                           "S-1  Part-2  Report 00 (S1p2r00)",
                           "S-2 (S2)",
                           "S-3  Part-1 (S3p1)",
                           "S-3  Part-2 (S3p2)",
                           "S-3  Part-3 (S3p3)",
                           "A (A)",
                           "A-1 (A1)",
                           "A-2 (A2)",
                           "A-2-1  Part-1 (A21p1)",
                           "A-2-1  Part-2 (A21p2)",
                           "B  Part-1 (Bp1)",
                           "B  Part-2 (Bp2)",
                           "B-1 (B1)",
                           "E (E)",
                           "E-1 (E1)",
                           "F-1 (F1)"};
    EXPECT_EQ(SelectivePrintEntries(), full);
    // Without its directory row a worksheet drops out of the list, and the order of the rest
    // stays.
    gDB->Execute(QStringLiteral("DELETE FROM Worksheets WHERE Item = ?"), {QStringLiteral("E1")});
    QStringList withoutE1 = full;
    withoutE1.removeAll(QStringLiteral("E-1 (E1)"));
    EXPECT_EQ(SelectivePrintEntries(), withoutE1);
    EXPECT_EQ(EntryItemCode(QStringLiteral("S-1  Part-2  Report 00 (S1p2r00)")),
              QStringLiteral("S1p2r00"));
}

TEST_F(WholeReportPrintTest, SelectedWorksheetsPrintAsJobsOfTheirOwn) {
    struct Case {
        QStringList chosen;
        QStringList calls;
    };
    // Parts printed by one routine are merged for A-2-1 and S, and Sp2 alone still calls Sp1. Both
    // parts of B call Bp1 twice, giving two documents. An entry with an unknown code, like an
    // empty choice, prints nothing.
    for (const Case& c : {
             Case{{"A-2-1  Part-1 (A21p1)", "A-2-1  Part-2 (A21p2)"}, {"0:A21p1"}},
             Case{{"S  Part-1 (Sp1)", "S  Part-2 (Sp2)", "S  Part-3 (Sp3)"}, {"0:Sp1"}},
             Case{{"S  Part-2 (Sp2)"}, {"0:Sp1"}},
             Case{{"B  Part-1 (Bp1)", "B  Part-2 (Bp2)"}, {"0:Bp1", "0:Bp1"}},
             Case{{"S-1  Part-2  Report 03 (S1p2r03)", "A (A)", "A-1 (A1)"},
                  {"0:S1p2r03", "0:A", "0:A1"}},
             Case{{"Z (Zz)"}, {}},
             Case{{}, {}},
         }) {
        SCOPED_TRACE(c.chosen.join(u',').toStdString());
        // The records belong to the fixture and would add up over the cases, so they are emptied
        // before each one.
        calls.clear();
        prefixSeen.clear();
        printer.printed.clear();
        PrintSelectedWorksheets(c.chosen);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(printer.printed.size(), static_cast<size_t>(c.calls.size()));
        // The message log prefix is "P" while a routine runs and is empty again once the selection
        // is done.
        EXPECT_EQ(prefixSeen, QStringList(c.calls.size(), QStringLiteral("P")));
        EXPECT_TRUE(gMsgLogPrefix.isEmpty());
    }
}

TEST_F(WholeReportPrintTest, PrintingErrorDuringSelectivePrintReachesTheUser) {
    ScriptedMessageBoxes boxes;
    // The recording printer throws this text as a PrinterError when it gets the document, after
    // the worksheet's own routine has written its page.
    printer.failure = QStringLiteral("Printer offline");
    boxes.expect(QStringLiteral("Printer offline"));
    PrintSelectedWorksheets({QStringLiteral("A (A)")});
    // The error goes to the message box alone: no message log table is made for the prefix, which
    // is cleared in spite of the failure.
    EXPECT_FALSE(gDB->TableExists(MessageLogTable(QStringLiteral("P"))));
    EXPECT_TRUE(gMsgLogPrefix.isEmpty());
}

} // namespace
