/*
 * Pins down which settings file the desktop program and the daemon use, given a table of
 * installations. The desktop file stays beside the program if that folder is writable and not a
 * system one; otherwise it goes under an absolute XDG folder, or else under .config in the home
 * folder. The daemon makes the same first choice but falls back to /etc, so it needs neither of
 * those folders.
 */
#include "platform/settings_location.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LocationCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // In order: the program's folder with its closing slash, whether it can be written, the XDG
    // configuration folder and the home folder.
    SettingsPlaces places;
    std::string desktop;  // the settings of vardel-demo
    std::string daemon;   // those of vardeld without --settings
};

const LocationCase kCases[] = {
    {"UserInstallKeepsThemBeside",
     {"/home/anna/.local/opt/vardel/", true, "", "/home/anna"},
     "/home/anna/.local/opt/vardel/Vardel-Demo.ini",
     "/home/anna/.local/opt/vardel/Vardel.ini"},
    {"BuildTreeKeepsThemBeside",
     {"/work/vardel/build/src/app/", true, "/home/anna/cfg", "/home/anna"},
     "/work/vardel/build/src/app/Vardel-Demo.ini",
     "/work/vardel/build/src/app/Vardel.ini"},
    {"PackageUsesTheConfigurationFolder",
     {"/usr/bin/", false, "", "/home/anna"},
     "/home/anna/.config/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    {"XdgConfigHomeWins",
     {"/usr/bin/", false, "/home/anna/cfg/", "/home/anna"},
     "/home/anna/cfg/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    {"RelativeXdgConfigHomeIsIgnored",
     {"/usr/bin/", false, "cfg", "/home/anna"},
     "/home/anna/.config/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    // Root may write into /usr/bin, but no settings file belongs there.
    {"RootInASystemFolderUsesTheConfigurationFolder",
     {"/usr/sbin/", true, "", "/root"},
     "/root/.config/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    {"UsrLocalIsASystemFolderToo",
     {"/usr/local/bin/", true, "", "/root"},
     "/root/.config/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    {"AFolderOnlyNamedLikeOneIsNot",
     {"/usrdata/vardel/", true, "", "/home/anna"},
     "/usrdata/vardel/Vardel-Demo.ini",
     "/usrdata/vardel/Vardel.ini"},
    {"ReadOnlyOwnFolderUsesTheConfigurationFolder",
     {"/opt/vardel/", false, "", "/home/anna"},
     "/home/anna/.config/vardel/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
    {"NoHomeLeavesThemBeside",
     {"/usr/bin/", false, "", ""},
     "/usr/bin/Vardel-Demo.ini",
     "/etc/vardel/Vardel.ini"},
};

class SettingsLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationTest, DesktopAndDaemonFiles) {
    const LocationCase& c = GetParam();
    EXPECT_EQ(DesktopSettingsPath(c.places, "Vardel-Demo.ini"), c.desktop);
    EXPECT_EQ(DaemonSettingsPath(c.places, "Vardel.ini"), c.daemon);
}

INSTANTIATE_TEST_SUITE_P(Places, SettingsLocationTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A plain TEST does not use the fixture of the same name; the table's tests run under
// "Places/SettingsLocationTest", so the two do not mix.
TEST(SettingsLocationTest, FolderOfAFile) {
    // The closing slash stays, so a file name can be appended directly; a bare name yields an
    // empty folder.
    EXPECT_EQ(FolderOf("/home/anna/.config/vardel/Vardel.ini"), "/home/anna/.config/vardel/");
    EXPECT_EQ(FolderOf("Vardel.ini"), "");
}

}  // namespace
