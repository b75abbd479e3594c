/*
 * Follows a print file from its number and path to the pages the printer receives. A file is
 * opened under a number, filled, closed, split into pages at its form feeds and handed to the
 * printer, which a recording one stands in for here. The tests check who closes and prints a file,
 * which result comes back and which boxes are shown. Orientation, debug mode and the report folder
 * are globals shared with the code under test, so the tests set them before the call.
 */
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "tests/store/print_test_support.h"
#include "tests/support/temporary_settings.h"
#include "tests/support/test_responder.h"

namespace {

constexpr char kFormFeed = '\x0c';

class PrintOutputTest : public PrintFixture {
protected:
    // The file object goes out of scope on return, which closes the file, so the bytes are written
    // out before a caller prints or reads the path.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = FolderFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Lives as long as the fixture object, which gtest builds anew for each test.
    TemporarySettings settings_;
};

TEST_F(PrintOutputTest, FileNumbersAreTheLowestFreeAndFreedOnClose) {
    const int first = OpenPrintFile(FolderFile(QStringLiteral("one.prt")));
    const int second = OpenPrintFile(FolderFile(QStringLiteral("two.prt")));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    ClosePrintFile(first);
    EXPECT_THROW(PrintFileOf(first), FileError);
    // Number 2 is still open, yet the new file gets the freed 1 and not 3. A number kept after its
    // file is closed may therefore come to mean another file.
    EXPECT_EQ(OpenPrintFile(FolderFile(QStringLiteral("three.prt"))), 1);
    ClosePrintFile(1);
    ClosePrintFile(second);
}

TEST_F(PrintOutputTest, PrintFileNamesNeverLeaveTheReportFolder) {
    EXPECT_EQ(ReportPrintFilePath(QStringLiteral("14-1850.PRT")),
              FolderFile(QStringLiteral("14-1850.PRT")));
    // Both kinds of slash are refused, as are the parent folder alone, an empty name and a line
    // break inside a name.
    for (const char* name : {"../A.prt", "..", "sub/A.prt", "sub\\A.prt", "", "a\nb.prt"})
        EXPECT_THROW(ReportPrintFilePath(QString::fromLatin1(name)), FileError) << name;
    // With no report folder set, even a plain file name is refused.
    gCRFFolder.clear();
    EXPECT_THROW(ReportPrintFilePath(QStringLiteral("A.prt")), FileError);
}

TEST_F(PrintOutputTest, RoutineOutputOwnFileIsPrintedCallersFileStaysOpen) {
    RecordingPrinter printer;
    {
        // Caller's number 0 makes the output open a file of its own under the given name; finish
        // then closes it and prints it.
        PrintRoutineOutput output(0, QStringLiteral("X.prt"));
        output.file().printLine(QStringLiteral("own"));
        output.finish(2);
        EXPECT_FALSE(IsPrintFileOpen(output.fileNo()));
    }
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed.at(0).sourcePath, FolderFile(QStringLiteral("X.prt")));
    // The routine wrote no orientation code, so the 2 comes from the argument of finish.
    EXPECT_EQ(printer.printed.at(0).pages.at(0).orientation, 2);

    const int callers = OpenPrintFile(FolderFile(QStringLiteral("caller.prt")));
    {
        // With an open file's number the text goes into that file and the name X.prt is not used
        // for printing: finish neither closes nor prints, so the count of printed files stays at
        // 1.
        PrintRoutineOutput output(callers, QStringLiteral("X.prt"));
        output.file().printLine(QStringLiteral("into the caller's"));
        output.finish(2);
    }
    EXPECT_TRUE(IsPrintFileOpen(callers));
    EXPECT_EQ(printer.printed.size(), 1u);
    ClosePrintFile(callers);

    // A routine that fails leaves its own file closed and unprinted.
    EXPECT_THROW(
        {
            PrintRoutineOutput output(0, QStringLiteral("Y.prt"));
            throw FileError(QStringLiteral("disk full"));
        },
        FileError);
    // The caller's file was closed above, so Y.prt had the lowest free number, 1. Leaving the
    // scope by the exception freed it without finish.
    EXPECT_FALSE(IsPrintFileOpen(1));
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_THROW(PrintRoutineOutput(5, QStringLiteral("X.prt")), FileError)
        << "a caller's number must name an open file";
}

TEST(PrintPages, FormFeedsAndOrientationCodes) {
    struct Case {
        const char* name;
        QStringList lines;
        int firstOrientation;
        QList<PrintPage> pages;
    };
    const QString ff(QChar(12));
    for (const Case& c : {
             Case{"landscape code on the first line, no empty page before it",
                  {ff + QChar(2), "a"},
                  1,
                  {{2, {"", "a"}}}},
             Case{"two form feeds after text give one empty page",
                  {"a", ff + ff + "b"},
                  1,
                  {{1, {"a"}}, {1, {}}, {1, {"b"}}}},
             Case{"another character after a form feed is printed",
                  {"a", ff + "Xb"},
                  2,
                  {{2, {"a"}}, {2, {"Xb"}}}},
             Case{"a code not behind a form feed is text",
                  {QString("a") + QChar(2)},
                  1,
                  {{1, {QString("a") + QChar(2)}}}},
             Case{"a form feed alone keeps the orientation before it",
                  {ff + QChar(1), "s", ff + QChar(2), "a", ff, "a2", ff + QChar(1) + "p"},
                  2,
                  {{1, {"", "s"}}, {2, {"", "a"}}, {2, {"", "a2"}}, {1, {"p"}}}},
             Case{"an empty file has no page", {}, 1, {}},
         }) {
        // A form feed ends the page before it, except at the very start, where there is none. A 1
        // or 2 right behind it sets the orientation and is removed; what is left of the line, even
        // if empty, is the new page's first line. So a form feed with code 2 and then "a" give one
        // landscape page of two lines, "" and "a".
        EXPECT_EQ(SplitPrintPages(c.lines, c.firstOrientation), c.pages) << c.name;
    }
}

TEST_F(PrintOutputTest, PrintFileToPrinterResults) {
    const QString path =
        WriteFile(QStringLiteral("P.prt"), QByteArray("\x0c\x02\r\nline one\r\n\r\n"));
    {
        // No printer: 1, even for a file that does not exist.
        int orientation = 1;
        EXPECT_EQ(PrintFileToPrinter(FolderFile(QStringLiteral("none.prt")), orientation), 1);
    }
    RecordingPrinter printer;
    int orientation = 1;
    // The same missing file now gives 2 instead of 1: the printer is looked for before the file.
    EXPECT_EQ(PrintFileToPrinter(FolderFile(QStringLiteral("none.prt")), orientation), 2);
    EXPECT_TRUE(printer.printed.empty());

    SetPortraitLayout();
    // Orientation 0 asks for the current layout, here portrait, and the caller's variable is
    // changed to 1. The file's own code still wins, so the page is printed with orientation 2.
    orientation = 0;
    LastPageOrientation = 1;
    EXPECT_EQ(PrintFileToPrinter(path, orientation), 0);
    EXPECT_EQ(orientation, 1) << "replaced by PageOrientation";
    EXPECT_EQ(LastPageOrientation, 0);
    ASSERT_EQ(printer.printed.size(), 1u);
    // The last line break ends the blank third line and does not begin a fourth.
    EXPECT_EQ(printer.printed.at(0).pages, (QList<PrintPage>{{2, {"", "line one", ""}}}));
    EXPECT_EQ(printer.printed.at(0).pointSize, 7);
    EXPECT_TRUE(printer.printed.at(0).highQuality);

    SaveSetting(QStringLiteral("Corvale"), QStringLiteral("Printing"),
                QStringLiteral("PrintQuality"), QStringLiteral("False"));
    for (const char* name : {"R.LST", "r.lst"}) {
        const QString list = WriteFile(QString::fromLatin1(name), "x\r\n");
        PrintFileToPrinter(list, orientation);
        // The name is matched by case: R.LST gets the larger type, while r.lst is printed in 7
        // points like other files.
        EXPECT_EQ(printer.printed.back().pointSize, name[0] == 'R' ? 9.5 : 7) << name;
        EXPECT_FALSE(printer.printed.back().highQuality);
    }
}

TEST_F(PrintOutputTest, DebugModeAsksFirst) {
    RecordingPrinter printer;
    ScriptedMessageBoxes boxes;
    gDebug = true;
    const QString path = WriteFile(QStringLiteral("D.prt"), "x\r\n");
    const QByteArray before = ReadFileBytes(path);
    boxes.expect(QStringLiteral("Print ") + path + u'?', vb::No);
    int orientation = 2;
    // Answering No returns 0, just as a finished print does, so the result alone does not tell a
    // caller whether anything was printed.
    EXPECT_EQ(PrintFileToPrinter(path, orientation), 0);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(boxes.shown().at(0).style, vb::YesNo | vb::DefaultButton2);
    boxes.expect(QStringLiteral("Print "), vb::Yes);
    PrintFileToPrinter(path, orientation);
    EXPECT_EQ(printer.printed.size(), 1u);
    // A global that outlives the test: left on, it would make later tests that print ask first.
    gDebug = false;
}

TEST_F(PrintOutputTest, PrintingErrorIsReportedAndPdfOutputAnnounced) {
    RecordingPrinter printer;
    ScriptedMessageBoxes boxes;
    const QString path = WriteFile(QStringLiteral("E.prt"), "x\r\n");
    printer.failure = QStringLiteral("Paper jam");
    boxes.expect(QStringLiteral("The following error occurred during print of document:\n\r\r"
                                "Paper jam"));
    LastPageOrientation = 2;
    int orientation = 2;
    EXPECT_EQ(PrintFileToPrinter(path, orientation), print_result::PrinterFault);
    // The last orientation goes back to 0 after a failed print too, as it does after a good one.
    EXPECT_EQ(LastPageOrientation, 0);
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Printing Error"));
    EXPECT_EQ(boxes.shown().at(0).style, vb::OKOnly | vb::Critical);

    printer.failure.clear();
    printer.pdfPath = FolderFile(QStringLiteral("E.pdf"));
    // When the printer reports a PDF path, a box naming that path follows the print, and the
    // result is still 0.
    boxes.expect(printer.pdfPath);
    EXPECT_EQ(PrintFileToPrinter(path, orientation), 0);
}

} // namespace
