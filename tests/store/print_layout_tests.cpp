/*
 * Checks the text that the print routines lay out: page headers, centring, column positions,
 * wrapping and fixed-width amounts. Most tests set an orientation, let a writer fill a new print
 * file, close it and compare the lines read back; the amount formats are compared directly as
 * strings. The orientation set before a header decides the column it is centred on and the code
 * behind its form feed. Page and line counters belong to the caller and are passed on from one
 * header to the next.
 */
#include "platform/db/database.h"
#include "store/header_lines.h"
#include "store/print_format.h"
#include "tests/store/print_test_support.h"

namespace {

class PageLayoutTest : public PrintFixture {
protected:
    // Runs the writer on a new print file and returns the file's lines.
    template <typename Write> QStringList Written(Write write) {
        // Each call uses the same name, so a test that calls this in a loop relies on the file
        // being started anew when it is opened. It is closed before it is read back.
        const QString path = FolderFile(QStringLiteral("layout.prt"));
        const int fileNo = OpenPrintFile(path);
        write(fileNo);
        ClosePrintFile(fileNo);
        return ReadPrintFileLines(path);
    }
    void SetHeaderLine(int line, const QString& text) {
        // An UPDATE changes rows that exist and adds none, so the table must have been made with
        // its numbered lines before this is called.
        gDB->Execute(QStringLiteral("UPDATE HeaderLines SET LineText = ? WHERE LineNum = ?"),
                     {text, FieldValue::integer(static_cast<int16_t>(line))});
    }
};

TEST_F(PageLayoutTest, FirstAndContinuedPageHeadersOfALandscapeWorksheet) {
    const QString path = FolderFile(QStringLiteral("A.prt"));
    const int fileNo = OpenPrintFile(path);
    SetLandscapeLayout();
    // The header raises the page number it is given, 0 to 1 and then 1 to 2, but sets the line
    // count afresh: 999 becomes 10.
    int page = 0, lines = 999;
    PrintPageHeader(fileNo, QStringLiteral("A"), page, lines);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(lines, 10);
    PrintPageHeader(fileNo, QStringLiteral("A"), page, lines);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(lines, 10);
    ClosePrintFile(fileNo);

    const QByteArray bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes.startsWith("\x0c\x02\r\n\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\x0c\r\n\r\n"))
        << "a second page starts with a form feed alone";
    const QStringList text = ReadPrintFileLines(path);
    // Landscape centres on column 88: the title has 26 characters, half is 13, so it starts in
    // column 75 behind 74 blanks.
    EXPECT_EQ(text.at(3), QString(75 - 1, u' ') + QStringLiteral("In lieu of Form CMS-224-14"));
    EXPECT_EQ(text.at(5).trimmed(), QStringLiteral("PRAIRIE HEALTH CENTER"));
    EXPECT_EQ(text.at(7).trimmed(), QStringLiteral("Period from  1/1/2023  to  12/31/2023"));
    // The form feed's own line is not in the line count, so page one fills entries 0 to 10. Page
    // two starts at entry 11, and its title is again three further on, at 14.
    EXPECT_EQ(text.at(14).trimmed(), QStringLiteral("In lieu of Form CMS-224-14, continued"));
    EXPECT_TRUE(gDB->TableExists(QStringLiteral("HeaderLines")))
        << "a report without header lines gets the table";
    ExpectGoldenFile(path, QStringLiteral("page_headers_a.prt"));
}

TEST_F(PageLayoutTest, ApprovalTextsAndCustomLinesByTitle) {
    EnsureHeaderLinesTable();
    struct Case {
        QString title;
        bool portrait;
        bool customLines;
        int expectedLines;
    };
    for (const Case& c : {Case{"S", true, false, 10}, Case{"S-1 Part I", true, false, 11},
                          Case{"S-2", true, true, 12}}) {
        SCOPED_TRACE(c.title.toStdString());
        SetHeaderLine(1,
                      c.customLines ? QStringLiteral("Prepared by Ames & Oak, CPAs") : QString());
        SetHeaderLine(2, QStringLiteral("   "));
        SetHeaderLine(3, c.customLines ? QStringLiteral("  Draft") : QString());
        int page = 0, lines = 0;
        const QStringList text = Written([&](int fileNo) {
            c.portrait ? SetPortraitLayout() : SetLandscapeLayout();
            PrintPageHeader(fileNo, c.title, page, lines);
        });
        EXPECT_EQ(lines, c.expectedLines);
        ASSERT_EQ(text.size(), lines + 1);
        const bool s = c.title == u"S";
        for (int row : {5, 6, 7})
            EXPECT_EQ(text.at(row).indexOf(QStringLiteral("Form Approved")) == 109 ||
                          text.at(row).indexOf(QStringLiteral("OMB No. 0938-1298")) == 109 ||
                          text.at(row).indexOf(QStringLiteral("Approval Expires 8-31-2025")) == 109,
                      s)
                << text.at(row).toStdString();
        if (c.title == u"S-1 Part I") {
            EXPECT_EQ(text.at(8).trimmed(),
                      QStringLiteral("Form Approved OMB No. 0938-1298 Approval Expires 8-31-2025"));
        }
        // Half of 28 characters is 14, so the first text starts in column 55 behind 54 blanks. The
        // second counts its two leading blanks: 7 characters, half is 3, so 65 blanks come before
        // them.
        if (c.customLines) {
            // Stored text printed as it is, leading blanks too, centred on column 69.
            EXPECT_EQ(text.at(8), QString(69 - 14 - 1, u' ') + "Prepared by Ames & Oak, CPAs");
            EXPECT_EQ(text.at(9), QString(69 - 3 - 1, u' ') + "  Draft");
        }
        // The date and time are compared as literal text, so the test needs the clock held at this
        // moment.
        EXPECT_EQ(text.at(lines - 1).trimmed(),
                  QStringLiteral("Worksheet %1        Friday, March 15, 2024 at 10:30:00 AM")
                      .arg(c.title));
    }
}

TEST_F(PageLayoutTest, OrientationCodeOnlyWhereTheOrientationChanges) {
    const QStringList text = Written([](int fileNo) {
        int page = 0, lines = 0;
        SetPortraitLayout();
        PrintPageHeader(fileNo, QStringLiteral("S-2"), page, lines);
        // Back to 0, so the next header is a first page again. It still gets no orientation code,
        // because the file is already in portrait.
        page = 0;
        PrintPageHeader(fileNo, QStringLiteral("S-3 Part I"), page, lines);
        SetLandscapeLayout();
        page = 0;
        PrintPageHeader(fileNo, QStringLiteral("A"), page, lines);
    });
    QStringList starts;
    for (const QString& line : text)
        if (line.startsWith(u'\x0c'))
            starts.append(line);
    // Code 1 is portrait and 2 landscape. The second header has the form feed alone, and the third
    // has a code because the layout changed before it.
    EXPECT_EQ(starts, (QStringList{"\x0c\x01", "\x0c", "\x0c\x02"}));
}

TEST_F(PageLayoutTest, CentringAndTheColumnRule) {
    SetPortraitLayout();
    const QStringList text = Written([](int fileNo) {
        PrintCentered(fileNo, QStringLiteral("In lieu of Form CMS-224-14"));
        // Half of 150 is 75, so centring on column 40 would start at -35; the text starts in
        // column 1 instead.
        PrintCentered(fileNo, QString(150, u'x'), 40); // starts before column 1
        PrintFile& file = PrintFileOf(fileNo);
        // After abc in columns 10 to 12 the next free column is 13. Column 12 has been passed, so
        // de goes to column 12 of a new line, and f to column 1 of another.
        file.printAt(10, QStringLiteral("abc"));
        file.printAt(12, QStringLiteral("de")); // past column 12: next line
        file.printAt(0, QStringLiteral("f"));   // below 1 counts as 1, already past it
        file.endLine();
    });
    EXPECT_EQ(text.at(0).indexOf(u'I'), 55) << "column 56";
    EXPECT_TRUE(text.at(1).startsWith(u'x'));
    EXPECT_EQ(text.mid(2), (QStringList{"         abc", "           de", "f"}));
}

TEST_F(PageLayoutTest, WordWrapping) {
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    for (const Case& c : {
             Case{"the quick brown fox", 9, {"the quick", "brown fox"}},
             Case{"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
             Case{"short", 10, {"short"}},
             Case{"", 10, {}},
         }) {
        SCOPED_TRACE(c.text.toStdString());
        // File number 0 writes nothing and returns the number of lines the text would take, so a
        // caller can measure before printing. Empty text takes none.
        EXPECT_EQ(PrintWordWrapped(0, 5, c.width, c.text), c.lines.size()) << "counting only";
        QStringList expected;
        for (const QString& line : c.lines)
            expected.append(QString(4, u' ') + line);
        // A line breaks at a blank, which is dropped: "the quick" just fills 9. A word longer than
        // the width is cut, so abcdefghijkl gives abcde and fghij, and "kl mn" fits in the last 5.
        EXPECT_EQ(Written([&](int fileNo) { PrintWordWrapped(fileNo, 5, c.width, c.text); }),
                  expected);
    }
}

TEST_F(PageLayoutTest, LineFillingLeavesTheShortRestToTheCaller) {
    struct Case {
        QString text;
        int width;
        QStringList written;
        QString rest;
    };
    // Text shorter than the width is not written but handed back trimmed, while text that just
    // fills it is written. With width 16, "Salaries and wag" is cut back to the blank after "and",
    // which stays on the line. Breaks also fall between ")" and "(" and after a full stop.
    for (const Case& c : {
             Case{"  short  ", 10, {}, "short"},
             Case{"abcdefghij", 10, {"abcdefghij"}, ""},
             Case{"Salaries and wages (note 3) of staff",
                  16,
                  {"Salaries and ", "wages (note 3) "},
                  "of staff"},
             Case{"(a)(b)(c)(d)", 5, {"(a)", "(b)", "(c)"}, "(d)"},
             Case{"Dept.Nursing.Home", 8, {"Dept.", "Nursing."}, "Home"},
         }) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        // Starts at 3 rather than 0 to show that the written lines are added to the caller's
        // count.
        int count = 3;
        QString rest;
        const QStringList lines =
            Written([&](int fileNo) { rest = PrintWrappedLines(fileNo, 1, text, c.width, count); });
        EXPECT_EQ(lines, c.written);
        EXPECT_EQ(rest, c.rest);
        // The text passed in is itself cut down to the rest, the same as the value returned, so a
        // caller that still needs the whole text must keep a copy.
        EXPECT_EQ(text, c.rest);
        EXPECT_EQ(count, 3 + c.written.size());
    }
}

TEST(PrintFieldFormats, AmountsAndAlignment) {
    struct Case {
        QString actual;
        QString expected;
    };
    // A whole amount has three blanks where the decimals would be, so its units line up with those
    // of 1,234.50. Text too wide for an amount or right-aligned field loses its left end:
    // -1,234.50 in 6 columns leaves 234.50. Whole amounts round halves away from zero, -1234.5 to
    // -1,235, and -0.49 becomes 0 without a sign. Null gives blanks.
    for (const Case& c : {
             Case{FormatAmountField(1234.0, 12), "    1,234   "},
             Case{FormatAmountField(1234.5, 12), "    1,234.50"},
             Case{FormatAmountField(FieldValue::null(), 12), QString(12, u' ')},
             Case{FormatAmountField(0.5, 6), "  0.50"},
             Case{FormatAmountField(-1234.5, 6), "234.50"},
             Case{FormatAmountField(*Currency::parse(u"12.01"), 6), " 12.01"},
             Case{FormatAmountField(Currency::fromWhole(1), 6), "  1   "},
             Case{FormatWholeAmount(1234.5, 13), "        1,235"},
             Case{FormatWholeAmount(-1234.5, 13), "       -1,235"},
             Case{FormatWholeAmount(0.49, 3), "  0"},
             Case{FormatWholeAmount(-0.49, 3), "  0"},
             Case{FormatWholeAmount(FieldValue::null(), 3), "   "},
             Case{AlignLeft(QStringLiteral("  ab "), 4), "ab  "},
             Case{AlignLeft(QStringLiteral("abcdef"), 4), "abcd"},
             Case{AlignRight(QStringLiteral("12345"), 3), "345"},
             Case{AlignRight(FieldValue::null(), 2), "  "},
         })
        EXPECT_EQ(c.actual, c.expected);
}

} // namespace
