#include <chrono>

#include "main/main_form_fixture.h"
#include "signal_generator/generate.h"

namespace {

using namespace std::chrono;
namespace sg = signal_generator;

struct MarkRecorder : MinuteMarkObserver {
    std::vector<MinuteMarkReport> marks;
    void OnMinuteMark(const MinuteMarkReport& r) override { marks.push_back(r); }
};

// The form with "Empfang=1", fed generated edges from 14 July 2004 10:36 German summer time.
class GridReceptionTest : public MainFormTest {
  protected:
    GridReceptionTest() {
        form.FReception = 1;
        form.FMinuteObserver = &marks;
        clock.now = At(2004, 7, 14, 9, 0);  // the PC clock is wrong by an hour and a half
    }

    // From 10:35, so that the first mark (where the grid was still being found) is a
    // minute before the one of interest: mark 1 is the first whole minute, 10:37.
    static sg::GeneratorOptions Minutes(int count) {
        sg::GeneratorOptions o;
        o.start = sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 35min}};
        o.duration = minutes{count + 1};
        return o;
    }

    void Play(const std::vector<int64_t>& times) {
        int64_t last = 0;
        for (const int64_t t : times) {
            Edge(t - last);
            last = t;
        }
    }

    static SYSTEMTIME Local(int h, int mi) {
        return SYSTEMTIME{2004, 7, 3, 14, static_cast<uint16_t>(h), static_cast<uint16_t>(mi),
                          0,    0};
    }

    MarkRecorder marks;
};

TEST_F(GridReceptionTest, FirstTelegramWaitsForTheNextThenThePairSetsTheClock) {
    Play(sg::GenerateEdges(Minutes(4)));
    ASSERT_EQ(marks.marks.size(), 5u);
    marks.marks.erase(marks.marks.begin());
    // 10:37 passes every check but nothing confirms it yet.
    EXPECT_TRUE(marks.marks[0].complete);
    EXPECT_FALSE(marks.marks[0].valid);
    EXPECT_FALSE(marks.marks[0].clockSet);
    // 10:38 confirms it; the two are a pair one minute apart, so the clock is set.
    EXPECT_TRUE(marks.marks[1].valid);
    EXPECT_EQ(marks.marks[1].telegram, Local(10, 38));
    EXPECT_TRUE(marks.marks[1].clockSet);
    EXPECT_EQ(clock.setCalls.size(), 1u);
    EXPECT_TRUE(marks.marks[3].valid);
    EXPECT_EQ(form.FDisplayTime, Local(10, 40));
    EXPECT_EQ(form.FLastGood, Local(10, 40));
    EXPECT_EQ(form.FStatus, rsOk);
    EXPECT_EQ(timeLabel.Caption().substr(4), "10:40:00");
}

// Minute 10:39 is sent with minute bits 21 and 25 inverted: its parity still passes, its digits
// are decimal and it reads 10:28, a time that exists. It must neither be shown nor reach the clock
// setter, and the pair rule starts afresh after it.
TEST_F(GridReceptionTest, TelegramThatPassesByChanceButDoesNotFitIsNeverShownNorSet) {
    auto o = Minutes(5);
    o.flipped_bits = {{3, 21}, {3, 25}};
    clock.failSets = 1000;  // the clock stays wrong, so every telegram offered is recorded
    Play(sg::GenerateEdges(o));
    ASSERT_EQ(marks.marks.size(), 6u);
    marks.marks.erase(marks.marks.begin());
    EXPECT_TRUE(marks.marks[1].valid);
    EXPECT_TRUE(marks.marks[2].complete);
    EXPECT_FALSE(marks.marks[2].valid);
    EXPECT_EQ(marks.marks[3].telegram, Local(10, 40));
    EXPECT_TRUE(marks.marks[3].valid);
    EXPECT_EQ(form.FDisplayTime, Local(10, 41));
    // Offered: 10:38 (after 10:37) and 10:41 (after 10:40); 10:40 had no good minute before it.
    ASSERT_FALSE(clock.setCalls.empty());
    for (const SYSTEMTIME& t : clock.setCalls) {
        EXPECT_TRUE(t == Local(10, 38) || t == Local(10, 41)) << t.wHour << ":" << t.wMinute;
    }
    EXPECT_EQ(clock.setCalls.back(), Local(10, 41));
}

// Edges stamped where they were seen are timed by their stamp, not by when the handler runs.
TEST_F(GridReceptionTest, StampedEdgesAreTimedByTheirStamp) {
    int64_t last = 0;
    for (const int64_t t : sg::GenerateEdges(Minutes(3))) {
        // The handler runs up to 300 ms late, by a different amount every time.
        const int64_t late = (t * 7919) % 301;
        counter.ticks = t + late;
        clock.AdvanceMs(static_cast<double>(t - last));
        last = t;
        form.Flanke(EdgeStamp{true, t, 0});
        Idle();
    }
    ASSERT_EQ(marks.marks.size(), 4u);
    EXPECT_TRUE(marks.marks[2].valid);
    EXPECT_TRUE(marks.marks[3].valid);
}

// An hour of random edges: minute marks come and go, but no time is ever shown or set.
TEST_F(GridReceptionTest, NoiseNeverShowsOrSetsATime) {
    uint64_t x = 12345;
    for (int i = 0; i < 20'000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        Edge(5 + static_cast<int64_t>((x >> 33) % 400));
    }
    for (const auto& m : marks.marks) {
        EXPECT_FALSE(m.valid);
    }
    EXPECT_TRUE(clock.setCalls.empty());
}

TEST_F(GridReceptionTest, QualityPlotStillGetsTheRawIntervals) {
    Edges({100, 900, 25, 175});
    ASSERT_EQ(plot.points.size(), 4u);
    EXPECT_EQ(plot.points[0].first, 100);
    EXPECT_EQ(plot.points[2].first, 25);
    EXPECT_EQ(plot.points[3].first, 175);
    // A spike alone is no sign of a signal, a real interval is.
    EXPECT_EQ(form.FStatus, rsWait);
}

}  // namespace
