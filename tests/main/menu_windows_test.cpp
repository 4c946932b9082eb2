/*
 * Clicks the menu items for the quality and the info window and checks how the form treats the two
 * windows. Both are fakes handed in through the services: one logs its calls, the other counts the
 * forms it creates and shows.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "main/fake_services.h"
#include "main/modal_form.h"
#include "main/quality_window.h"

namespace {

// Both calls go into one list, so the test can check their order and not just their number.
struct FakeQualityWindow : QualityWindow {
    std::vector<std::string> calls;
    void SetLastX(int32_t x) override { calls.push_back("SetLastX " + std::to_string(x)); }
    void ShowWindow() override { calls.push_back("Show"); }
};

struct FakeInfoForms : InfoFormFactory {
    struct Form : ModalForm {
        FakeInfoForms& owner;
        // The constructor and destructor keep `alive`, so a form that is not freed leaves it above
        // 0.
        explicit Form(FakeInfoForms& o) : owner(o) { ++owner.alive; }
        ~Form() override { --owner.alive; }
        int ShowModal() override {
            // Counted before the throw, so a failed showing counts too.
            ++owner.shown;
            if (owner.failShow) {
                throw std::runtime_error("kein Fenster");
            }
            EXPECT_EQ(owner.alive, 1);
            return 1;
        }
    };
    int alive = 0;
    int shown = 0;
    bool failShow = false;
    std::unique_ptr<ModalForm> CreateInfoForm() override { return std::make_unique<Form>(*this); }
};

class MenuWindowsTest : public ::testing::Test, protected FakeServices {
  protected:
    // Both fakes are declared before the form, so they exist when it receives their addresses and
    // outlive it.
    FakeQualityWindow quality;
    FakeInfoForms infoForms;
    TMainForm form{Services({.qualityWindow = &quality, .infoForms = &infoForms})};
};

TEST_F(MenuWindowsTest, QualityResetsTheLastColumnBeforeShowingEveryTime) {
    form.MQualityClick();
    form.MQualityClick();
    EXPECT_EQ(quality.calls,
              (std::vector<std::string>{"SetLastX -8", "Show", "SetLastX -8", "Show"}));
}

TEST_F(MenuWindowsTest, InfoIsShownModallyAndFreedAfterwardsAlsoWhenShowingFails) {
    form.MenInfoClick();
    EXPECT_EQ(infoForms.shown, 1);
    EXPECT_EQ(infoForms.alive, 0);

    infoForms.failShow = true;
    EXPECT_THROW(form.MenInfoClick(), std::runtime_error);
    EXPECT_EQ(infoForms.shown, 2);
    EXPECT_EQ(infoForms.alive, 0);
}

TEST_F(MenuWindowsTest, WithoutWindowsTheMenuDoesNothing) {
    // Built without either window, so both clicks must cope with null pointers.
    TMainForm bare{Services()};
    bare.MQualityClick();
    bare.MenInfoClick();
    EXPECT_TRUE(quality.calls.empty());
    EXPECT_EQ(infoForms.shown, 0);
}

}  // namespace
