// The whole program on virtual time: the real window (offscreen), the settings file in a
// temporary folder, the port component with its event thread on a scripted device, and three
// and a half minutes of generated signal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program_wiring.h"
#include "main/qt/main_window.h"
#include "platform/event_log.h"
#include "platform/fake/await_deadline.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_error_reporter.h"
#include "platform/fake/fake_joystick.h"
#include "platform/fake/fake_module_path.h"
#include "platform/fake/fake_privilege.h"
#include "platform/fake/fake_process_priority.h"
#include "platform/fake/fake_thread_priority.h"
#include "platform/hand_over.h"
#include "platform/posix/posix_file_store.h"
#include "replay/replay_options.h"
#include "replay/virtual_time.h"
#include "signal_generator/generate.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace sg = signal_generator;
using namespace std::chrono;

// Counts the settings of the PC clock.
class CountingClock : public LocalClock {
  public:
    explicit CountingClock(LocalClock& inner) : inner_(inner) {}
    SYSTEMTIME GetLocalTime() override { return inner_.GetLocalTime(); }
    bool SetLocalTime(const SYSTEMTIME& t) override {
        const bool ok = inner_.SetLocalTime(t);
        sets += ok ? 1 : 0;
        return ok;
    }
    int sets = 0;

  private:
    LocalClock& inner_;
};

class RecordingLog : public EventLog {
  public:
    void Write(LogSeverity /*severity*/, const std::string& text) override {
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

class ProgramEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.Valid());
        module_.path = (dir_ / "vardel").string();
    }

    std::string Ini() const {
        std::ifstream in(dir_ / "Vardel.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Idle() {
        bool done = false;
        form_.MyOnIdle(done);
    }
    // Fires every watchdog tick due before `t`, each followed by the idle handler.
    void TicksBefore(int64_t t) {
        while (timer1_.Enabled() && timer1_.Due() < t) {
            time_.now = timer1_.Due();
            timer1_.Fire();
            Idle();
        }
    }
    // One change of the CTS line at `t`, handed over by the port's event thread.
    void Edge(const sg::SignalEdge& e) {
        TicksBefore(e.t_ms);
        time_.now = e.t_ms;
        const int before = edges_;
        comm_.ChangeCts(e.high);
        ServeUntilOrStop(
            handOver_, [&] { return edges_ > before; }, "edges_ > before");
        Idle();
    }
    std::string Time() { return window_.TimeLabel().Caption(); }
    std::string Date() { return window_.DateLabel().Caption(); }

    TempDir temp_;
    fs::path dir_{temp_.Root()};
    ReplayTime time_;
    ReplayCounter counter_{time_};
    ReplayClock pcClock_{time_, ParseStartTime("2004-07-14 10:35:25"), true};
    CountingClock clock_{pcClock_};
    FakeSystemTimePrivilege privilege_;
    PosixFileStore files_;
    ReplayTimer timer1_{time_};
    ReplayTimer timeGameport_{time_};
    FakeJoystick joystick_;
    TMainWindow window_;
    FakeModulePath module_;
    FakeProcessPriority priority_;
    FakeCommDevice comm_;
    HandOver handOver_;
    FakeErrorReporter reporter_;
    FakeThreadPriority threadPriority_;
    RecordingLog log_;
    int edges_ = 0;
    ProgramWiring wiring_{
        {.counter = counter_,
         .files = files_,
         .module = module_,
         .priority = priority_,
         .threadPriority = threadPriority_,
         .timer1 = timer1_,
         .timeGameport = timeGameport_,
         .handOver = handOver_,
         .reporter = reporter_},
        {comm_, joystick_, clock_, privilege_},
        {.window = window_, .timeLabel = window_.TimeLabel(), .dateLabel = window_.DateLabel()}};
    TMainForm& form_ = wiring_.Form();
};

TEST_F(ProgramEndToEnd, DecodesShowsSetsTheClockOnceAndStoresThePosition) {
    wiring_.Start(log_);
    ASSERT_TRUE(form_.ComPort1.Connected());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(Time(), "00:00:00");  // design captions until the first rebuild
    const auto onCts = form_.ComPort1.OnCTS;
    form_.ComPort1.OnCTS = [&, onCts](TComPort* sender, bool aktiv) {
        onCts(sender, aktiv);
        ++edges_;
    };

    // From 10:35:30 German summer time: half a minute, then three whole minutes.
    sg::GeneratorOptions options;
    options.start =
        sg::GermanLocalStart{sg::LocalTime{local_days{2004y / July / 14} + 10h + 35min + 30s}};
    options.duration = 210s;
    const sg::GeneratedSignal signal = sg::Generate(options);

    std::set<std::string> waiting;
    std::vector<std::string> decoded;
    std::vector<int> setsAtMarks;
    for (const sg::SignalEdge& e : signal.edges) {
        Edge(e);
        if (Date() == "Bitte warten") {
            waiting.insert(Time());
        }
        for (const sg::MinuteRecord& m : signal.minutes) {
            if (m.mark_edge_ms == e.t_ms) {
                decoded.push_back(Time() + "|" + Date());
                setsAtMarks.push_back(clock_.sets);
            }
        }
    }
    // While the first, partial minute runs, the received seconds count on; its incomplete mark
    // changes nothing that is shown.
    EXPECT_GE(waiting.size(), 25u);
    EXPECT_TRUE(waiting.count("    --:--:05"));
    EXPECT_EQ(decoded, (std::vector<std::string>{
                           "    --:--:28|Bitte warten", "    10:37:00|Mi 14.7.2004 ",
                           "    10:38:00|Mi 14.7.2004 ", "    10:39:00|Mi 14.7.2004 "}));
    // The PC ran 5 s ahead; the second good minute set it, once.
    EXPECT_EQ(setsAtMarks, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(pcClock_.GetLocalTime().wSecond, 0);

    // The PC-time mode shows the corrected PC time with its status prefix.
    form_.FDcfTimeOnly = false;
    form_.FRedraw = true;
    Idle();
    EXPECT_EQ(Time(), "    10:39:00");
    EXPECT_EQ(Date(), "Mi 14.7.2004 ");

    // The signal stops: from the third silent second on, the display says so.
    TicksBefore(time_.now + 3500);
    EXPECT_EQ(Time(), "NSig 10:39:03");
    form_.FDcfTimeOnly = true;
    form_.FRedraw = true;
    Idle();
    EXPECT_EQ(Date(), "Kein Signal");

    // On the game port, every failure of the joystick shows as its own status.
    form_.FUseGameport = true;
    form_.Reconnect();
    EXPECT_FALSE(form_.ComPort1.Connected());
    const std::pair<uint32_t, std::string> failures[] = {
        {6, "    --:--:00|NoGameDriver"},
        {165, "    --:--:00|NoJoystick1"},
        {167, "    --:--:00|JoyUnplugged"},
        {31, "Err=31|Gameport"},
    };
    for (const auto& [result, texts] : failures) {
        joystick_.result = result;
        timeGameport_.Fire();
        Idle();
        EXPECT_EQ(Time() + "|" + Date(), texts);
    }

    window_.move(300, 200);
    wiring_.Stop();
    EXPECT_EQ(Ini(), "[WindowSettings]\nWinLeft=300\nWinTop=200\n");
    EXPECT_TRUE(reporter_.messages.empty());
    EXPECT_TRUE(log_.lines.empty());  // no time service was switched on
}

// The time service is chosen by the settings that start-up reads, and starts after them.
TEST_F(ProgramEndToEnd, StartsTheTimeServiceTheSettingsFileSwitchesOn) {
    const std::string sock = (dir_ / "refclock.sock").string();
    std::ofstream(dir_ / "Vardel.ini") << "[Zeitdienst]\nSock_Datei=" << sock << "\n";
    wiring_.Start(log_);
    EXPECT_EQ(log_.lines, std::vector<std::string>{"Zeitdienst: Zeitmarken an SOCK " + sock});
    wiring_.Stop();
    EXPECT_TRUE(reporter_.messages.empty());
}

}  // namespace
