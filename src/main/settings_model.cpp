#include "main/main_form.h"
#include "main/settings_keys.h"

namespace {

int32_t StoredBool(bool value) {
    return value ? 1 : 0;
}

}  // namespace

// One write per setting, in a fixed order; a failed write only means the value lives in
// memory until the program ends.
void TMainForm::SaveSettings() {
    Ini.WriteIniInt(kComSettings, kKeyComPort, ComPort1.Port);
    Ini.WriteIniInt(kComSettings, kKeyRtsSet, FRtsMode);
    Ini.WriteIniInt(kComSettings, kKeyDtrSet, StoredBool(FDtrOn));
    Ini.WriteIniInt(kComSettings, kKeyInput, FInputLine);
    Ini.WriteIniInt(kComSettings, kKeyGameport, StoredBool(FUseGameport));
    Ini.WriteIniInt(kComSettings, kKeyJoystickNr, FJoystickNr);
    Ini.WriteIniInt(kTimeSettings, kKeySummerOffset, FSummerOffset + kOffsetBias);
    Ini.WriteIniInt(kTimeSettings, kKeyWinterOffset, FWinterOffset + kOffsetBias);
    Ini.WriteIniInt(kTimeSettings, kKeyMaxDiff, FMaxDiff);
    Ini.WriteIniInt(kTimeSettings, kKeySetClock, StoredBool(FSetClock));
    Ini.WriteIniInt(kWindowSettings, kKeyStartInTray, StoredBool(FStartInTray));
    Ini.WriteIniInt(kWindowSettings, kKeyStayOnTop, StoredBool(FStayOnTop));
    Ini.WriteIniInt(kWindowSettings, kKeyDcfTimeOnly, StoredBool(FDcfTimeOnly));
}

// Each default is the field's current value in its stored form, so a missing key leaves the
// field as it is.
void TMainForm::ReadSettings() {
    auto readBool = [this](const char* section, const char* key, bool current) {
        return Ini.ReadIniInt(section, key, StoredBool(current), 0, 1) == 1;
    };

    ComPort1.Port = Ini.ReadIniInt(kComSettings, kKeyComPort, ComPort1.Port, 1, 255);
    FRtsMode = static_cast<TRTSType>(Ini.ReadIniInt(kComSettings, kKeyRtsSet, FRtsMode, 1, 2));
    FDtrOn = readBool(kComSettings, kKeyDtrSet, FDtrOn);
    FInputLine = Ini.ReadIniInt(kComSettings, kKeyInput, FInputLine, 0, 4);
    FUseGameport = readBool(kComSettings, kKeyGameport, FUseGameport);
    FJoystickNr = Ini.ReadIniInt(kComSettings, kKeyJoystickNr, FJoystickNr, 0, 1);
    FSummerOffset = Ini.ReadIniInt(kTimeSettings, kKeySummerOffset, FSummerOffset + kOffsetBias, 0,
                                   2 * kOffsetBias) -
                    kOffsetBias;
    FWinterOffset = Ini.ReadIniInt(kTimeSettings, kKeyWinterOffset, FWinterOffset + kOffsetBias, 0,
                                   2 * kOffsetBias) -
                    kOffsetBias;
    FMaxDiff = Ini.ReadIniInt(kTimeSettings, kKeyMaxDiff, FMaxDiff, 0, 3600);
    FSetClock = readBool(kTimeSettings, kKeySetClock, FSetClock);
    FStartInTray = readBool(kWindowSettings, kKeyStartInTray, FStartInTray);
    FStayOnTop = readBool(kWindowSettings, kKeyStayOnTop, FStayOnTop);
    FDcfTimeOnly = readBool(kWindowSettings, kKeyDcfTimeOnly, FDcfTimeOnly);
    // Not among the settings saved above: the file keeps whatever its owner wrote there.
    FReception = Ini.ReadIniInt(kTimeSettings, kKeyReception, FReception, 0, 1);
}
