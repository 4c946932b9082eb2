/*
 * Checks the Qt versions of the idle hook, the timer and the main window against a real
 * application object. The timer is judged by its state alone, without waiting for a tick, and the
 * window by its properties before and after it is placed and shown.
 */
#include <gtest/gtest.h>

#include <QEventLoop>

#include "main/qt/main_window.h"
#include "platform/qt/qt_idle_hook.h"
#include "platform/qt/qt_timer.h"

namespace {

TEST(QtIdleHookTest, RunsWhenTheEventLoopIsAboutToWait) {
    QEventLoop loop;
    int calls = 0;
    QtIdleHook hook([&] {
        ++calls;
        loop.quit();  // the loop would now wait for the next event
    });
    // No event is posted, so only the hook can end the loop; a hook that never ran would leave the
    // test hanging here.
    loop.exec();
    // At least once, since the loop may be about to wait more than once before it ends.
    EXPECT_GE(calls, 1);
}

TEST(QtTimerTest, EnablingStartsAndIntervalChangesKeepItRunning) {
    QtTimer timer;
    EXPECT_FALSE(timer.Enabled());
    timer.SetInterval(25);
    EXPECT_FALSE(timer.Enabled());  // setting the interval does not start it
    timer.SetEnabled(true);
    timer.SetInterval(500);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 500);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

TEST(MainWindowTest, LayoutOfTheTwoLines) {
    TMainWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardel Uhr"));
    EXPECT_EQ(window.size(), QSize(122, 33));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window.TimeLabel().Caption(), "00:00:00");
    EXPECT_EQ(window.DateLabel().Caption(), "-- 00.00.0000");

    WindowPlacement placement;
    // Read before the window was ever shown: 241 and 290 are its starting position.
    ASSERT_TRUE(window.GetPlacement(placement));
    EXPECT_EQ(placement.left, 241);
    EXPECT_EQ(placement.top, 290);
    window.SetPlacement({30, 40, true});
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(window.GetPlacement(placement));
    EXPECT_EQ(placement.left, 30);
    EXPECT_EQ(placement.top, 40);

    window.SetStayOnTop(true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when setWindowFlags changes its flags, so visibility is checked again
    // after the switch.
    EXPECT_TRUE(window.isVisible());
    window.SetStayOnTop(false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
