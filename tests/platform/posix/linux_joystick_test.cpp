/*
 * Feeds LinuxJoystick with kernel-style event records through named pipes in a temporary folder
 * and checks the button word and error codes it returns. A test that sends events first makes the
 * node, then calls GetButtons so that the joystick opens its reading end, and only then opens the
 * writing end. Later GetButtons calls on the same object pick up what was written in between, so
 * the tests also rely on state kept from call to call.
 */
#include "platform/posix/linux_joystick.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A FIFO stands in for the joystick device: the test writes js_event records into it.
class LinuxJoystickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        input_ = fs::path(dir_.Root()) / "input";
        fs::create_directory(input_);
    }
    void TearDown() override {
        if (writer_ >= 0) {
            ::close(writer_);
        }
    }
    void MakeDevice(int id) {
        const auto path = input_ / ("js" + std::to_string(id));
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    void OpenWriter(int id) {
        // A non-blocking, write-only open of a FIFO fails with ENXIO while nobody reads it, so
        // GetButtons must have opened the node before this is called.
        writer_ = ::open((input_ / ("js" + std::to_string(id))).c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer_, 0);
    }
    void Send(uint8_t type, uint8_t number, int16_t value) {
        js_event e{};
        e.type = type;
        e.number = number;
        e.value = value;
        ASSERT_EQ(::write(writer_, &e, sizeof e), static_cast<ssize_t>(sizeof e));
    }

    TempDir dir_;
    fs::path input_;
    int writer_ = -1;
};

TEST_F(LinuxJoystickTest, ButtonEventsMakeTheButtonWord) {
    MakeDevice(0);
    LinuxJoystick joystick(input_.string());
    // A value no event produces, so the zero below proves that a successful call writes the result
    // even when nothing has arrived.
    uint32_t buttons = 77;
    ASSERT_EQ(joystick.GetButtons(0, buttons), Joystick::kNoError);
    EXPECT_EQ(buttons, 0u);

    OpenWriter(0);
    // JS_EVENT_INIT marks the records with which the driver reports the initial state; they must
    // count like real presses and releases.
    Send(JS_EVENT_BUTTON | JS_EVENT_INIT, 0, 0);
    Send(JS_EVENT_BUTTON | JS_EVENT_INIT, 2, 1);
    Send(JS_EVENT_AXIS, 0, 12000);  // axes do not count
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNoError);
    // Button n is bit n, so button 2 gives 1 << 2 = 4; had the axis record with number 0 counted,
    // the word would be 5.
    EXPECT_EQ(buttons, 4u);
    Send(JS_EVENT_BUTTON, 0, 1);
    Send(JS_EVENT_BUTTON, 2, 0);
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNoError);
    // The word carries over from the last call: 4 becomes 5 with button 0 down, then 1 with button
    // 2 up.
    EXPECT_EQ(buttons, 1u);
}

TEST_F(LinuxJoystickTest, ARecordSplitAcrossTwoReadsIsKept) {
    MakeDevice(1);
    LinuxJoystick joystick(input_.string());
    uint32_t buttons = 0;
    ASSERT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
    OpenWriter(1);
    js_event e{};
    e.type = JS_EVENT_BUTTON;
    e.number = 1;
    e.value = 1;
    const auto* bytes = reinterpret_cast<const char*>(&e);
    // A js_event has 8 bytes; these three end inside its leading time stamp, so nothing can be
    // decoded yet.
    ASSERT_EQ(::write(writer_, bytes, 3), 3);
    EXPECT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
    EXPECT_EQ(buttons, 0u);
    // The other five bytes complete the record only if the first three were kept; button 1 then
    // gives 1 << 1 = 2.
    ASSERT_EQ(::write(writer_, bytes + 3, 5), 5);
    EXPECT_EQ(joystick.GetButtons(1, buttons), Joystick::kNoError);
    EXPECT_EQ(buttons, 2u);
}

TEST_F(LinuxJoystickTest, MissingSupportAndMissingDevice) {
    uint32_t buttons = 5;
    EXPECT_EQ(LinuxJoystick((fs::path(dir_.Root()) / "none").string()).GetButtons(0, buttons),
              Joystick::kNoDriver);
    LinuxJoystick joystick(input_.string());
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNotConfigured);
    EXPECT_EQ(joystick.GetButtons(2, buttons), Joystick::kNotConfigured);
    // Failed calls leave the caller's word as it was.
    EXPECT_EQ(buttons, 5u);
}

TEST_F(LinuxJoystickTest, FailingDeviceGivesItsErrorThenCountsAsUnplugged) {
    // A directory opens but cannot be read (EISDIR), like a device that fails.
    fs::create_directory(input_ / "js0");
    LinuxJoystick joystick(input_.string());
    uint32_t buttons = 0;
    EXPECT_EQ(joystick.GetButtons(0, buttons), LinuxJoystick::kSystemErrorBase + EISDIR);
    // Once the node is gone, the joystick that was there is unplugged.
    fs::remove(input_ / "js0");
    // The same object is asked again on purpose: a joystick never seen before would be
    // kNotConfigured instead.
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kUnplugged);
    // Plugged in again, it answers.
    MakeDevice(0);
    EXPECT_EQ(joystick.GetButtons(0, buttons), Joystick::kNoError);
}

}  // namespace
