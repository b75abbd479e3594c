/*
 * Exercises MsgBox without opening a window, since its answers come from whatever handler is
 * installed. The first tests cover the title, the default answer and the case with no handler; the
 * rest test ScriptedMessageBoxes, which answers boxes from a queue and reports a stray, misplaced
 * or unshown box as a nonfatal failure. An answer has to be queued before the MsgBox call that
 * uses it.
 */
#include "platform/msgbox.h"
#include "tests/support/test_responder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(MsgBox, TitleDefaultsToProgramTitleAndAnswerComesFromHandler) {
    ScriptedMessageBoxes boxes;
    boxes.expect("Replace", vb::No).expect("Done", vb::OK);
    EXPECT_EQ(MsgBox("Replace the file?", vb::YesNo | vb::Question), vb::No);
    EXPECT_EQ(MsgBox("Done", vb::OKOnly, "Entry Error"), vb::OK);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Corvale 224");
    EXPECT_EQ(boxes.shown()[0].style, vb::YesNo | vb::Question);
    EXPECT_EQ(boxes.shown()[1].title, "Entry Error");
}

TEST(MsgBox, DefaultAnswerFollowsButtonsAndDefaultButton) {
    struct Case {
        int style;
        int answer;
    };
    // The default button counts from one within the button set: DefaultButton2 picks Retry from
    // Abort, Retry, Ignore, but Cancel from Retry, Cancel. The icon bits must not affect the
    // result.
    const Case cases[] = {
        {vb::OKOnly, vb::OK},
        {vb::YesNo | vb::Question, vb::Yes},
        {vb::YesNo | vb::DefaultButton2, vb::No},
        {vb::YesNoCancel | vb::Exclamation | vb::DefaultButton3, vb::Cancel},
        {vb::AbortRetryIgnore | vb::DefaultButton2, vb::Retry},
        {vb::RetryCancel | vb::DefaultButton2, vb::Cancel},
        {vb::OKCancel | vb::DefaultButton3, vb::OK}, // no third button: the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultAnswer({"", c.style, "t", {}}), c.answer) << "style " << c.style;
}

TEST(MsgBox, WithoutHandlerAnswersWithDefaultButton) {
    // The replaced handler is put back before the checks, so that a failing check cannot leave
    // later tests without one.
    MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    const int answer = MsgBox("Print C:/x.prt?", vb::YesNo | vb::DefaultButton2);
    const std::string written = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(std::move(previous));
    EXPECT_EQ(answer, vb::No);
    EXPECT_NE(written.find("Print C:/x.prt?"), std::string::npos);
}

// The responder is what every other test relies on to notice a stray or missing box.
TEST(ScriptedMessageBoxes, UnexpectedBoxFailsWithItsPrompt) {
    // The macro accepts exactly one failure, so the inner check has to pass: a stray box still
    // returns its default, here the second button, Cancel.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            EXPECT_EQ(MsgBox("Stray message", vb::OKCancel | vb::DefaultButton2), vb::Cancel);
        },
        "Stray message");
}

TEST(ScriptedMessageBoxes, BoxOutOfOrderFails) {
    // A mismatch must leave "first" queued. The later boxes then match "first" and "second" in
    // turn, and the single failure is the early "second".
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.expect("first", vb::Yes);
            MsgBox("second", vb::YesNo);
            boxes.expect("second", vb::Yes); // keep the unmet check quiet
            MsgBox("first", vb::YesNo);
            MsgBox("second", vb::YesNo);
        },
        "Expected a message box with \"first\" but got: second");
}

TEST(ScriptedMessageBoxes, UnmetExpectationFailsAtEnd) {
    // The failure is raised when the object is destroyed, so its scope has to end inside the
    // macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.expect("never shown", vb::OK);
        },
        "never shown");
}

TEST(ScriptedMessageBoxes, RestoresPreviousHandler) {
    ScriptedMessageBoxes outer;
    outer.expect("outer", vb::Retry);
    {
        ScriptedMessageBoxes inner;
        inner.expect("inner", vb::Ignore);
        EXPECT_EQ(MsgBox("inner", vb::AbortRetryIgnore), vb::Ignore);
    }
    EXPECT_EQ(MsgBox("outer", vb::RetryCancel), vb::Retry);
}
