#include "platform/posix/posix_thread_priority.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

// Without the right to lower its nice value the edge thread runs on as it is, and the log
// hears so once, not with every port opened again.
TEST(PosixThreadPriorityTest, RefusedRaiseIsToldOnce) {
    std::vector<std::string> notices;
    int calls = 0;
    PosixThreadPriority priority([&notices](const std::string& n) { notices.push_back(n); },
                                 [&calls](int, int) {
                                     ++calls;
                                     errno = EACCES;
                                     return -1;
                                 });
    priority.RaiseCurrentThread();
    priority.RaiseCurrentThread();
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Empfangs-Thread ohne erhöhte Priorität"), std::string::npos);
    EXPECT_NE(notices[0].find("13=Permission denied"), std::string::npos);
}

}  // namespace
