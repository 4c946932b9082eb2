/*
 * Checks that ProcModulePath gives an absolute path to the running test program, the same file
 * that /proc/self/exe leads to.
 */
#include "platform/posix/proc_module_path.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProcModulePath, NamesThisRunningProgram) {
    ProcModulePath module;
    std::string path = module.ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe"));
}
