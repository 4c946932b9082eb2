/*
 * Checks the display's two text lines at two levels. The first two tests pass fixed times and
 * status codes straight to the text functions and compare whole strings, padding included. The
 * other two set fields of the form, raise FRedraw, run the idle handler and read the label
 * captions. A rebuild clears FRedraw, so it has to be raised again before each further one.
 */
#include "main/display_texts.h"

#include "main/main_form_fixture.h"
#include "main/receiver_status.h"

namespace {

TEST(DisplayTexts, PcTimeLines) {
    struct Case {
        DateTime t;
        int32_t status;
        const char* time;
        const char* date;
    };
    // The status prefix fills five characters and the hour is not padded. The day is padded to two
    // places but the month is not, so 5 March gives " 5.3.2004".
    const Case cases[] = {
        {At(2004, 3, 5, 9, 5, 7), rsOk, "     9:05:07", "Fr  5.3.2004 "},
        {At(2006, 12, 31, 23, 59, 59), rsNoSignal, "NSig 23:59:59", "So 31.12.2006 "},
        {At(2006, 12, 31, 0, 0, 0), rsDataError, "Err  0:00:00", "So 31.12.2006 "},
        {At(2006, 12, 30, 12, 0, 0), rsWait, "Wait 12:00:00", "Sa 30.12.2006 "},
        {At(2006, 12, 25, 12, 0, 0), rsDisturbed, "Stör 12:00:00", "Mo 25.12.2006 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.date);
        const DisplayLines lines = PcTimeLines(c.t, c.status);
        EXPECT_EQ(lines.time, c.time);
        EXPECT_EQ(lines.date, c.date);
    }
}

TEST(DisplayTexts, DecodedTimeLines) {
    const SYSTEMTIME snapshot{2004, 7, 3, 14, 10, 37, 5, 0};
    struct Case {
        int32_t status;
        const char* time;
        const char* date;
    };
    // Status 9 has no text of its own: the time is masked as for a fault, yet the date still
    // appears.
    const Case cases[] = {
        {rsOk, "    10:37:05", "Mi 14.7.2004 "},
        {rsDataError, "    --:--:05", "Datenfehler"},
        {rsNoSignal, "    --:--:05", "Kein Signal"},
        {rsWait, "    --:--:05", "Bitte warten"},
        {rsDisturbed, "    --:--:05", " -Störung- "},
        {rsNoGameDriver, "    --:--:05", "NoGameDriver"},
        {rsNoJoystick, "    --:--:05", "NoJoystick2"},
        {rsJoyUnplugged, "    --:--:05", "JoyUnplugged"},
        {rsGameportError, "Err=166", "Gameport"},
        {9, "    --:--:05", "Mi 14.7.2004 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The 1 is a joystick index counted from zero, hence NoJoystick2; 166 appears only in the
        // rsGameportError time.
        const DisplayLines lines = DecodedTimeLines(snapshot, c.status, 1, 166);
        EXPECT_EQ(lines.time, c.time);
        EXPECT_EQ(lines.date, c.date);
    }
    // Weekday 0 has no name and turns into dashes.
    EXPECT_EQ(DecodedTimeLines(SYSTEMTIME{}, rsOk, 0, 0).date, "--  0.0.0000 ");
}

class MyOnIdleTest : public MainFormTest {};

TEST_F(MyOnIdleTest, RebuildsOnlyWhenTheRedrawFlagIsSet) {
    bool done = false;
    form.MyOnIdle(done);
    EXPECT_TRUE(done);
    EXPECT_EQ(timeLabel.Caption(), "00:00:00");  // design captions until the first rebuild

    form.FRedraw = true;
    form.FDisplayTime.wSecond = 17;
    form.FStatus = rsWait;
    // Lowered so that the next true must come from the second call.
    done = false;
    form.MyOnIdle(done);
    EXPECT_TRUE(done);
    EXPECT_FALSE(form.FRedraw);
    EXPECT_EQ(timeLabel.Caption(), "    --:--:17");
    EXPECT_EQ(dateLabel.Caption(), "Bitte warten");
}

TEST_F(MyOnIdleTest, PcModeShowsTheCorrectedPcTime) {
    form.FDcfTimeOnly = false;
    form.FStatus = rsOk;
    // The difference is subtracted: 9:05:07 less 2 s gives 9:05:05.
    form.FClockDiff = 2 * kOneSecond;  // PC 2 s ahead
    clock.now = At(2004, 3, 5, 9, 5, 7);
    form.FRedraw = true;
    Idle();
    EXPECT_EQ(timeLabel.Caption(), "     9:05:05");

    // The gameport codes force the decoded-time mode.
    form.FStatus = rsNoJoystick;
    form.FJoystickNr = 1;
    // FDcfTimeOnly is still false here, so only the status can switch the mode.
    form.FRedraw = true;
    Idle();
    EXPECT_EQ(dateLabel.Caption(), "NoJoystick2");
}

}  // namespace
