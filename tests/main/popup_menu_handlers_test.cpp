/*
 * Checks that the two popup menu handlers do one thing each to the main window: minimise it
 * without closing it, or close it without minimising it.
 */
#include <gtest/gtest.h>

#include "main/fake_services.h"

namespace {

class PopupMenuHandlersTest : public ::testing::Test, protected FakeServices {
  protected:
    TMainForm form{Services()};
};

TEST_F(PopupMenuHandlersTest, TaskleisteOnlyMinimises) {
    form.MenTaskleisteClick();
    EXPECT_EQ(window.minimizes, 1);
    EXPECT_FALSE(window.closed);
}

TEST_F(PopupMenuHandlersTest, BeendenClosesTheMainWindow) {
    form.MenBeendenClick();
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(window.minimizes, 0);
}

}  // namespace
