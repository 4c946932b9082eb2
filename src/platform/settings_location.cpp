/*
 * Chooses the path of a settings file from the facts in SettingsPlaces, without touching the file
 * system itself. Both path functions first ask KeepsSettingsBeside; when it says no, the desktop
 * one turns to the user's configuration folder and the daemon one to /etc/vardel/.
 */
#include "platform/settings_location.h"

namespace {

// Matches whole path components: for the folder "/usr", "/usr/bin/" matches but "/usrlocal/" does
// not, since the character after the prefix must be '/'.
bool StartsWithFolder(const std::string& directory, const std::string& folder) {
    return directory.compare(0, folder.size(), folder) == 0 &&
           (directory.size() == folder.size() || directory[folder.size()] == '/');
}

}  // namespace

bool IsSystemFolder(const std::string& directory) {
    for (const char* folder : {"/usr", "/bin", "/sbin"}) {
        if (StartsWithFolder(directory, folder)) {
            return true;
        }
    }
    return false;
}

bool KeepsSettingsBeside(const SettingsPlaces& places) {
    return !places.programDirectory.empty() && places.programDirectoryWritable &&
           !IsSystemFolder(places.programDirectory);
}

std::string DesktopSettingsPath(const SettingsPlaces& places, const std::string& fileName) {
    if (KeepsSettingsBeside(places)) {
        return places.programDirectory + fileName;
    }
    // A relative $XDG_CONFIG_HOME is to be ignored, like an unset one.
    std::string config = places.xdgConfigHome;
    if (config.empty() || config.front() != '/') {
        if (places.home.empty() || places.home.front() != '/') {
            return places.programDirectory + fileName;  // nowhere better to name
        }
        config = places.home + "/.config";
    }
    // A home of "/home/u" without a usable XDG value gives "/home/u/.config/vardel/" plus the file
    // name.
    if (config.back() != '/') {
        config += '/';
    }
    return config + "vardel/" + fileName;
}

std::string DaemonSettingsPath(const SettingsPlaces& places, const std::string& fileName) {
    return KeepsSettingsBeside(places) ? places.programDirectory + fileName
                                       : "/etc/vardel/" + fileName;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
