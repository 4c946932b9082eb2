#include <gtest/gtest.h>

#include <map>

#include "comms/com_port_fixture.h"
#include "comms/comm_form.h"

namespace {

// The dialog as the test fills it in: fixed lists of the form's sizes, the user's choices
// and button given beforehand.
struct FakeCommForm : TCommFrmView {
    std::map<int, std::vector<std::string>> items{{2, std::vector<std::string>(13)},
                                                  {3, std::vector<std::string>(3)},
                                                  {4, std::vector<std::string>(4)},
                                                  {5, std::vector<std::string>(5)},
                                                  {6, std::vector<std::string>(3)}};
    std::map<int, int> index;
    std::map<int, int> userChoice;  // what the user selects before pressing a button
    bool ok = true;
    // What the dialog showed, kept beyond its life: the port list and the selections.
    std::vector<std::string>* shownPorts = nullptr;
    std::map<int, int>* shownIndex = nullptr;

    void ClearItems(int box) override {
        items[box].clear();
        index[box] = -1;
    }
    void AddItem(int box, const std::string& text) override { items[box].push_back(text); }
    int ItemIndex(int box) const override {
        auto it = index.find(box);
        return it == index.end() ? -1 : it->second;
    }
    void SetItemIndex(int box, int i) override {
        index[box] = i >= 0 && i < static_cast<int>(items[box].size()) ? i : -1;
    }
    bool ShowModal() override {
        *shownPorts = items[1];
        *shownIndex = index;
        for (auto [box, i] : userChoice) {
            SetItemIndex(box, i);
        }
        return ok;
    }
};

struct FakeForms : CommFormFactory {
    FakeCommForm next;
    std::vector<std::string> shownPorts;
    std::map<int, int> shownIndex;
    std::unique_ptr<TCommFrmView> CreateCommForm() override {
        auto form = std::make_unique<FakeCommForm>(next);
        form->shownPorts = &shownPorts;
        form->shownIndex = &shownIndex;
        return form;
    }
};

class ComPortSettingsDialogTest : public ComPortFixture {
  protected:
    void SetUp() override {
        for (int n = 1; n <= 255; ++n) {
            device.SetPortMissing(n, n != 3 && n != 5 && n != 9);
        }
    }
    FakeForms forms;
    TComPort dialogPort{ComPortServices{device, handOver, reporter, priority, &forms}};
};

TEST_F(ComPortSettingsDialogTest, ListsTheOpenablePortsAndTakesTheChoicesOnOk) {
    dialogPort.Port = 5;
    dialogPort.BaudRate = br9600;
    dialogPort.FlowControl = fcRtsCts;
    dialogPort.SetDataBits(7);
    forms.next.userChoice = {{1, 2}, {2, br56000}, {3, sbTwoStopBits}, {4, 1}, {5, prOdd}, {6, 0}};
    EXPECT_TRUE(dialogPort.SettingsDialog());
    EXPECT_EQ(forms.shownPorts, (std::vector<std::string>{"COM3", "COM5", "COM9"}));
    EXPECT_EQ(forms.shownIndex,
              (std::map<int, int>{{1, 1}, {2, br9600}, {3, 0}, {4, 2}, {5, 0}, {6, fcRtsCts}}));
    EXPECT_EQ(dialogPort.Port, 9);
    EXPECT_EQ(dialogPort.BaudRate, br56000);
    EXPECT_EQ(dialogPort.StopBits, sbTwoStopBits);
    EXPECT_EQ(dialogPort.DataBits(), 6);
    EXPECT_EQ(dialogPort.Parity, prOdd);
    EXPECT_EQ(dialogPort.FlowControl, fcNone);
}

TEST_F(ComPortSettingsDialogTest, CancelChangesNothing) {
    dialogPort.Port = 42;  // not in the list: the first item is selected instead
    forms.next.ok = false;
    forms.next.userChoice = {{1, 2}, {2, 0}};
    EXPECT_FALSE(dialogPort.SettingsDialog());
    EXPECT_EQ(forms.shownIndex[1], 0);
    EXPECT_EQ(dialogPort.Port, 42);
    EXPECT_EQ(dialogPort.BaudRate, br19200);
}

// DTR/DSR has no item in the flow-control list: nothing is selected there, and OK keeps the
// property instead of storing -1 in it. Without any openable port the port stays too.
TEST_F(ComPortSettingsDialogTest, AListWithoutSelectionKeepsItsProperty) {
    for (int n : {3, 5, 9}) {
        device.SetPortMissing(n);
    }
    dialogPort.Port = 3;
    dialogPort.FlowControl = fcDtrDsr;
    EXPECT_TRUE(dialogPort.SettingsDialog());
    EXPECT_EQ(forms.shownIndex[1], -1);
    EXPECT_EQ(forms.shownIndex[6], -1);
    EXPECT_EQ(dialogPort.Port, 3);
    EXPECT_EQ(dialogPort.FlowControl, fcDtrDsr);
}

TEST_F(ComPortSettingsDialogTest, WithoutADialogThereIsNothingToConfirm) {
    EXPECT_FALSE(port.SettingsDialog());
}

}  // namespace
