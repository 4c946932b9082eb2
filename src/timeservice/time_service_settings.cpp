/*
 * Reads both outputs' settings from one section, with defaults that leave them off.
 */
#include "timeservice/time_service_settings.h"

#include "tool/settings_file.h"

TimeServiceSettings ReadTimeServiceSettings(const SettingsFile& ini) {
    TimeServiceSettings s;
    s.shmUnit = ini.ReadIniInt(kTimeServiceSettings, kKeyShmUnit, -1, -1, 255);
    s.sockPath = ini.ReadIniString(kTimeServiceSettings, kKeySockPath, "");
    return s;
}
