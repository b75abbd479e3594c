#include "platform/file_dialogs.h"
#include "platform/ui_services.h"
#include "tests/support/test_responder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Bars separate descriptions from patterns in pairs, and a pattern's semicolons become blanks:
// "Text|*.txt;*.prt" gives "Text (*.txt *.prt)". A description that already ends in its pattern
// gets no second one.
TEST(FileDialogs, OldStyleFiltersBecomeQtNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Cost Report Files (*.CRF)|*.CRF", {"Cost Report Files (*.CRF)"}},
        {"ECR files (FQ123456.23*)|FQ123456.23*", {"ECR files (FQ123456.23*)"}},
        {"Text|*.txt;*.prt|All Files|*.*", {"Text (*.txt *.prt)", "All Files (*.*)"}},
        {"Images (*.png *.jpg);;Any (*)", {"Images (*.png *.jpg)", "Any (*)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameFilters(c.filter), c.expected) << c.filter;
}

TEST(FileDialogs, ScriptedDialogsAnswerInOrderAndCancelWithEmptyPath) {
    ScriptedFileDialogs dialogs;
    dialogs.expect("Open An Existing CRF", "/data/X.CRF")
        .expect("Save Cost Report File As", QString())
        .expectPrinterDialog(true);
    FileDialogRequest open{.title = "Open An Existing CRF", .flags = cdl::FileMustExist};
    EXPECT_EQ(ShowFileDialog(open), "/data/X.CRF");
    // The scripted title lacks the closing dots of this one, yet still answers it.
    FileDialogRequest save{.kind = FileDialogRequest::Kind::Save,
                           .title = "Save Cost Report File As ..."};
    EXPECT_EQ(ShowFileDialog(save), "");
    EXPECT_TRUE(ShowPrinterDialog());
    // Two, not three: the printer dialog is not among those recorded. The assertion stops the test
    // before the indexing below.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[0].has(cdl::FileMustExist));
}

TEST(FileDialogs, UnexpectedDialogFailsAndCancels) {
    // The macro wants exactly one failure holding this text, so the check inside the block must
    // itself pass.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedFileDialogs dialogs;
            EXPECT_EQ(ShowFileDialog({.title = "Save ECR File As ..."}), "");
        },
        "Save ECR File As");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedFileDialogs dialogs;
            EXPECT_FALSE(ShowPrinterDialog());
        },
        "Unexpected printer dialog");
}

TEST(UiServices, NestedHourglassesShowOnePointer) {
    std::vector<bool> changes;
    HourglassHandler previous = SetHourglassHandler([&](bool shown) { changes.push_back(shown); });
    {
        HourglassCursor outer;
        { HourglassCursor inner; }
        EXPECT_EQ(changes, std::vector<bool>{true});
    }
    SetHourglassHandler(std::move(previous));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(UiServices, BeepReachesHandler) {
    BeepCounter beeps;
    Beep();
    Beep();
    EXPECT_EQ(beeps.count(), 2);
}
