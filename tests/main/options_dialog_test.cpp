/*
 * Opens the time options dialog through MenZeitClick with a fake that keeps the values it was
 * given in `shown`, then lets `user` edit them. With OK the form takes the edits over, writes the
 * settings and applies the z-order; without it nothing changes. The tests compare the form, the
 * file and the window after the click.
 */
#include <gtest/gtest.h>

#include "main/dialog_form_fixture.h"
#include "main/fake_settings_dialogs.h"

namespace {

using OptionsDialogTest = DialogFormTest<FakeSettingsDialogs>;

TEST_F(OptionsDialogTest, ShowsTheSettingsAndTakesTheEditsOverOnOk) {
    form.FSummerOffset = -1;
    form.FWinterOffset = 2;
    form.FMaxDiff = 30;
    form.FSetClock = false;
    form.FStayOnTop = false;
    dialogs.zeit.user = [](ZeitoptionenValues& v) { v = {3, -4, 60, true, true, true, false}; };
    form.MenZeitClick();

    // Holds the values from before the edits, so the summer offset is still -1 here although the
    // user entered 3.
    const ZeitoptionenValues& shown = dialogs.zeit.shown;
    EXPECT_EQ(shown.summerOffset, -1);
    EXPECT_EQ(shown.winterOffset, 2);
    EXPECT_EQ(shown.maxDiff, 30);
    EXPECT_FALSE(shown.setClock);
    EXPECT_FALSE(shown.stayOnTop);
    EXPECT_TRUE(shown.dcfTimeOnly);

    EXPECT_EQ(form.FSummerOffset, 3);
    EXPECT_EQ(form.FWinterOffset, -4);
    EXPECT_EQ(form.FMaxDiff, 60);
    EXPECT_TRUE(form.FSetClock);
    EXPECT_TRUE(form.FStartInTray);
    EXPECT_TRUE(form.FStayOnTop);
    EXPECT_FALSE(form.FDcfTimeOnly);
    EXPECT_EQ(window.stayOnTop, true);  // applied at once
}

TEST_F(OptionsDialogTest, OkWithoutChangesWritesAllThirteenSettings) {
    files.files[kDialogIni] = "[TimeSettings]\nMax_Diff=2\n";
    form.ReadSettings();
    form.MenZeitClick();
    // Max_Diff keeps its place and missing keys follow it within the section, then the missing
    // sections. Offsets are stored 24 higher, so 0 is written as 24.
    EXPECT_EQ(files.files[kDialogIni],
              "[TimeSettings]\nMax_Diff=2\nSZ_Versatz=24\nWZ_Versatz=24\nSystemzeitStellen=1\n\n"
              "[ComSettings]\nCom_Port=1\nCom_RTS_Set=1\nCom_DTR_Set=0\nCom_Input=0\n"
              "Gameport=0\nJoystickNr=0\n\n"
              "[WindowSettings]\nInTaskleiste=0\nStayOnTop=0\nnur_DCFZeit=1\n");
    EXPECT_EQ(window.stayOnTop, false);  // the z-order is applied even when it did not change
}

TEST_F(OptionsDialogTest, StartInTrayAndStayOnTopKeepTheirOwnBoxes) {
    // The two settings start opposite and are then swapped, so mixing them up in either direction
    // fails a check.
    form.FStartInTray = true;
    form.FStayOnTop = false;
    dialogs.zeit.user = [](ZeitoptionenValues& v) {
        v.startInTray = false;
        v.stayOnTop = true;
    };
    form.MenZeitClick();
    EXPECT_TRUE(dialogs.zeit.shown.startInTray);
    EXPECT_FALSE(dialogs.zeit.shown.stayOnTop);
    EXPECT_FALSE(form.FStartInTray);
    EXPECT_TRUE(form.FStayOnTop);
    EXPECT_EQ(window.stayOnTop, true);
    const std::string& ini = files.files[kDialogIni];
    EXPECT_NE(ini.find("InTaskleiste=0\nStayOnTop=1\n"), std::string::npos) << ini;
}

TEST_F(OptionsDialogTest, NumbersBeyondTheRangesBecomeTheNearerBound) {
    // The offsets are held to -24 to 24 and the difference to at most 3600, so -99, 30 and 5000
    // come out as -24, 24 and 3600.
    dialogs.zeit.user = [](ZeitoptionenValues& v) {
        v.summerOffset = -99;
        v.winterOffset = 30;
        v.maxDiff = 5000;
    };
    form.MenZeitClick();
    EXPECT_EQ(form.FSummerOffset, -24);
    EXPECT_EQ(form.FWinterOffset, 24);
    EXPECT_EQ(form.FMaxDiff, 3600);
}

TEST_F(OptionsDialogTest, ClosingWithoutOkChangesAndWritesNothing) {
    dialogs.zeit.ok = false;
    // The edits are made all the same, so the checks prove that the form drops them.
    dialogs.zeit.user = [](ZeitoptionenValues& v) { v = {5, 5, 500, false, true, true, false}; };
    form.MenZeitClick();
    EXPECT_EQ(dialogs.zeit.shows, 1);
    EXPECT_EQ(form.FSummerOffset, 0);
    EXPECT_EQ(form.FMaxDiff, 2);
    EXPECT_TRUE(form.FSetClock);
    EXPECT_FALSE(form.FStayOnTop);
    EXPECT_TRUE(files.files.empty());
    // No value at all: the z-order was not even applied again, unlike after OK.
    EXPECT_FALSE(window.stayOnTop.has_value());
}

}  // namespace
