#pragma once

#include <string>

// What decides where a program keeps its settings file.
struct SettingsPlaces {
    std::string programDirectory;  // the executable's folder, ending in '/'
    bool programDirectoryWritable = false;
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME; empty when unset
    std::string home;           // $HOME; empty when unset
};

// A folder the system's packages own (/usr, /bin, /sbin and below). Even where root may
// write there, no settings file belongs in it.
bool IsSystemFolder(const std::string& directory);

// The program keeps its settings beside itself: a folder its user installed it into.
bool KeepsSettingsBeside(const SettingsPlaces& places);

// A desktop program's settings file `fileName`: beside the executable where it keeps them
// there, else in the user's configuration folder ($XDG_CONFIG_HOME/vardel/, by default
// ~/.config/vardel/). Beside the executable also when the user has no home to name.
std::string DesktopSettingsPath(const SettingsPlaces& places, const std::string& fileName);

// The daemon's settings file when none is named: beside the executable where it keeps them
// there, else the system's, /etc/vardel/<fileName>.
std::string DaemonSettingsPath(const SettingsPlaces& places, const std::string& fileName);

// The folder of a file, ending in '/'; empty for a bare name.
std::string FolderOf(const std::string& path);
