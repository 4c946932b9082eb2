#include "platform/posix/capability_privilege.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The process's set as the test pretends it is; applying it only records it.
std::string g_current;
std::string g_applied;
int g_applyResult = 0;

cap_t GetFake() {
    return cap_from_text(g_current.c_str());
}
int SetFake(cap_t caps) {
    char* text = cap_to_text(caps, nullptr);
    // Copied before cap_free, because libcap allocated the text.
    g_applied = text;
    cap_free(text);
    return g_applyResult;
}

cap_flag_value_t Flag(const std::string& text, cap_flag_t which) {
    cap_t caps = cap_from_text(text.c_str());
    cap_flag_value_t v = CAP_CLEAR;
    cap_get_flag(caps, CAP_SYS_TIME, which, &v);
    cap_free(caps);
    return v;
}

class CapabilityPrivilegeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The globals outlive a test; g_current is not reset here, so each test sets its own.
        g_applied.clear();
        g_applyResult = 0;
    }
    CapabilityPrivilege privilege{{GetFake, SetFake}};
};

TEST_F(CapabilityPrivilegeTest, RaisesFromPermittedAndDropsAgain) {
    g_current = "cap_sys_time=p";
    ASSERT_TRUE(privilege.SetEnabled(true));
    EXPECT_EQ(Flag(g_applied, CAP_EFFECTIVE), CAP_SET);
    EXPECT_EQ(Flag(g_applied, CAP_PERMITTED), CAP_SET);

    // SetFake does not write back to g_current, so the raised state has to be set by hand before
    // the drop.
    g_current = "cap_sys_time=ep";
    ASSERT_TRUE(privilege.SetEnabled(false));
    EXPECT_EQ(Flag(g_applied, CAP_EFFECTIVE), CAP_CLEAR);
    EXPECT_EQ(Flag(g_applied, CAP_PERMITTED), CAP_SET);
}

TEST_F(CapabilityPrivilegeTest, CannotRaiseWhatIsNotPermitted) {
    g_current = "=";
    EXPECT_FALSE(privilege.SetEnabled(true));
    // Still empty: the refusal came before anything was applied.
    EXPECT_TRUE(g_applied.empty());
    // Dropping what is not there is harmless.
    EXPECT_TRUE(privilege.SetEnabled(false));
}

TEST_F(CapabilityPrivilegeTest, RefusedApplyIsAFailure) {
    g_current = "cap_sys_time=p";
    g_applyResult = -1;
    EXPECT_FALSE(privilege.SetEnabled(true));
}

}  // namespace
