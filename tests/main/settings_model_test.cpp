/*
 * Reads and saves the form's settings through a fake file store and compares the fields with the
 * text of the file. ReadSettings changes a field only if its key is present and brings the stored
 * number into range; SaveSettings merges thirteen values into the existing text. The tests also
 * cover the reception mode, which is read but not saved, and a file that refuses writes. The file
 * name has to be set before either call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "main/fake_services.h"
#include "main/main_form.h"

namespace {

constexpr const char* kIni = "/opt/vardel/Vardel.ini";

class SettingsModelTest : public ::testing::Test, protected FakeServices {
  protected:
    // FormCreate does not run before these tests, so the file name is set by hand.
    SettingsModelTest() { form.Ini.SetFileName(kIni); }

    TMainForm form{Services()};
};

// The thirteen settings as whole numbers, in the order they are saved.
std::vector<int> Values(const TMainForm& f) {
    // Switches become 0 or 1, so one vector comparison covers all of them. FReception is left out
    // because it is not saved.
    return {f.ComPort1.Port, f.FRtsMode,      f.FDtrOn,        f.FInputLine, f.FUseGameport,
            f.FJoystickNr,   f.FSummerOffset, f.FWinterOffset, f.FMaxDiff,   f.FSetClock,
            f.FStartInTray,  f.FStayOnTop,    f.FDcfTimeOnly};
}

const std::vector<int> kStartUpDefaults = {1, RTS_Off, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 1};

TEST_F(SettingsModelTest, WithoutFileEverySettingKeepsItsStartUpDefault) {
    // Checked before reading as well, so the second comparison shows that ReadSettings itself
    // changed nothing.
    ASSERT_EQ(Values(form), kStartUpDefaults);
    form.ReadSettings();
    EXPECT_EQ(Values(form), kStartUpDefaults);
    // Reading does not create the file.
    EXPECT_TRUE(files.files.empty());
}

TEST_F(SettingsModelTest, MissingKeysLeaveTheCurrentValues) {
    files.files[kIni] = "[TimeSettings]\nMax_Diff=30\n";
    // These values differ from the start-up defaults, so a key that fell back to its default
    // instead of keeping the current value would show.
    form.FSummerOffset = -3;
    form.FWinterOffset = 5;
    form.FRtsMode = RTS_On;
    form.FStayOnTop = true;
    form.ComPort1.Port = 7;
    form.ReadSettings();
    EXPECT_EQ(form.FMaxDiff, 30);
    EXPECT_EQ(form.FSummerOffset, -3);
    EXPECT_EQ(form.FWinterOffset, 5);
    EXPECT_EQ(form.FRtsMode, RTS_On);
    EXPECT_TRUE(form.FStayOnTop);
    EXPECT_EQ(form.ComPort1.Port, 7);
}

TEST_F(SettingsModelTest, StoredValuesAreClampedIntoTheirFields) {
    struct Case {
        const char* section;
        const char* key;
        const char* stored;
        // Reads the tested field as an int, so that numbers, switches and the RTS mode fit into
        // one table.
        std::function<int(const TMainForm&)> field;
        int expected;
    };
    auto summer = [](const TMainForm& f) { return f.FSummerOffset; };
    auto winter = [](const TMainForm& f) { return f.FWinterOffset; };
    auto port = [](const TMainForm& f) { return f.ComPort1.Port; };
    // Offsets are stored 24 higher, from 0 to 48: 25 gives 1, 23 gives -1, 60 is held to 48 and
    // gives 24, and -3 is held to 0 and gives -24. RTS is stored as 1 or 2, so 0 counts as 1,
    // which is RTS_Off. Switches are clamped to 0 or 1 too, so a stored -1 means off, not on.
    const Case cases[] = {
        {"TimeSettings", "SZ_Versatz", "0", summer, -24},
        {"TimeSettings", "SZ_Versatz", "48", summer, 24},
        {"TimeSettings", "SZ_Versatz", "60", summer, 24},
        {"TimeSettings", "SZ_Versatz", "-3", summer, -24},
        {"TimeSettings", "SZ_Versatz", "25", summer, 1},
        {"TimeSettings", "WZ_Versatz", "23", winter, -1},
        {"ComSettings", "Com_RTS_Set", "0", [](const TMainForm& f) { return int{f.FRtsMode}; },
         RTS_Off},
        {"ComSettings", "Com_RTS_Set", "2", [](const TMainForm& f) { return int{f.FRtsMode}; },
         RTS_On},
        {"ComSettings", "Com_Port", "0", port, 1},
        {"ComSettings", "Com_Port", "300", port, 255},
        {"ComSettings", "Com_Port", "12", port, 12},
        {"ComSettings", "Com_Input", "9", [](const TMainForm& f) { return f.FInputLine; }, 4},
        {"ComSettings", "JoystickNr", "2", [](const TMainForm& f) { return f.FJoystickNr; }, 1},
        {"ComSettings", "Gameport", "7", [](const TMainForm& f) { return int{f.FUseGameport}; }, 1},
        {"ComSettings", "Com_DTR_Set", "1", [](const TMainForm& f) { return int{f.FDtrOn}; }, 1},
        {"WindowSettings", "StayOnTop", "-1", [](const TMainForm& f) { return int{f.FStayOnTop}; },
         0},
        {"WindowSettings", "InTaskleiste", "1",
         [](const TMainForm& f) { return int{f.FStartInTray}; }, 1},
        {"WindowSettings", "nur_DCFZeit", "0",
         [](const TMainForm& f) { return int{f.FDcfTimeOnly}; }, 0},
        {"TimeSettings", "SystemzeitStellen", "0",
         [](const TMainForm& f) { return int{f.FSetClock}; }, 0},
        {"TimeSettings", "Max_Diff", "5000", [](const TMainForm& f) { return f.FMaxDiff; }, 3600},
        {"TimeSettings", "Empfang", "1", [](const TMainForm& f) { return f.FReception; }, 1},
        {"TimeSettings", "Empfang", "7", [](const TMainForm& f) { return f.FReception; }, 1},
        {"TimeSettings", "Empfang", "-2", [](const TMainForm& f) { return f.FReception; }, 0},
    };
    for (const Case& c : cases) {
        // A new form for each case, because a key missing from the file keeps the current value
        // and the case before would otherwise show through.
        TMainForm fresh{Services()};
        fresh.Ini.SetFileName(kIni);
        files.files[kIni] = std::string("[") + c.section + "]\n" + c.key + "=" + c.stored + "\n";
        fresh.ReadSettings();
        // Names the key and its stored text, since the loop alone would not tell which case
        // failed.
        EXPECT_EQ(c.field(fresh), c.expected) << c.key << "=" << c.stored;
    }
}

TEST_F(SettingsModelTest, SaveWritesAllThirteenBesideTheWindowPosition) {
    // The file uses CRLF, and the expected text shows that added lines take over that line ending
    // while the position keys stay where they are.
    files.files[kIni] = "[WindowSettings]\r\nWinLeft=100\r\nWinTop=200\r\n";
    form.ComPort1.Port = 3;
    form.FRtsMode = RTS_On;
    form.FDtrOn = true;
    form.FInputLine = 4;
    form.FUseGameport = true;
    form.FJoystickNr = 1;
    // With 24 added, -2 is written as 22 and the upper bound 24 as 48.
    form.FSummerOffset = -2;
    form.FWinterOffset = 24;
    form.FMaxDiff = 3600;
    form.FSetClock = false;
    form.FStartInTray = true;
    form.FStayOnTop = true;
    form.FDcfTimeOnly = false;
    form.SaveSettings();
    EXPECT_EQ(files.files[kIni],
              "[WindowSettings]\r\n"
              "WinLeft=100\r\n"
              "WinTop=200\r\n"
              "InTaskleiste=1\r\n"
              "StayOnTop=1\r\n"
              "nur_DCFZeit=0\r\n"
              "\r\n"
              "[ComSettings]\r\n"
              "Com_Port=3\r\n"
              "Com_RTS_Set=2\r\n"
              "Com_DTR_Set=1\r\n"
              "Com_Input=4\r\n"
              "Gameport=1\r\n"
              "JoystickNr=1\r\n"
              "\r\n"
              "[TimeSettings]\r\n"
              "SZ_Versatz=22\r\n"
              "WZ_Versatz=48\r\n"
              "Max_Diff=3600\r\n"
              "SystemzeitStellen=0\r\n");

    // A second form reads the file back, which shows that the shift of the offsets and the RTS
    // numbers cancel out between saving and reading.
    TMainForm reread{Services()};
    reread.Ini.SetFileName(kIni);
    reread.ReadSettings();
    EXPECT_EQ(Values(reread), Values(form));
}

// The reception mode is for those who edit the file: saving neither adds it nor changes it.
TEST_F(SettingsModelTest, ReceptionModeIsReadButNeverWritten) {
    files.files[kIni] = "[TimeSettings]\nEmpfang=1\n";
    form.ReadSettings();
    EXPECT_EQ(form.FReception, 1);
    // Differs from the 1 in the file, so a save that wrote the mode would be noticed.
    form.FReception = 0;
    form.SaveSettings();
    EXPECT_NE(files.files[kIni].find("[TimeSettings]\nEmpfang=1\n"), std::string::npos);

    // Without a file the save creates one, and the mode must not appear there either, although it
    // is set to 1.
    files.files.erase(kIni);
    form.FReception = 1;
    form.SaveSettings();
    EXPECT_EQ(files.files[kIni].find("Empfang"), std::string::npos);
}

// A settings file that cannot be written is told once, however often it fails, and keeps
// what it held.
TEST_F(SettingsModelTest, FailedSaveKeepsTheValuesInMemoryAndIsToldOnce) {
    // An older Max_Diff than the 60 in memory, so the checks can tell the kept file from a partly
    // written one.
    files.files[kIni] = "[TimeSettings]\nMax_Diff=2\n";
    files.failWrites = true;
    form.FMaxDiff = 60;
    form.SaveSettings();
    EXPECT_EQ(form.FMaxDiff, 60);
    EXPECT_EQ(files.files[kIni], "[TimeSettings]\nMax_Diff=2\n");
    const std::vector<std::string> once{
        "Die Einstellungen können nicht gespeichert werden: /opt/vardel/Vardel.ini"};
    EXPECT_EQ(reporter.messages, once);

    // A repeated save and the write at shutdown are two separate ways to fail, and neither may add
    // a second message.
    form.SaveSettings();
    form.FormDestroy();  // the window position
    EXPECT_EQ(reporter.messages, once);
    EXPECT_EQ(files.files[kIni], "[TimeSettings]\nMax_Diff=2\n");
}

TEST_F(SettingsModelTest, AFileThatTakesTheWritesIsNeverTold) {
    form.SaveSettings();
    form.FormDestroy();
    // Proves that writes really took place, as an empty message list would mean little without
    // them.
    EXPECT_GT(files.replacements, 0);
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
