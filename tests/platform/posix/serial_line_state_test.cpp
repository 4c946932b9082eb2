/*
 * Compares pairs of LineState snapshots, an earlier and a later one: LineEvents turns the
 * differences into EV_ bits, LineErrors into CE_ bits. The tests copy a snapshot, alter the copy
 * and check the pair, so just the altered fields can show in the result. No device is opened.
 */
#include "platform/posix/line_state.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include "platform/comm_device.h"

namespace {

// Marks counters and levels both as known. Tests that start from it move counters alone, so with
// equal levels the expected bits can come from nowhere but the counters.
LineState Counts() {
    LineState s;
    s.haveCounts = true;
    s.haveLevels = true;
    return s;
}

TEST(SerialLineStateTest, CountersShowEveryLineThatChangedEvenWhenItChangedBack) {
    LineState before = Counts();
    LineState after = before;
    after.cts += 2;  // up and down again between two looks: the level alone would miss it
    after.rng += 1;
    EXPECT_EQ(LineEvents(before, after), EV_CTS | EV_RING);
    after.dsr += 1;
    after.dcd += 1;
    EXPECT_EQ(LineEvents(before, after), EV_CTS | EV_RING | EV_DSR | EV_RLSD);
}

TEST(SerialLineStateTest, ErrorCountersGiveTheirCeBitsAndEvErrOrEvBreak) {
    struct Case {
        const char* name;
        int LineState::*counter;
        uint32_t error;
        uint32_t event;
    };
    for (const Case& c : {Case{"frame", &LineState::frame, CE_FRAME, EV_ERR},
                          Case{"overrun", &LineState::overrun, CE_OVERRUN, EV_ERR},
                          Case{"parity", &LineState::parity, CE_RXPARITY, EV_ERR},
                          Case{"buffer overrun", &LineState::bufOverrun, CE_RXOVER, EV_ERR},
                          Case{"break", &LineState::brk, CE_BREAK, EV_BREAK}}) {
        SCOPED_TRACE(c.name);
        LineState before = Counts();
        LineState after = before;
        after.*c.counter += 3;
        EXPECT_EQ(LineErrors(before, after), c.error);
        EXPECT_EQ(LineEvents(before, after), c.event);
    }
}

TEST(SerialLineStateTest, WithoutCountersTheLevelsAreComparedAndNoErrorsShow) {
    LineState before;
    before.haveLevels = true;
    before.levels = TIOCM_CTS | TIOCM_DTR;
    LineState after = before;
    after.levels = TIOCM_DSR | TIOCM_RNG | TIOCM_CD | TIOCM_RTS;  // outputs do not count
    EXPECT_EQ(LineEvents(before, after), EV_CTS | EV_DSR | EV_RING | EV_RLSD);
    // haveCounts was not set on this pair, so a differing frame counter must be ignored.
    after.frame = 7;
    EXPECT_EQ(LineErrors(before, after), 0u);
    // Nothing is known about this earlier snapshot, so the three inputs up in the later one are no
    // change.
    LineState unknown;
    EXPECT_EQ(LineEvents(unknown, after), 0u);
}

}  // namespace
