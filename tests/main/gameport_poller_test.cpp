/*
 * Drives the game port polling by firing its timer by hand and checks status, labels, poll
 * interval and plotted edges. The fixture selects the game port as source and enables the timer;
 * each test then sets the fake joystick's result or buttons and calls Poll.
 */
#include "main/main_form_fixture.h"

namespace {

class GameportPollerTest : public MainFormTest {
  protected:
    GameportPollerTest() {
        form.FUseGameport = true;
        timeGameport.SetEnabled(true);
    }
    // Idle runs after the timer event, so the checks see the state after both.
    void Poll() {
        timeGameport.Fire();
        Idle();
    }
};

TEST_F(GameportPollerTest, FailuresShowTheirStatusAndSlowThePoll) {
    struct Case {
        uint32_t result;
        int32_t status;
        const char* time;
        const char* date;
    };
    // Three of the codes have a text of their own; 166 stands for the rest and shows its number,
    // as Err=166.
    const Case cases[] = {
        {6, rsNoGameDriver, "    --:--:00", "NoGameDriver"},
        {165, rsNoJoystick, "    --:--:00", "NoJoystick2"},
        {167, rsJoyUnplugged, "    --:--:00", "JoyUnplugged"},
        {166, rsGameportError, "Err=166", "Gameport"},
    };
    form.FJoystickNr = 1;
    form.FDcfTimeOnly = false;  // the joystick statuses force the decoded-time lines anyway
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Set back for each case, so that 500 afterwards proves that this failure slowed the poll,
        // not the one before.
        timeGameport.interval = 25;
        joystick.result = c.result;
        Poll();
        EXPECT_EQ(joystick.lastId, 1u);
        EXPECT_EQ(form.FStatus, c.status);
        EXPECT_EQ(form.FJoyError, static_cast<int32_t>(c.result));
        EXPECT_EQ(timeGameport.interval, 500);
        EXPECT_EQ(timeLabel.Caption(), c.time);
        EXPECT_EQ(dateLabel.Caption(), c.date);
    }
}

TEST_F(GameportPollerTest, FailingQueriesKeepTheWatchdogFromReportingNoSignal) {
    joystick.result = 6;
    for (int i = 0; i < 10; ++i) {
        Poll();
        timer1.Fire();  // one watchdog tick per slow poll
    }
    EXPECT_EQ(form.FStatus, rsNoGameDriver);
}

TEST_F(GameportPollerTest, EveryChangeOfTheButtonWordIsAnEdge) {
    joystick.buttons = 1;  // already down at the first poll: an edge
    // Counted relative to what the plot already holds, so the test does not rely on an empty plot.
    const auto before = plot.points.size();
    Poll();
    EXPECT_EQ(plot.points.size(), before + 1);
    EXPECT_EQ(form.FLastButtons, 1u);
    EXPECT_EQ(timeGameport.interval, 25);  // a good first poll keeps the start interval
    const auto edges = plot.points.size();
    Poll();  // unchanged: no edge
    EXPECT_EQ(plot.points.size(), edges);
    // The counter stands still in this test until here, so the second edge comes 100 ms after the
    // first, which is the 100 in the last point.
    counter.AdvanceMs(100);
    joystick.buttons = 3;  // two buttons changed in one poll: one edge
    Poll();
    EXPECT_EQ(plot.points.size(), edges + 1);
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{100, 1}));
}

TEST_F(GameportPollerTest, RecoveryPollsFastAgainAndKeepsTheStatus) {
    joystick.result = 167;
    Poll();
    // Without the slow interval first, the 20 below would not show a recovery.
    ASSERT_EQ(timeGameport.interval, 500);
    joystick.result = 0;
    Poll();
    EXPECT_EQ(timeGameport.interval, 20);
    EXPECT_EQ(form.FStatus, rsJoyUnplugged);  // until decoder or watchdog set another
    EXPECT_EQ(form.FJoyError, 0);
}

TEST_F(GameportPollerTest, SerialSourceMakesThePollerIdle) {
    // The timer stays enabled and still fires, so zero queries come from this flag alone.
    form.FUseGameport = false;
    Poll();
    EXPECT_EQ(joystick.queries, 0);
}

}  // namespace
