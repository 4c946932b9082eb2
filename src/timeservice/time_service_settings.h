#pragma once

#include <cstdint>
#include <string>

class SettingsFile;

inline constexpr const char* kTimeServiceSettings = "Zeitdienst";
inline constexpr const char* kKeyShmUnit = "SHM_Einheit";
inline constexpr const char* kKeySockPath = "Sock_Datei";

// Where samples for a time daemon go; a missing section leaves both outputs off.
struct TimeServiceSettings {
    int32_t shmUnit = -1;  // -1: off; 0..255: the NTP shared-memory unit
    std::string sockPath;  // empty: off; else chrony's SOCK socket file

    bool AnyOn() const { return shmUnit >= 0 || !sockPath.empty(); }
};

TimeServiceSettings ReadTimeServiceSettings(const SettingsFile& ini);
