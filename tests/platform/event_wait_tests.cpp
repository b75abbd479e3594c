#include "platform/ui_services.h"

#include <QTimer>
#include <gtest/gtest.h>

// The wait sleeps in the event loop: what ends it is an event (here a timer's), or its bound.
TEST(DoEventsUntil, EndsOnTheEventThatMakesItDoneElseAtItsBound) {
    bool arrived = false;
    QTimer::singleShot(20, [&] { arrived = true; });
    EXPECT_TRUE(DoEventsUntil([&] { return arrived; }, 60000));

    EXPECT_FALSE(DoEventsUntil([] { return false; }, 30));

    bool heldBack = false;
    QTimer::singleShot(0, [&] { heldBack = true; });
    const UserInputHold hold;
    EXPECT_TRUE(DoEventsUntil([&] { return heldBack; }, 60000)) << "a hold keeps out input only";
}
