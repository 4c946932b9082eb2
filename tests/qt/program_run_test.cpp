// The program's own run, offscreen on injected devices: a start-up error is shown in a box and
// the program goes on; SIGTERM ends it the ordinary way, closing the port and storing the window
// position in the settings file beside the executable (here the test program's).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "platform/fake/fake_comm_device.h"
#include "platform/fake/fake_joystick.h"
#include "platform/fake/fake_local_clock.h"
#include "platform/fake/fake_privilege.h"
#include "platform/posix/proc_module_path.h"
#include "tool/settings_file.h"

namespace {

namespace fs = std::filesystem;

bool QuitSignalHandled() {
    struct sigaction current {};
    ::sigaction(SIGTERM, nullptr, &current);
    return current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
}

class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ProcModulePath module;
        ini_ = ProgramDirectory(module) + kSettingsFileName;
        own_ = ProgramDirectory(module) + "Own-Settings.ini";
        fs::remove(ini_);
        fs::remove(own_);
    }
    void TearDown() override {
        fs::remove(ini_);
        fs::remove(own_);
    }

    std::string Ini() const {
        std::ifstream in(ini_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the program; on the event loop, closes each message box (keeping its text) and,
    // once the main window is up and SIGTERM has its handler, raises SIGTERM.
    int Run(const std::string& settingsFileName = kSettingsFileName) {
        QTimer driver;
        driver.setInterval(0);
        int turns = 0;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes_.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
                return;
            }
            const QWidgetList windows = QApplication::topLevelWidgets();
            const bool shown = std::any_of(windows.begin(), windows.end(),
                                           [](QWidget* w) { return w->isVisible(); });
            if (shown && QuitSignalHandled()) {
                driver.stop();
                std::raise(SIGTERM);
            } else if (++turns > 100000) {
                driver.stop();  // never up: end the loop and let the checks fail
                QApplication::quit();
            }
        });
        driver.start();
        auto* app = static_cast<QApplication*>(QApplication::instance());
        return RunProgram(*app, {comm_, joystick_, clock_, privilege_}, settingsFileName);
    }

    std::string ini_;
    std::string own_;
    FakeCommDevice comm_;
    FakeJoystick joystick_;
    FakeLocalClock clock_;
    FakeSystemTimePrivilege privilege_;
    std::vector<std::string> boxes_;
};

// One test for both runs: they share the settings file beside the test program.
TEST_F(ProgramRun, StartUpErrorBoxAndSigtermThroughTheOrdinaryShutdown) {
    {
        SCOPED_TRACE("port opens");
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(comm_.Count(FakeCommDevice::Call::OpenPort), 1);
        EXPECT_EQ(comm_.Count(FakeCommDevice::Call::CloseHandle), 1);
        EXPECT_FALSE(comm_.IsOpen(1));
        const std::string ini = Ini();
        EXPECT_NE(ini.find("[WindowSettings]\nWinLeft="), std::string::npos) << ini;
        EXPECT_NE(ini.find("\nWinTop="), std::string::npos) << ini;
        EXPECT_FALSE(QuitSignalHandled());  // the default action is back
    }
    {
        SCOPED_TRACE("port missing");
        fs::remove(ini_);
        comm_.SetPortMissing(1);
        EXPECT_EQ(Run(), 0);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_NE(boxes_[0].find("COM1"), std::string::npos) << boxes_[0];
        EXPECT_NE(Ini().find("WinLeft="), std::string::npos);
    }
    {
        SCOPED_TRACE("settings of its own, as the demo keeps them");
        fs::remove(ini_);
        { std::ofstream(own_) << "[ComSettings]\nCom_Port=2\n"; }
        boxes_.clear();
        comm_.SetPortMissing(2);
        EXPECT_EQ(Run("Own-Settings.ini"), 0);
        ASSERT_EQ(boxes_.size(), 1u);  // port 2, as its own file says
        EXPECT_NE(boxes_[0].find("COM2"), std::string::npos) << boxes_[0];
        EXPECT_FALSE(fs::exists(ini_));  // the program's file stays untouched
        std::ifstream in(own_);
        std::stringstream own;
        own << in.rdbuf();
        EXPECT_NE(own.str().find("WinLeft="), std::string::npos) << own.str();
    }
}

}  // namespace
