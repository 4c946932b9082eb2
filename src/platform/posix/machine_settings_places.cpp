#include "platform/posix/machine_settings_places.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/module_path.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

SettingsPlaces MachineSettingsPlaces(ModulePath& module) {
    SettingsPlaces places;
    places.programDirectory = FolderOf(module.ExecutablePath());
    // access() asks for the real user, who is the one whose settings these are even when the
    // program holds a file capability.
    places.programDirectoryWritable =
        !places.programDirectory.empty() && access(places.programDirectory.c_str(), W_OK) == 0;
    places.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    places.home = Environment("HOME");
    return places;
}
