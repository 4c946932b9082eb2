/*
 * Tests a joystick whose first button follows the generated time signal. GetButtons is polled
 * rather than waited on: the test moves the manual clock to each edge of a bounded run of the
 * generator and compares the button with the level expected there. The identifier given at
 * construction, or later through SetJoystickId, decides which joystick answers.
 */
#include "platform/simulated/simulated_joystick.h"

#include <gtest/gtest.h>

#include "platform/simulated/demo_run.h"

namespace {

using namespace simulated_receiver;
using namespace simulated_receiver_test;
using signal_generator::EdgeDirection;

// Whichever way the line moves at a pulse's start, the button is down during the pulse.
class SimulatedJoystickTest : public ::testing::TestWithParam<EdgeDirection> {};

INSTANTIATE_TEST_SUITE_P(Directions, SimulatedJoystickTest,
                         ::testing::Values(EdgeDirection::kRising, EdgeDirection::kFalling),
                         [](const auto& tp) {
                             return std::string(tp.param == EdgeDirection::kRising ? "Rising"
                                                                                   : "Falling");
                         });

TEST_P(SimulatedJoystickTest, FirstButtonIsDownWhileAPulseIsSent) {
    SimulatedSignal signal = SignalFrom(kMidMinute, kOrigin);
    signal.options.pulse_start = GetParam();
    signal_generator::GeneratorOptions bounded = signal.options;
    // The joystick's own signal has no end; the copy is limited to a minute so that Generate
    // returns a finite list.
    bounded.duration = 1min;
    const auto expected = signal_generator::Generate(bounded);
    const bool pulseHigh = GetParam() == EdgeDirection::kRising;

    ManualWaitClock clock{kOrigin};
    SimulatedJoystick joystick(1, signal, clock);
    // Stray bits that a successful call must clear, since the whole value is compared and not just
    // the first button.
    uint32_t buttons = 0xF0;
    ASSERT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
    EXPECT_EQ(buttons, expected.initial_high == pulseHigh ? 1u : 0u);

    int presses = 0;
    for (const auto& edge : expected.edges) {
        SCOPED_TRACE(testing::Message() << "edge at " << edge.t_ms << " ms");
        MoveTo(clock, DueOf(edge));
        ASSERT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
        const uint32_t down = edge.high == pulseHigh ? 1u : 0u;
        ASSERT_EQ(buttons, down) << edge.t_ms;
        presses += static_cast<int>(down);
    }
    // From 27.350 on, pulses begin at seconds 28 to 58, which makes 31, and at 0 to 27 of the next
    // minute, 28 more.
    EXPECT_EQ(presses, 59);  // one a second, none in the second before the minute mark
}

TEST(SimulatedJoystick, TheOtherJoystickIsNotThere) {
    ManualWaitClock clock{kOrigin};
    SimulatedJoystick joystick(0, SignalFrom(kMidMinute, kOrigin), clock);
    uint32_t buttons = 0xABC;
    EXPECT_EQ(joystick.GetButtons(1, buttons), Joystick::kNotConfigured);
    // A failed call leaves the caller's value as it was.
    EXPECT_EQ(buttons, 0xABCu);
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNoError);

    // Takes effect on the existing object: the two numbers swap roles at the next call.
    joystick.SetJoystickId(1);
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNotConfigured);
    EXPECT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
}

}  // namespace
