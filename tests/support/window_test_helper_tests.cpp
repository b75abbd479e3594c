// The window test helper itself, on the xcb platform: boxes expected, none expected, an
// unexpected box, a box that never opens, and typing into a real editor.

#include "tests/support/window_test_helper.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace wintest;

namespace {

// Drives the box-answering helper through a small real window, where a click on the button asks
// each question in a modal box and records the button that closed it. A test fills questions_,
// creates a BoxAnswerer, clicks, then calls finish() and compares answers_. The tests of an
// unexpected or missing box wrap these steps in an expected test failure, and the last test types
// into the line edit with no box expected.
class HelperWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        button_ = new QPushButton(QStringLiteral("Ask"), &window_);
        line_ = new QLineEdit(&window_);
        layout->addWidget(button_);
        layout->addWidget(line_);
        // question() runs its own event loop, so the click in a test returns only after every
        // question has been answered; with questions_ empty it opens nothing.
        QObject::connect(button_, &QPushButton::clicked, &window_, [this] {
            for (const QString& question : questions_)
                answers_.append(
                    QMessageBox::question(&window_, QStringLiteral("Helper"), question));
        });
        window_.setWindowTitle(QStringLiteral("Helper test"));
        ASSERT_TRUE(ShowAndActivate(&window_));
    }
    QWidget window_;
    QPushButton* button_ = nullptr;
    QLineEdit* line_ = nullptr;
    QStringList questions_;
    QList<int> answers_;
};

TEST_F(HelperWindow, AnswersTheExpectedBoxesInOrderWithTheirButtons) {
    questions_ = {QStringLiteral("First?"), QStringLiteral("Second?")};
    // Set up before the click, which blocks while a box is open and leaves the test no chance to
    // answer it.
    BoxAnswerer boxes({{QStringLiteral("First"), QStringLiteral("Yes")},
                       {QStringLiteral("Second"), QStringLiteral("No")}});
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_TRUE(boxes.finish());
    EXPECT_EQ(answers_, (QList<int>{QMessageBox::Yes, QMessageBox::No}));
    EXPECT_EQ(boxes.seenTexts().size(), 2);
}

// The window under the box loses its activation while the box is open, before the answer.
class DeactivationProbe : public QObject {
public:
    bool deactivatedUnderABox = false;
    bool eventFilter(QObject*, QEvent* event) override {
        // A deactivation counts only while a modal widget is active, so one without a box leaves
        // the flag false.
        if (event->type() == QEvent::WindowDeactivate && QApplication::activeModalWidget())
            deactivatedUnderABox = true;
        return false;
    }
};

TEST_F(HelperWindow, TheBoxIsAnsweredOnceItIsTheActiveWindow) {
    questions_ = {QStringLiteral("Active?")};
    DeactivationProbe probe;
    window_.installEventFilter(&probe);
    BoxAnswerer boxes({{QStringLiteral("Active?"), QStringLiteral("Yes")}});
    QTest::mouseClick(button_, Qt::LeftButton);
    EXPECT_TRUE(boxes.finish());
    window_.removeEventFilter(&probe);
    EXPECT_TRUE(probe.deactivatedUnderABox);
    EXPECT_EQ(answers_, (QList<int>{QMessageBox::Yes}));
    // And the window under it is active again, as a window manager would have it.
    EXPECT_TRUE(window_.isActiveWindow());
}

TEST_F(HelperWindow, AnUnexpectedBoxFailsWithItsTextAndIsClosed) {
    questions_ = {QStringLiteral("Nobody asked?")};
    // Passes only if the block adds exactly one non-fatal failure containing this text: the box's
    // title, a line break, then its question.
    EXPECT_NONFATAL_FAILURE(
        {
            BoxAnswerer boxes({});
            QTest::mouseClick(button_, Qt::LeftButton);
            boxes.finish();
        },
        "unexpected box \"Helper\nNobody asked?\"");
    // One answer shows that question() returned, whichever button it reported.
    EXPECT_EQ(answers_.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelperWindow, AnExpectedBoxThatNeverOpensFailsInTime) {
    EXPECT_NONFATAL_FAILURE(
        {
            BoxAnswerer boxes({{QStringLiteral("Never")}}, 300);
            boxes.finish(QStringLiteral("nothing clicked"));
        },
        "the box with \"Never\" never opened");
}

TEST_F(HelperWindow, NoBoxExpectedAndNoneOpens) {
    BoxAnswerer boxes({});
    line_->setFocus();
    // The keys are given without naming a widget, so the line edit must hold the focus first.
    ASSERT_TRUE(WaitUntil([&] { return line_->hasFocus(); }));
    TypeText(QStringLiteral("12.50"));
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(boxes.finish());
    EXPECT_EQ(line_->text(), QStringLiteral("12.50"));
}

} // namespace
