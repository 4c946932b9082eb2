#include <gtest/gtest.h>

#include <QMenu>
#include <memory>
#include <string>

#include "components/icon_manager.h"
#include "components/tray_notify_icon.h"
#include "platform/fake/fake_notification_area.h"
#include "platform/fake/fake_popup_menu.h"
#include "platform/fake/fake_timer.h"
#include "platform/qt/qt_popup_menu.h"

namespace {

constexpr uint32_t kAllFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

class TrayNotifyIconTest : public ::testing::Test {
  protected:
    TrayNotifyIconTest() {
        icon->OnClick = [this](TTrayNotifyIcon* sender) {
            EXPECT_EQ(sender, icon.get());
            ++clicks;
        };
        icon->OnDblClick = [this](TTrayNotifyIcon* sender) {
            EXPECT_EQ(sender, icon.get());
            ++doubleClicks;
        };
    }

    std::unique_ptr<TTrayNotifyIcon> MakeIcon() {
        auto timer = std::make_unique<FakeTimer>();
        clickTimer = timer.get();
        return std::make_unique<TTrayNotifyIcon>(
            TrayNotifyIconServices{manager, area, taskbar, std::move(timer)});
    }

    // A mouse message over the icon, delivered the way the notification area delivers it.
    void Mouse(uint32_t mouseMessage, uintptr_t id) {
        TMessage message{manager.TrayNotifyMessage(), id, mouseMessage, 0};
        manager.HandleTrayMessage(message);
    }
    void Mouse(uint32_t mouseMessage) { Mouse(mouseMessage, TIconManager::IdOf(*icon)); }

    TIconManager manager;
    RecordingNotificationArea area;
    RecordingTaskbarEntry taskbar;
    FakeTimer* clickTimer = nullptr;
    std::unique_ptr<TTrayNotifyIcon> icon = MakeIcon();
    int clicks = 0;
    int doubleClicks = 0;
};

TEST_F(TrayNotifyIconTest, HintSetWhileHiddenGoesWithTheNextAddCutTo63Characters) {
    const std::string hint70 = std::string(60, 'a') + "0123456789";
    icon->SetHint(hint70);
    EXPECT_TRUE(area.calls.empty());

    icon->SetIconVisible(true);
    ASSERT_EQ(area.calls.size(), 1u);
    const auto& add = area.calls[0];
    EXPECT_EQ(add.message, NIM_ADD);
    EXPECT_EQ(add.data.uFlags, kAllFlags);
    EXPECT_EQ(add.Tip(), hint70.substr(0, 63));
    EXPECT_EQ(add.data.uID, TIconManager::IdOf(*icon));
    EXPECT_EQ(add.data.hWnd, &manager);
    EXPECT_EQ(add.data.uCallbackMessage, manager.TrayNotifyMessage());
    EXPECT_EQ(add.data.hIcon, &area.standard);  // no picture of its own yet

    // While visible a new hint goes at once; a text with a zero ends there.
    icon->SetHint(std::string("Vardel\0hidden", 13));
    icon->SetHint(std::string("Vardel\0hidden", 13));  // unchanged: no call
    ASSERT_EQ(area.calls.size(), 2u);
    EXPECT_EQ(area.calls[1].message, NIM_MODIFY);
    EXPECT_EQ(area.calls[1].data.uFlags, NIF_TIP);
    EXPECT_EQ(area.calls[1].Tip(), "Vardel");
}

struct TipCut {
    const char* name;
    std::string hint;
    std::string tip;
};

class TooltipCutTest : public TrayNotifyIconTest, public ::testing::WithParamInterface<TipCut> {};

// The tooltip is UTF-8; 63 bytes may end inside a character, which is then left out whole.
TEST_P(TooltipCutTest, CutsAtAWholeCharacter) {
    icon->SetHint(GetParam().hint);
    icon->SetIconVisible(true);
    ASSERT_EQ(area.calls.size(), 1u);
    EXPECT_EQ(area.calls[0].Tip(), GetParam().tip);
}

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

const std::string k62(62, 'a');
INSTANTIATE_TEST_SUITE_P(
    Hints, TooltipCutTest,
    ::testing::Values(TipCut{"TwoByteCharacterAcrossTheEnd", k62 + "\u00e4b", k62},
                      TipCut{"TwoByteCharacterEndingAtTheEnd", k62.substr(1) + "\u00e4b",
                             k62.substr(1) + "\u00e4"},
                      TipCut{"ThreeByteCharacterAcrossTheEnd", k62 + "\u20ac", k62},
                      // Outside the basic plane: one character, a surrogate pair in UTF-16.
                      TipCut{"FourByteCharacterAcrossTheEnd", k62.substr(2) + "\U0001F4E1",
                             k62.substr(2)},
                      TipCut{"OnlyTwoByteCharacters", Repeat("\u00fc", 40), Repeat("\u00fc", 31)}),
    [](const ::testing::TestParamInfo<TipCut>& tp) { return std::string(tp.param.name); });

TEST_F(TrayNotifyIconTest, EveryIconAssignmentWhileVisibleIsAModify) {
    const TIcon picture("png bytes");
    icon->SetIcon(picture);  // hidden: only stored
    EXPECT_TRUE(area.calls.empty());
    icon->SetIconVisible(true);
    icon->SetIcon(picture);
    icon->SetIcon(picture);  // the same picture again is sent again
    ASSERT_EQ(area.calls.size(), 3u);
    for (int i : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "call " << i);
        EXPECT_EQ(area.calls[i].message, NIM_MODIFY);
        EXPECT_EQ(area.calls[i].data.uFlags, NIF_ICON);
        ASSERT_NE(area.calls[i].data.hIcon, nullptr);
        EXPECT_NE(area.calls[i].data.hIcon, picture.Handle());  // a copy, not the caller's
        EXPECT_EQ(area.calls[i].data.hIcon->encoded, "png bytes");
    }
    icon->SetIcon(TIcon());
    EXPECT_EQ(area.calls.back().data.hIcon, &area.standard);
}

TEST_F(TrayNotifyIconTest, UnchangedIconVisibleOrHideTaskCausesNoCall) {
    icon->SetIconVisible(false);
    icon->SetHideTask(false);
    EXPECT_TRUE(area.calls.empty());
    EXPECT_TRUE(taskbar.calls.empty());

    icon->SetHideTask(true);
    icon->SetHideTask(true);
    icon->SetIconVisible(true);
    icon->SetIconVisible(true);
    icon->SetHideTask(false);
    icon->SetIconVisible(false);
    EXPECT_EQ(taskbar.calls, (std::vector<bool>{false, true}));
    ASSERT_EQ(area.calls.size(), 2u);
    EXPECT_EQ(area.calls[0].message, NIM_ADD);
    EXPECT_EQ(area.calls[1].message, NIM_DELETE);
    EXPECT_EQ(area.calls[1].data.uFlags, kAllFlags);
}

TEST_F(TrayNotifyIconTest, SingleClicksWaitOneDoubleClickTimeAndADoubleClickDropsThem) {
    EXPECT_EQ(clickTimer->interval, area.doubleClickTime);
    EXPECT_FALSE(clickTimer->enabled);

    // Two single clicks farther apart than the double-click time.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "click " << i);
        Mouse(WM_LBUTTONDOWN);
        EXPECT_EQ(clicks, i);  // not before the wait is over
        clickTimer->Fire();
        EXPECT_FALSE(clickTimer->enabled);
    }
    EXPECT_EQ(clicks, 2);

    // A double click: down, and the second press within the wait.
    Mouse(WM_LBUTTONDOWN);
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(doubleClicks, 1);  // at once
    Mouse(WM_LBUTTONDOWN);       // a press while waiting does not restart the wait
    EXPECT_EQ(clickTimer->starts, 3);
    clickTimer->Fire();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubleClicks, 1);

    // The gesture after it is a single click again.
    Mouse(WM_LBUTTONDOWN);
    clickTimer->Fire();
    EXPECT_EQ(clicks, 3);

    // A double click reported without the button-down before it (an area that speaks D-Bus)
    // leaves no single click to drop: the next one counts.
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(doubleClicks, 2);
    Mouse(WM_LBUTTONDOWN);
    clickTimer->Fire();
    EXPECT_EQ(clicks, 4);
}

TEST_F(TrayNotifyIconTest, RightButtonOpensTheMenuAtTheCursorUntilTheMenuIsGone) {
    Mouse(WM_RBUTTONDOWN);  // no menu: nothing happens

    auto menu = std::make_unique<FakePopupMenu>();
    icon->SetPopupMenu(menu.get());
    area.cursorX = 1200;
    area.cursorY = 790;
    Mouse(WM_RBUTTONDOWN);
    Mouse(0x0205);  // the release opens nothing
    EXPECT_EQ(menu->openedAt, (std::vector<std::pair<int, int>>{{1200, 790}}));
    EXPECT_EQ(clicks + doubleClicks, 0);

    menu.reset();
    EXPECT_EQ(icon->GetPopupMenu(), nullptr);
    Mouse(WM_RBUTTONDOWN);
}

TEST_F(TrayNotifyIconTest, AQtMenuDestroyedFirstIsForgotten) {
    auto qtMenu = std::make_unique<QMenu>();
    QtPopupMenu menu(*qtMenu);
    icon->SetPopupMenu(&menu);
    qtMenu.reset();
    EXPECT_EQ(icon->GetPopupMenu(), nullptr);
    Mouse(WM_RBUTTONDOWN);
}

TEST_F(TrayNotifyIconTest, DestroyingRemovesTheIconAndLaterNotificationsAreDropped) {
    FakePopupMenu menu;
    icon->SetPopupMenu(&menu);
    icon->SetIconVisible(true);
    const uintptr_t id = TIconManager::IdOf(*icon);
    icon.reset();
    ASSERT_EQ(area.calls.size(), 2u);
    EXPECT_EQ(area.calls[1].message, NIM_DELETE);
    EXPECT_EQ(area.calls[1].data.uID, id);
    EXPECT_FALSE(area.IconShown());

    // Neither a late notification nor the menu's own end may reach the gone component.
    Mouse(WM_RBUTTONDOWN, id);
    Mouse(WM_LBUTTONDBLCLK, id);
    EXPECT_TRUE(menu.openedAt.empty());
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(TrayNotifyIconTest, OtherMessagesAreNotTrayNotifications) {
    TMessage other{manager.TrayNotifyMessage() + 1, TIconManager::IdOf(*icon), WM_LBUTTONDBLCLK, 7};
    manager.HandleTrayMessage(other);
    EXPECT_EQ(other.Result, 0);
    EXPECT_EQ(doubleClicks, 0);
}

}  // namespace
