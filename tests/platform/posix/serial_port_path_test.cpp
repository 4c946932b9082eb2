/*
 * Turns a COM port number into a device path. ResolvePortPath prefers an entry in the ports folder
 * below the program directory and otherwise gives the default device, and an empty string means
 * that the number has none.
 */
#include "platform/posix/port_path.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "support/temp_dir.h"

namespace {

TEST(SerialPortPathTest, DefaultRanges) {
    // The default ranges are three blocks of 32, and the device index restarts at 0 in each: 33 -
    // 33 gives ttyUSB0, 96 - 65 = 31 gives ttyACM31. The cases sit on the block edges and outside
    // them.
    const std::pair<int, std::string> cases[] = {{0, ""},
                                                 {-1, ""},
                                                 {1, "/dev/ttyS0"},
                                                 {32, "/dev/ttyS31"},
                                                 {33, "/dev/ttyUSB0"},
                                                 {64, "/dev/ttyUSB31"},
                                                 {65, "/dev/ttyACM0"},
                                                 {96, "/dev/ttyACM31"},
                                                 {97, ""},
                                                 {255, ""}};
    for (const auto& [number, device] : cases) {
        EXPECT_EQ(DefaultPortDevice(number), device) << number;
    }
}

TEST(SerialPortPathTest, AnEntryInThePortsFolderComesFirstEvenWhenItsTargetIsMissing) {
    namespace fs = std::filesystem;
    TempDir dir;
    ASSERT_TRUE(dir.Valid());
    fs::create_directory(dir.Path("ports"));
    fs::create_symlink("/nonexistent/device", dir.Path("ports/COM3"));
    fs::create_symlink("/dev/null", dir.Path("ports/COM200"));
    // The trailing slash matters for the comparison: the expected path is this string with
    // "ports/COM3" appended.
    const std::string programDir = dir.Root() + "/";
    EXPECT_EQ(ResolvePortPath(programDir, 3, RealPosixCalls()), programDir + "ports/COM3");
    EXPECT_EQ(ResolvePortPath(programDir, 200, RealPosixCalls()), programDir + "ports/COM200");
    EXPECT_EQ(ResolvePortPath(programDir, 4, RealPosixCalls()), "/dev/ttyS3");
    EXPECT_EQ(ResolvePortPath(programDir, 0, RealPosixCalls()), "");
}

}  // namespace
