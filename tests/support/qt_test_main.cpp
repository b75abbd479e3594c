// Test main for window tests: one QApplication for the whole run, on the offscreen
// platform unless the environment asks for another (test discovery runs without one).

#include "platform/qt/button_keys.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program sets its application up.
    ClickButtonsAtOnceOnTheirKeys();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
