/*
 * Sets fields of the form, calls Reconnect and checks what reaches the fake serial device: the
 * line settings, the event mask and the queue sizes. The other direction is checked too, from
 * raised line events and received bytes to the points the plot collects. Both kinds of input
 * arrive through handOver, so a test has to serve it before it looks at the result. Fields are set
 * before Reconnect, since the tests expect its call to put them into effect.
 */
#include "main/main_form_fixture.h"
#include "platform/fake/await_deadline.h"

namespace {

class SourceBindingTest : public MainFormTest {
  protected:
    // Serves hand-overs until the decoder has seen `count` edges in all.
    void ServeEdges(size_t count) {
        // At least, not exactly: one round of serving may bring several edges, so the tests
        // compare the points themselves afterwards.
        ServeUntilOrStop(
            handOver, [&] { return plot.points.size() >= count; }, "plot.points.size() >= count");
    }
};

TEST_F(SourceBindingTest, SerialLineSettings) {
    struct Case {
        const char* name;
        TRTSType rts;
        bool dtr;
        uint32_t rtsControl, dtrControl;
    };
    // Both cases run on the same form, so the second also shows that new values replace those of a
    // port already set up.
    for (const Case& c :
         {Case{"RTS and DTR off", RTS_Off, false, RTS_CONTROL_DISABLE, DTR_CONTROL_DISABLE},
          Case{"RTS and DTR on", RTS_On, true, RTS_CONTROL_ENABLE, DTR_CONTROL_ENABLE}}) {
        SCOPED_TRACE(c.name);
        form.FRtsMode = c.rts;
        form.FDtrOn = c.dtr;
        form.ComPort1.Create();
        form.Reconnect();
        const DCB dcb = *comm.LastDcb();
        EXPECT_EQ(dcb.BaudRate, 19200u);
        EXPECT_EQ(dcb.ByteSize, 8);
        EXPECT_EQ(dcb.Parity, 0);
        // In a DCB, 0 stands for one stop bit, not for none.
        EXPECT_EQ(dcb.StopBits, 0);
        // With CTS flow control on, a low CTS would hold back sending; here CTS can be the signal
        // input instead.
        EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
        EXPECT_EQ(dcb.fRtsControl, c.rtsControl);
        EXPECT_EQ(dcb.fDtrControl, c.dtrControl);
        EXPECT_EQ(comm.QueueSizes(), (std::pair<uint32_t, uint32_t>{2048, 2048}));
    }
}

TEST_F(SourceBindingTest, InputLineChoosesTheCommEvents) {
    // Values 0 to 3 pick one line each, 4 picks all four, and 7 shows that a number beyond the
    // list is treated like 4. Received characters are reported in every case.
    const std::pair<int32_t, uint32_t> cases[] = {
        {0, EV_RXCHAR | EV_CTS},
        {1, EV_RXCHAR | EV_DSR},
        {2, EV_RXCHAR | EV_RING},
        {3, EV_RXCHAR | EV_RLSD},
        {4, EV_RXCHAR | EV_RING | EV_CTS | EV_DSR | EV_RLSD},
        {7, EV_RXCHAR | EV_RING | EV_CTS | EV_DSR | EV_RLSD},
    };
    for (const auto& [line, mask] : cases) {
        form.FInputLine = line;
        form.Reconnect();
        EXPECT_EQ(comm.CommMask(), mask) << line;
    }
}

TEST_F(SourceBindingTest, EveryReportedLineChangeIsOneEdge) {
    form.FInputLine = 4;
    form.Reconnect();
    counter.AdvanceMs(100);
    comm.RaiseEvents(EV_CTS | EV_DSR);  // CTS and DSR bridged: one edge, both lines
    ServeEdges(2);
    // The first point carries the 100 ms the counter was advanced; no time passes before the
    // second, so its interval is 0.
    EXPECT_EQ(plot.points, (std::vector<std::pair<int32_t, int32_t>>{{100, 1}, {0, 1}}));
    counter.AdvanceMs(200);
    comm.Ring();  // a receiver on RI: a 200 ms pulse, the 1 bit of second 1
    ServeEdges(3);
    EXPECT_EQ(plot.points.back(), (std::pair<int32_t, int32_t>{200, 2}));
    EXPECT_EQ(form.FTelegram.wSecond, 2);
}

TEST_F(SourceBindingTest, ReceivedBytesAreDrainedAHundredAtATime) {
    form.Reconnect();
    comm.Receive(std::string(250, 'x'));
    // One read takes 100 of the 250 bytes and leaves 150. A read of everything at once would skip
    // that size and the condition would never hold.
    ServeUntilOrStop(
        handOver, [&] { return comm.InputQueue().size() == 150; },
        "comm.InputQueue().size() == 150");
    EXPECT_TRUE(plot.points.empty());  // data is no signal
}

TEST_F(SourceBindingTest, SwitchingBetweenSerialAndGamePort) {
    form.Reconnect();
    EXPECT_TRUE(form.ComPort1.Connected());
    EXPECT_FALSE(timeGameport.enabled);

    form.FUseGameport = true;
    form.Reconnect();
    EXPECT_FALSE(form.ComPort1.Connected());
    EXPECT_TRUE(timeGameport.enabled);

    form.FUseGameport = false;
    comm.Fail(FakeCommDevice::Call::OpenPort, EBUSY);
    EXPECT_ANY_THROW(form.Reconnect());
    // The timer was still enabled from the step before, so this shows that a failing Reconnect has
    // switched it off.
    EXPECT_FALSE(timeGameport.enabled);  // disabled before the port was tried
    EXPECT_FALSE(form.ComPort1.Connected());
}

}  // namespace
