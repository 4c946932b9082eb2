// The window modes as the user asked for them, against windows that record what they are told
// and a window manager whose reports the tests play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "main/window_mode_keeper.h"

namespace {

constexpr SideWindowId kQuality = 1;
constexpr SideWindowId kOther = 2;

// The windows as the screen would show them.
class RecordingWindows : public ModeWindows {
  public:
    enum class Main { kHidden, kShown, kMinimised };
    Main main = Main::kShown;
    std::set<SideWindowId> shown;
    std::vector<std::string> calls;

    void ShowMain() override {
        main = Main::kShown;
        calls.push_back("show main");
    }
    void MinimiseMain() override {
        main = Main::kMinimised;
        calls.push_back("minimise main");
    }
    void WithdrawMain() override {
        main = Main::kHidden;
        calls.push_back("withdraw main");
    }
    void RaiseMain() override { calls.push_back("raise main"); }
    std::vector<SideWindowId> ShownSideWindows() override { return {shown.begin(), shown.end()}; }
    void HideSide(SideWindowId window) override {
        shown.erase(window);
        calls.push_back("hide " + std::to_string(window));
    }
    void ShowSide(SideWindowId window) override {
        shown.insert(window);
        calls.push_back("show " + std::to_string(window));
    }
};

class WindowModeKeeperTest : public ::testing::Test {
  protected:
    WindowModeKeeperTest() {
        // As the main window's handlers do: into the notification area when there is one.
        keeper.OnMinimize = [this] {
            ++minimizes;
            if (area) {
                keeper.ShowTaskbarEntry(false);
            }
        };
        keeper.OnRestore = [this] {
            ++restores;
            keeper.ShowTaskbarEntry(true);
            keeper.BringToFront();
        };
        windows.shown = {kQuality};
    }

    // Shown and painted as the window manager put it.
    void Settle() { keeper.MainSettled(); }
    // The minimise button of a settled main window: the window manager minimises it (and
    // the side windows with it), then reports.
    void MinimiseButton() {
        Settle();
        windows.main = RecordingWindows::Main::kMinimised;
        keeper.MainMinimisedByWindowManager();
    }

    void ExpectNormal() {
        EXPECT_EQ(keeper.Mode(), WindowMode::kNormal);
        EXPECT_EQ(windows.main, RecordingWindows::Main::kShown);
        EXPECT_EQ(windows.shown, std::set<SideWindowId>{kQuality});
    }
    void ExpectPutAway(WindowMode mode) {
        EXPECT_EQ(keeper.Mode(), mode);
        EXPECT_EQ(windows.main, mode == WindowMode::kTray ? RecordingWindows::Main::kHidden
                                                          : RecordingWindows::Main::kMinimised);
        EXPECT_TRUE(windows.shown.empty());
    }

    RecordingWindows windows;
    WindowModeKeeper keeper{windows};
    bool area = true;
    int minimizes = 0;
    int restores = 0;
};

TEST_F(WindowModeKeeperTest, TheMenuTakesAllWindowsIntoTheTrayAndTheIconBringsThemBackInOrder) {
    keeper.Minimize();
    ExpectPutAway(WindowMode::kTray);
    // The windows move once, after the handlers decided: never minimised on the way.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"hide 1", "withdraw main"}));

    windows.calls.clear();
    keeper.Restore();
    ExpectNormal();
    // The side windows after the main window, so that they stand in front of it.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show main", "show 1", "raise main"}));
    EXPECT_EQ(minimizes, 1);
    EXPECT_EQ(restores, 1);

    keeper.Restore();  // normal already
    keeper.Minimize();
    keeper.Minimize();  // in the tray already
    EXPECT_EQ(minimizes, 2);
    EXPECT_EQ(restores, 1);
}

TEST_F(WindowModeKeeperTest, StatesTheWindowManagerPassesThroughWhileMappingChangeNoMode) {
    keeper.Minimize();
    keeper.Restore();
    windows.calls.clear();
    // Before the restored window settles: a minimised state is passing, and the window is
    // asked back; the normal one after it, and any report of a withdrawn window, change nothing.
    keeper.MainMinimisedByWindowManager();
    keeper.MainRestoredByWindowManager();
    ExpectNormal();
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show main"}));
    EXPECT_EQ(minimizes, 1);
    EXPECT_EQ(restores, 1);

    keeper.Minimize();
    keeper.MainMinimisedByWindowManager();
    keeper.MainRestoredByWindowManager();
    keeper.MainSettled();
    ExpectPutAway(WindowMode::kTray);
    EXPECT_EQ(restores, 1);
}

TEST_F(WindowModeKeeperTest, TheMinimiseButtonOfASettledWindowIsTheUsers) {
    MinimiseButton();
    ExpectPutAway(WindowMode::kTray);
    EXPECT_EQ(windows.calls.back(), "withdraw main");
    keeper.Restore();  // the icon
    ExpectNormal();

    // Without a notification area the main window stays minimised to its taskbar entry, and a
    // click on that entry brings everything back.
    area = false;
    windows.calls.clear();
    MinimiseButton();
    ExpectPutAway(WindowMode::kMinimised);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"hide 1"}));
    keeper.MainMinimisedByWindowManager();  // told twice
    windows.main = RecordingWindows::Main::kShown;
    keeper.MainRestoredByWindowManager();
    ExpectNormal();
    EXPECT_EQ(minimizes, 2);
    EXPECT_EQ(restores, 2);
}

TEST_F(WindowModeKeeperTest, AMinimisedProgramMovesIntoTheAreaWhenOneComesAndBackWhenItGoes) {
    area = false;
    keeper.Minimize();
    ExpectPutAway(WindowMode::kMinimised);
    keeper.ShowTaskbarEntry(false);  // an area came
    ExpectPutAway(WindowMode::kTray);
    keeper.ShowTaskbarEntry(true);  // and went again: back to the taskbar entry
    ExpectPutAway(WindowMode::kMinimised);
    keeper.ShowTaskbarEntry(true);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"hide 1", "minimise main", "withdraw main",
                                                       "minimise main"}));
    keeper.ShowTaskbarEntry(false);
    keeper.Restore();
    ExpectNormal();
    keeper.ShowTaskbarEntry(false);  // no way into the area from the normal mode but minimising
    EXPECT_EQ(keeper.Mode(), WindowMode::kNormal);
}

TEST_F(WindowModeKeeperTest, WindowsTheUserOpensOrClosesMeanwhileStayAsTheUserLeftThem) {
    windows.shown = {kQuality, kOther};
    keeper.Minimize();
    // The quality window opened from the icon's menu, then closed with Ok; the other one
    // opened and left open.
    windows.shown.insert(kQuality);
    keeper.SideWindowChangedByUser(kQuality);
    windows.shown.erase(kQuality);
    keeper.SideWindowChangedByUser(kQuality);
    windows.shown.insert(kOther);
    keeper.SideWindowChangedByUser(kOther);
    windows.calls.clear();
    keeper.Restore();
    EXPECT_EQ(windows.shown, std::set<SideWindowId>{kOther});
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"show main", "raise main"}));
}

TEST_F(WindowModeKeeperTest, TwentyCyclesOfEachWayLoseNoWindow) {
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE(cycle);
        keeper.Minimize();  // "in Taskleiste"
        keeper.MainMinimisedByWindowManager();
        ExpectPutAway(WindowMode::kTray);
        keeper.Restore();  // the icon
        keeper.MainMinimisedByWindowManager();
        keeper.MainRestoredByWindowManager();
        ExpectNormal();
        MinimiseButton();
        ExpectPutAway(WindowMode::kTray);
        keeper.Restore();
        ExpectNormal();
    }
    EXPECT_EQ(minimizes, 40);
    EXPECT_EQ(restores, 40);
}

}  // namespace
