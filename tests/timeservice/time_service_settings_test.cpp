/*
 * Puts an ini text into a fake file store, reads it through SettingsFile and compares the unit and
 * socket path that ReadTimeServiceSettings returns. A unit of -1 and an empty path mean off.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_file_store.h"
#include "timeservice/time_service_settings.h"
#include "tool/settings_file.h"

namespace {

struct Case {
    const char* name;
    const char* text;
    int32_t shmUnit;
    const char* sockPath;
};

class TimeServiceSettingsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TimeServiceSettingsTest, Reads) {
    FakeFileStore files;
    files.files["/opt/vardel/Vardel.ini"] = GetParam().text;
    SettingsFile ini(files);
    ini.SetFileName("/opt/vardel/Vardel.ini");
    const TimeServiceSettings s = ReadTimeServiceSettings(ini);
    EXPECT_EQ(s.shmUnit, GetParam().shmUnit);
    EXPECT_EQ(s.sockPath, GetParam().sockPath);
    // Unit 0 counts as on, so UnitZero expects true although its path is empty.
    EXPECT_EQ(s.AnyOn(), GetParam().shmUnit >= 0 || *GetParam().sockPath != '\0');
}

// Units are held at both ends: 300 becomes 255 and -7 becomes -1. BothOn also needs names matched
// in any case and blanks around the path removed.
INSTANTIATE_TEST_SUITE_P(
    Zeitdienst, TimeServiceSettingsTest,
    ::testing::Values(
        Case{"SectionMissing", "[TimeSettings]\nSystemzeitStellen=0\n", -1, ""},
        Case{"BothOn", "[zeitdienst]\nshm_einheit=2\nSock_Datei = /run/chrony.dcf.sock \n", 2,
             "/run/chrony.dcf.sock"},
        Case{"UnitZero", "[Zeitdienst]\nSHM_Einheit=0\n", 0, ""},
        Case{"UnitOutOfRangeIsHeld", "[Zeitdienst]\nSHM_Einheit=300\nSock_Datei=\n", 255, ""},
        Case{"NegativeUnitIsOff", "[Zeitdienst]\nSHM_Einheit=-7\n", -1, ""}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
