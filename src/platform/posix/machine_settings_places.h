#pragma once

#include "platform/settings_location.h"

class ModulePath;

// This run's program folder, whether its user may write there, and the user's folders from the
// environment.
SettingsPlaces MachineSettingsPlaces(ModulePath& module);
