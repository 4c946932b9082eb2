#include "main/main_form.h"
#include "main/settings_keys.h"
#include "platform/error_reporter.h"

namespace {

int32_t StoredBool(bool value) {
    return value ? 1 : 0;
}

}  // namespace

// One write per setting, in a fixed order. A failed write leaves the file as it was; the value
// lives in memory until the program ends, and the user is told once.
void TMainForm::SaveSettings() {
    bool stored = true;
    auto store = [this, &stored](const char* section, const char* key, int32_t value) {
        stored = Ini.WriteIniInt(section, key, value) && stored;
    };
    store(kComSettings, kKeyComPort, ComPort1.Port);
    store(kComSettings, kKeyRtsSet, FRtsMode);
    store(kComSettings, kKeyDtrSet, StoredBool(FDtrOn));
    store(kComSettings, kKeyInput, FInputLine);
    store(kComSettings, kKeyGameport, StoredBool(FUseGameport));
    store(kComSettings, kKeyJoystickNr, FJoystickNr);
    store(kTimeSettings, kKeySummerOffset, FSummerOffset + kOffsetBias);
    store(kTimeSettings, kKeyWinterOffset, FWinterOffset + kOffsetBias);
    store(kTimeSettings, kKeyMaxDiff, FMaxDiff);
    store(kTimeSettings, kKeySetClock, StoredBool(FSetClock));
    store(kWindowSettings, kKeyStartInTray, StoredBool(FStartInTray));
    store(kWindowSettings, kKeyStayOnTop, StoredBool(FStayOnTop));
    store(kWindowSettings, kKeyDcfTimeOnly, StoredBool(FDcfTimeOnly));
    SettingsStored(stored);
}

void TMainForm::SettingsStored(bool stored) {
    if (stored || FSettingsFailureTold) {
        return;
    }
    FSettingsFailureTold = true;
    svc_.comPort.reporter.ShowException("Die Einstellungen können nicht gespeichert werden: " +
                                        Ini.FileName());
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
