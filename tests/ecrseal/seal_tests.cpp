// The EcrSeal export: appending and checking the fingerprint lines of ECR and PI files, the
// log, the results and the file errors.

#include "seal_test_files.h"

#include "ecrseal/ecrseal.h"
#include "tests/support/hang_bound.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace ecrseal_test;

namespace {

// No record begins with "4", because such a line would end the part of an ECR file that the
// fingerprint covers.
const std::string kEcrBody = "1  12345620231231\r\n"
                             "2  0000000000001 ANYTOWN HEALTH CENTER\r\n"
                             "3A000000000100000100000000123456\r\n"
                             "3A000000000200000100000000004321\r\n";

// Matches the 99 fill characters that seal() puts in its output buffer, so equality shows that the
// call wrote nothing there.
const std::string kUntouched(99, '#');

// Gives the form that text mode hashes. A CR goes only when an LF follows it, so "a\r\nb\r"
// becomes "a\nb\r" and a lone CR stays.
std::string LinesOf(const std::string& text) {
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lf += text[i];
    return lf;
}

// The 76 characters are cut into 30, 30 and 16. Each prefix is 20 columns wide and the line number
// in it is blank, 1 and 2, so the first line takes 20 + 30 + 2 = 52 bytes.
std::string EcrLines(const std::string& fingerprint) {
    return "4           1       " + fingerprint.substr(0, 30) + "\r\n" + "4           1 1     " +
           fingerprint.substr(30, 30) + "\r\n" + "4           1 2     " + fingerprint.substr(60) +
           "\r\n";
}

// Uses the same cut as the ECR lines, but numbers them from 1 to 3. That is why the warnings for a
// missing middle line differ between the two kinds of file.
std::string PrintImageLines(const std::string& fingerprint) {
    return "***FINGERPRINT Line 1 " + fingerprint.substr(0, 30) + "\r\n" +
           "***FINGERPRINT Line 2 " + fingerprint.substr(30, 30) + "\r\n" +
           "***FINGERPRINT Line 3 " + fingerprint.substr(60) + "\r\n";
}

struct SealCall {
    std::int32_t result;
    std::string out;
    std::string log;
    int error; // errno right after the call
};

// Each test gets a new fixture and so an empty folder. The log appears beside the sealed file,
// which is why logPath() points into that same folder.
class EcrSealTest : public testing::Test {
protected:
    SealCall seal(const std::string& path, std::int32_t binary = 0, std::int32_t printImage = 0,
                  std::int32_t log = 1) {
        // An earlier log is removed first, so the text returned can only come from this call. When
        // the call makes no log, ReadFile finds nothing to open and the field is empty.
        std::filesystem::remove(logPath());
        char out[100];
        // The fill shows whether the call left the buffer alone, emptied it or wrote a
        // fingerprint. The last byte is a NUL, so the buffer can be read as a string even when it
        // is untouched.
        std::memset(out, '#', sizeof out - 1);
        out[sizeof out - 1] = '\0';
        errno = 0;
        const std::int32_t result = EcrSeal(path.c_str(), out, &binary, &printImage, &log);
        // Taken before the log is read, because opening a missing log would replace errno.
        const int error = errno;
        return {result, out, ReadFile(logPath()), error};
    }
    std::string logPath() const { return folder.path("EcrSeal.log").string(); }
    // The last argument is the value the log shows, not the one passed to EcrSeal. The two run
    // opposite ways: a printImage of 0 is logged as PrintFormat=1, and 1 or 5 as PrintFormat=0.
    static std::string header(const std::string& path, int binary, int printFormat) {
        return "Calculate fingerprint for " + path + "\nOptions: Binary=" + std::to_string(binary) +
               "  PrintFormat=" + std::to_string(printFormat) + "\n";
    }

    TempFolder folder;
};

TEST_F(EcrSealTest, SealsAnEcrFileWithThreeType4Lines) {
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    const SealCall call = seal(path);
    const std::string fingerprint = FingerprintOf(LinesOf(kEcrBody));
    EXPECT_EQ(call.result, kEcrSealOk);
    EXPECT_EQ(call.out, fingerprint);
    EXPECT_EQ(ReadFile(path), kEcrBody + EcrLines(fingerprint));
    // When lines are appended, the log repeats the fingerprint after the header in the same 30, 30
    // and 16 characters as the file.
    EXPECT_EQ(call.log, header(path, 0, 1) + fingerprint.substr(0, 30) + "\n" +
                            fingerprint.substr(30, 30) + "\n" + fingerprint.substr(60) + "\n");
}

TEST_F(EcrSealTest, SealingTwiceAppendsOnceAndMatches) {
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    const SealCall first = seal(path);
    const std::string sealed = ReadFile(path);
    const SealCall second = seal(path);
    EXPECT_EQ(first.result, kEcrSealOk);
    EXPECT_EQ(second.result, kEcrSealOk);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(ReadFile(path), sealed);
    // The second call only compares, so its log stops after the header. Fingerprint parts here
    // would mean that lines had been appended again.
    EXPECT_EQ(second.log, header(path, 0, 1));
}

TEST_F(EcrSealTest, TextModeIgnoresCrLfAndBinaryModeDoesNot) {
    const std::string crlf = folder.write("crlf", kEcrBody);
    const std::string lf = folder.write("lf", LinesOf(kEcrBody));
    EXPECT_EQ(seal(crlf, 0, 0, 0).out, seal(lf, 0, 0, 0).out);

    const std::string crlfBinary = folder.write("crlf-binary", kEcrBody);
    const std::string lfBinary = folder.write("lf-binary", LinesOf(kEcrBody));
    // With binary set, the CR bytes count as well, so the same records with other line ends give
    // another fingerprint.
    const SealCall binary = seal(crlfBinary, 1, 0, 0);
    EXPECT_EQ(binary.out, FingerprintOf(kEcrBody));
    EXPECT_NE(binary.out, seal(lfBinary, 1, 0, 0).out);
    // Appended lines end in CR LF in both modes.
    EXPECT_EQ(ReadFile(crlfBinary), kEcrBody + EcrLines(binary.out));
}

TEST_F(EcrSealTest, ChangedRecordOfASealedFileFailsTheCheck) {
    for (const char* record : {"ANYTOWN", "0000123456"}) {
        SCOPED_TRACE(record);
        const std::string path = folder.write("FQ123456.23A1", kEcrBody);
        ASSERT_EQ(seal(path).result, kEcrSealOk);
        std::string changed = ReadFile(path);
        // Flipping the lowest bit turns "A" into "@" and "0" into "1". Both places lie inside a
        // record, past its first column, so the line keeps its type and the file its length, and
        // only the comparison can fail.
        changed[changed.find(record)] ^= 1;
        folder.write("FQ123456.23A1", changed);

        const SealCall call = seal(path);
        EXPECT_EQ(call.result, kEcrSealCheckFailed);
        EXPECT_EQ(call.log,
                  header(path, 0, 1) + "EcrSeal: warning: ecr fingerprint does not match\n");
        // On a mismatch the caller receives the fingerprint of the file as it is now, while the
        // old lines stay in the file. The first kEcrBody.size() bytes are the changed body without
        // those lines.
        EXPECT_EQ(call.out, FingerprintOf(LinesOf(changed.substr(0, kEcrBody.size()))));
        EXPECT_EQ(ReadFile(path), changed);
    }
}

TEST_F(EcrSealTest, MalformedOrIncompleteLinesFailTheCheck) {
    const std::string lines = EcrLines(FingerprintOf(LinesOf(kEcrBody)));
    const std::size_t secondLine = lines.find("4           1 1");
    const std::size_t thirdLine = lines.find("4           1 2");
    const struct {
        std::string tail;
        std::string warning;
    } cases[] = {
        {lines.substr(0, secondLine), "ecr fingerprint incomplete,\nonly 1 lines found\n"},
        {lines.substr(0, thirdLine), "ecr fingerprint incomplete,\nonly 2 lines found\n"},
        {"4 something else\r\n" + lines, "ecr fingerprint not in proper format\n"},
        {lines.substr(0, secondLine) + lines.substr(thirdLine),
         "ecr fingerprint line 1 not found\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const std::string path = folder.write("FQ123456.23A1", kEcrBody + c.tail);
        const SealCall call = seal(path);
        EXPECT_EQ(call.result, kEcrSealCheckFailed);
        EXPECT_EQ(call.log, header(path, 0, 1) + "EcrSeal: warning: " + c.warning);
        EXPECT_EQ(ReadFile(path), kEcrBody + c.tail);
    }
}

// With its line end the long line has 601 bytes and is read as 255, 255 and 91, none of them
// beginning with "4". In the split file the second piece begins exactly at the "4", so it is taken
// for a type 4 line although it stands in the middle of a line.
TEST_F(EcrSealTest, LongLinesAreReadInPiecesOf255Bytes) {
    // A long line is covered whole ...
    const std::string longLine = std::string(600, 'x') + "\n";
    EXPECT_EQ(seal(folder.write("long", longLine), 0, 0, 0).out, FingerprintOf(longLine));

    // ... but a piece that happens to begin with "4" ends the covered part of an ECR file.
    const std::string split = std::string(255, 'x') + "4 more\n";
    const std::string path = folder.write("split", split);
    const SealCall call = seal(path);
    EXPECT_EQ(call.result, kEcrSealCheckFailed);
    EXPECT_EQ(call.out, FingerprintOf(std::string(255, 'x')));
    EXPECT_EQ(call.log,
              header(path, 0, 1) + "EcrSeal: warning: ecr fingerprint not in proper format\n");
    EXPECT_EQ(ReadFile(path), split);
}

TEST_F(EcrSealTest, ANulEndsWhatItsPieceAdds) {
    // The length 6 is needed because a plain literal would stop at the NUL. The first piece adds
    // only "ab" and loses its own line end with the rest, and the next line adds "ef\n", which
    // gives "abef\n".
    const std::string bytes = std::string("ab\0cd\n", 6) + "ef\n";
    EXPECT_EQ(seal(folder.write("nul", bytes), 0, 0, 0).out, FingerprintOf("abef\n"));
}

TEST_F(EcrSealTest, PrintImageFileGetsAndChecksItsOwnLines) {
    const std::string body = "\f1   WORKSHEET S\r\n   LINE 1\r\n";
    const std::string path = folder.write("PI123456.23A1", body);
    // The flag is 5 here and 1 further down, so a nonzero value other than 1 must choose the print
    // image form too.
    const SealCall call = seal(path, 0, 5);
    const std::string fingerprint = FingerprintOf(LinesOf(body));
    EXPECT_EQ(call.result, kEcrSealOk);
    EXPECT_EQ(call.out, fingerprint);
    EXPECT_EQ(call.log.substr(0, header(path, 0, 0).size()), header(path, 0, 0));
    const std::string sealed = body + PrintImageLines(fingerprint);
    EXPECT_EQ(ReadFile(path), sealed);
    EXPECT_EQ(seal(path, 0, 5).result, kEcrSealOk);

    const std::size_t second = sealed.find("***FINGERPRINT Line 2");
    const std::size_t third = sealed.find("***FINGERPRINT Line 3");
    std::string tampered = sealed;
    // The sealed text starts with the body, so an offset found in the body is valid in it. The
    // change touches a covered line and leaves the fingerprint lines whole.
    tampered[body.find("LINE")] = 'l';
    const struct {
        std::string content;
        std::string warning;
    } cases[] = {
        {tampered, "print image fingerprint does not match\n"},
        {sealed.substr(0, third), "print image fingerprint incomplete,\nonly 2 lines found\n"},
        {sealed.substr(0, second) + sealed.substr(third),
         "print image fingerprint line 2 not found\n"},
    };
    // The same path is rewritten for each case. Every one of them must fail the check and keep its
    // bytes, so a file with faulty lines does not get a second set appended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        folder.write("PI123456.23A1", c.content);
        const SealCall check = seal(path, 0, 1);
        EXPECT_EQ(check.result, kEcrSealCheckFailed);
        EXPECT_EQ(check.log, header(path, 0, 0) + "EcrSeal: warning: " + c.warning);
        EXPECT_EQ(ReadFile(path), c.content);
    }
}

TEST_F(EcrSealTest, ALastLineWithoutALineEndIsEndedSoTheSealChecksLater) {
    const std::string ecr = "1  12345620231231\r\n2  x\r\n3A0001";
    const std::string printImage = "\f1   WORKSHEET S\r\n   LINE 1";
    // Each body is paired with what must stand before the fingerprint lines. A missing line end is
    // added as CR LF, and after a final CR only the LF is added, so "3A0001\r" ends in one CR LF
    // and not in two CRs. An empty file gets no line end, because it has no line to finish.
    const struct {
        std::int32_t printImage;
        std::string body;
        std::string ended; // the body as it lies before the fingerprint lines
    } cases[] = {
        {0, ecr, ecr + "\r\n"},
        {0, ecr + "\r", ecr + "\r\n"},
        {1, printImage, printImage + "\r\n"},
        {1, printImage + "\r", printImage + "\r\n"},
        // The added line end falls into a piece of its own.
        {0, std::string(255, 'x'), std::string(255, 'x') + "\r\n"},
        {0, "", ""},
    };
    for (const auto& c : cases) {
        for (const std::int32_t binary : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "printImage=" << c.printImage << " binary=" << binary
                                            << " body=" << testing::PrintToString(c.body));
            const std::string path = folder.write("sealed", c.body);
            const SealCall first = seal(path, binary, c.printImage, 0);
            const std::string sealed = ReadFile(path);
            // The second call shows why the added line end has to be covered by the first
            // fingerprint: on this reading it belongs to the body. If it were left out of the sum,
            // the file would fail its own check.
            const SealCall second = seal(path, binary, c.printImage, 0);
            EXPECT_EQ(first.result, kEcrSealOk);
            EXPECT_EQ(second.result, kEcrSealOk);
            // Binary mode covers the added CR LF in full, and text mode covers only its LF.
            EXPECT_EQ(first.out, FingerprintOf(binary ? c.ended : LinesOf(c.ended)));
            EXPECT_EQ(second.out, first.out);
            EXPECT_EQ(sealed,
                      c.ended + (c.printImage ? PrintImageLines(first.out) : EcrLines(first.out)));
            EXPECT_EQ(ReadFile(path), sealed);
        }
    }
}

// The path is looked up before the log is opened: although the log is switched on, none is
// created, and the message goes to stderr alone. The output buffer keeps its fill, unlike in the
// later failures that empty it.
TEST_F(EcrSealTest, NothingAtThePathIsReportedAndLeavesOutAlone) {
    const std::string path = folder.path("missing").string();
    testing::internal::CaptureStderr();
    const SealCall call = seal(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Corvale Internal Error: EcrSeal: Failed to locate fingerprint file " + path + "\n");
    EXPECT_EQ(call.result, kEcrSealFileError);
    EXPECT_EQ(call.error, ENOENT);
    EXPECT_EQ(call.out, kUntouched);
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

TEST_F(EcrSealTest, LogThatCannotBeOpenedIsReportedAndLeavesOutAlone) {
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    // A folder in the log's place makes opening it for writing fail with EISDIR. EcrSeal is called
    // directly below because seal() would first remove this empty folder and the log would then
    // open.
    std::filesystem::create_directory(logPath());
    char out[100] = "untouched";
    const std::int32_t off = 0, on = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(EcrSeal(path.c_str(), out, &off, &off, &on), kEcrSealFileError);
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Corvale Internal Error: EcrSeal: Failed to open Log file " + logPath() + "\n");
    EXPECT_STREQ(out, "untouched");
    // The file has no fingerprint lines yet, so equal bytes show that the failed log stopped the
    // call before anything was appended.
    EXPECT_EQ(ReadFile(path), kEcrBody);
}

// A folder passes the lookup, so this call gets further than one with a missing path: the log is
// opened and has its header, and the output buffer is emptied before reading fails.
TEST_F(EcrSealTest, FolderInsteadOfFileCannotBeOpened) {
    const std::string path = folder.path("sub").string();
    std::filesystem::create_directory(path);
    testing::internal::CaptureStderr();
    const SealCall call = seal(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "reading: Is a directory\n");
    EXPECT_EQ(call.result, kEcrSealFileError);
    EXPECT_EQ(call.error, EISDIR);
    EXPECT_EQ(call.out, "");
    EXPECT_EQ(call.log, header(path, 0, 1) + "EcrSeal: warning: cannot open " + path + " for ");
}

TEST_F(EcrSealTest, PathLongerThanTheShortPathBufferIsRefused) {
    std::filesystem::path deep = folder.path("");
    // The folder part alone reaches 200 characters, so the whole path exceeds the limit of 199
    // however short the temporary folder's name is. Parts of 40 characters stay well below what
    // file systems allow for one name.
    while (deep.string().size() < 200)
        deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    const std::string path = (deep / "FQ123456.23A1").string();
    std::ofstream(path, std::ios::binary) << kEcrBody;
    char out[100];
    const std::int32_t off = 0, on = 1;
    // Called without seal(), which would look for the log in the fixture's top folder. The log
    // lies beside the sealed file, deep in the tree, and is read from there below.
    EXPECT_EQ(EcrSeal(path.c_str(), out, &off, &off, &on), kEcrSealFileError);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(ReadFile(path), kEcrBody);
    EXPECT_NE(ReadFile((deep / "EcrSeal.log").string()).find("is longer than 199 characters"),
              std::string::npos);
}

TEST_F(EcrSealTest, LinesThatCannotBeAppendedAreAFileErrorAndLeaveTheFileAsItWas) {
    // The size limit set below applies to every file this process writes, including the log and
    // the captured stderr. The 4000 extra bytes make the limit large enough for both, so only the
    // append runs into it.
    const std::string body = kEcrBody + std::string(4000, 'x') + "\r\n";
    const std::string path = folder.write("FQ123456.23A1", body);
    // Writing beyond the file's present size fails with EFBIG instead of a signal.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous;
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit limit = previous;
    limit.rlim_cur = body.size();
    setrlimit(RLIMIT_FSIZE, &limit);
    testing::internal::CaptureStderr();
    const SealCall call = seal(path);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The limit and the signal handler are put back before the expectations, so they affect the
    // call under test and not the output of the test program.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(call.result, kEcrSealFileError);
    // The reason of the write that failed, not of the calls that tidied up after it.
    EXPECT_EQ(call.error, EFBIG);
    EXPECT_EQ(call.out, "");
    EXPECT_EQ(ReadFile(path), body);
    EXPECT_NE(call.log.find("EcrSeal: warning: cannot append the fingerprint lines to " + path),
              std::string::npos);
    EXPECT_NE(errors.find("appending: File too large"), std::string::npos);
}

// Runs the tool in a process of its own, so a call that waits forever (reading a FIFO or
// /dev/zero to its end) fails the test instead of holding it; returns the output with the exit
// status (124 when the call hung).
std::string SealByTool(const std::string& path, const std::string& options) {
    // The shell joins stderr to stdout, so messages and results arrive in one string. RunCommand
    // drops the exit status of what it runs, and so the command prints it as a last line.
    return RunCommand("timeout " + std::to_string(testsupport::kHangBoundSeconds) + " '" +
                      std::string(ECRSEAL_TOOL) + "' '" + path + "' " + options +
                      " 2>&1; echo exit=$?");
}

TEST_F(EcrSealTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end. The tool
    // has to find out what kind of file it has before it reads.
    const std::string fifo = folder.path("FQ123456.23A1").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string output = SealByTool(fifo, "--log");
    EXPECT_EQ(output, "reading: Not a regular file\nFingerprint: \nResult: 2 (file or log file not "
                      "found or not opened)\nexit=2\n");
    EXPECT_EQ(ReadFile(logPath()),
              header(fifo, 0, 1) + "EcrSeal: warning: cannot open " + fifo + " for ");

    EXPECT_NE(SealByTool("/dev/zero", "--binary").find("exit=2"), std::string::npos);

    // A FIFO in the log's place, which no one reads, is a log that cannot be opened.
    std::filesystem::remove(fifo);
    // The first tool run left a log here, and mkfifo fails when the name is already taken.
    std::filesystem::remove(logPath());
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    ASSERT_EQ(mkfifo(logPath().c_str(), 0600), 0);
    EXPECT_NE(SealByTool(path, "--log").find("Failed to open Log file"), std::string::npos);
    EXPECT_EQ(ReadFile(path), kEcrBody);
}

// Each case seals the path that the log itself would take, so opening the log would write it into
// the very file to be sealed. The two links show that the target counts and not just the name.
TEST_F(EcrSealTest, TheLogIsNeverOpenedOverTheSealedFile) {
    const std::string other = folder.write("FQ123456.23A1", kEcrBody);
    const struct {
        const char* name;
        std::function<void()> makeLog;
    } cases[] = {
        {"a file named like the log", [&] { folder.write("EcrSeal.log", kEcrBody); }},
        {"a hard link", [&] { std::filesystem::create_hard_link(other, logPath()); }},
        {"a symbolic link", [&] { std::filesystem::create_symlink(other, logPath()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes only the name. After the link cases the file behind the link is still there for
        // the next one.
        std::filesystem::remove(logPath());
        c.makeLog();
        char out[100] = "untouched";
        const std::int32_t off = 0, on = 1;
        testing::internal::CaptureStderr();
        // The failure must come before either file is written: the buffer stays untouched, and the
        // content read back through the log's path is still the plain body.
        EXPECT_EQ(EcrSeal(logPath().c_str(), out, &off, &off, &on), kEcrSealFileError);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Corvale Internal Error: EcrSeal: Failed to open Log file " + logPath() + "\n");
        EXPECT_STREQ(out, "untouched");
        EXPECT_EQ(ReadFile(logPath()), kEcrBody);
    }
}

TEST(EcrSealLibrary, ExportsOnlyEcrSeal) {
    const std::string symbols =
        RunCommand(std::string("nm -D --defined-only '") + ECRSEAL_LIBRARY + "'");
    std::istringstream lines(symbols);
    std::vector<std::string> names;
    // nm prints address, type and name, so the name is what follows the last space. If the library
    // cannot be read, the list is empty and the comparison fails as well.
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(line.rfind(' ') + 1));
    EXPECT_EQ(names, std::vector<std::string>{"EcrSeal"}) << symbols;
}

TEST(EcrSealTool, PrintsTheFingerprintAndReturnsTheResult) {
    TempFolder folder;
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    const std::string output =
        RunCommand(std::string("'") + ECRSEAL_TOOL + "' '" + path + "'; echo exit=$?");
    // The result number is also the exit status, which lets scripts tell 0 from 2 without reading
    // the text.
    EXPECT_EQ(output, "Fingerprint: " + FingerprintOf(LinesOf(kEcrBody)) +
                          "\nResult: 0 (fingerprint lines appended or matching)\nexit=0\n");
    EXPECT_NE(RunCommand(std::string("'") + ECRSEAL_TOOL + "' '" + path + "x'; echo exit=$?")
                  .find("exit=2"),
              std::string::npos);
}

// --check verifies the lines a file has and writes nothing: not the file, not a log.
TEST(EcrSealTool, CheckNeverWritesAndSaysWhyAFileFails) {
    TempFolder folder;
    const std::string fingerprint = FingerprintOf(LinesOf(kEcrBody));
    const std::string sealed = kEcrBody + EcrLines(fingerprint);
    std::string altered = sealed;
    // Looking for the CR as well finds the amount at the end of a type 3 record and skips the same
    // digits in the first record, where more digits follow.
    altered.replace(altered.find("123456\r"), 6, "123457");
    // 52 bytes are exactly the first fingerprint line with its CR LF, so one whole line of the
    // three remains.
    const std::string onlyFirstLine = kEcrBody + EcrLines(fingerprint).substr(0, 52);
    // The tool tells apart failures that share exit status 3, so each case compares the reason
    // too. Type 4 lines do not count as fingerprint lines in a print image check, so a sealed ECR
    // file is reported there as not sealed. The PI case computes its fingerprint from "page 1\n"
    // because the check runs in text mode.
    const struct {
        const char* name;
        std::string bytes;
        const char* options;
        const char* answer;
    } cases[] = {
        {"intact", sealed, "", "Result: 0 (fingerprint lines present and matching)\nexit=0\n"},
        {"unsealed", kEcrBody, "",
         "Result: 3 (the file has no fingerprint lines: it is not sealed)\nexit=3\n"},
        {"altered", altered, "",
         "Result: 3 (the fingerprint does not match the file: it was changed after it was "
         "sealed)\nexit=3\n"},
        {"incomplete", onlyFirstLine, "",
         "Result: 3 (the fingerprint is incomplete: only 1 of its 3 lines found)\nexit=3\n"},
        {"an ECR file checked as a PI file", sealed, "--print-image",
         "Result: 3 (the file has no fingerprint lines: it is not sealed)\nexit=3\n"},
        {"a PI file", "page 1\r\n" + PrintImageLines(FingerprintOf("page 1\n")), "--print-image",
         "Result: 0 (fingerprint lines present and matching)\nexit=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("FQ123456.23A1", c.bytes);
        const std::string output = RunCommand(std::string("'") + ECRSEAL_TOOL + "' --check '" +
                                              path + "' " + c.options + " 2>&1; echo exit=$?");
        EXPECT_NE(output.find(c.answer), std::string::npos) << output;
        EXPECT_EQ(ReadFile(path), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(folder.path("EcrSeal.log")));
    }
    const std::string path = folder.write("FQ123456.23A1", kEcrBody);
    // Asking for a log contradicts a check that writes nothing, so the two options together are
    // refused with status 64.
    EXPECT_NE(RunCommand(std::string("'") + ECRSEAL_TOOL + "' --check '" + path +
                         "' --log 2>&1; echo exit=$?")
                  .find("exit=64"),
              std::string::npos);
    EXPECT_EQ(ReadFile(path), kEcrBody);
}

} // namespace
