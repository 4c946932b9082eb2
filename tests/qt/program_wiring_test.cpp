// The wiring the window program and vardeld share, on fakes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "main/fake_services.h"

namespace {

// A window whose repaint fails.
class FailingWindow : public FakeWindow {
  public:
    // Stands in for a repaint that goes wrong, so the exception leaves from inside the tick's own
    // handler.
    void Invalidate() override { throw std::runtime_error("Fenster weg"); }
};

// The failing window is declared before the wiring, so it exists when the wiring is built and is
// destroyed after it.
class ProgramWiringTest : public ::testing::Test, protected FakeServices {
  protected:
    FailingWindow failing;
    ProgramWiring wiring{Platform(),
                         {comm, joystick, clock, privilege},
                         {.window = failing, .timeLabel = timeLabel, .dateLabel = dateLabel}};
};

TEST_F(ProgramWiringTest, WhatATimerHandlerThrowsIsShownAndTheNextTickRunsAgain) {
    timer1.Fire();
    timer1.Fire();
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"Fenster weg", "Fenster weg"}));
    // The watchdog count reaches 2 although the repaint threw on both ticks.
    EXPECT_EQ(wiring.Form().FWatchdogTicks, 2);
}

}  // namespace
