#pragma once

#include <optional>
#include <string>
#include <vector>

// What vardeld's command line asks for.
struct DaemonOptions {
    std::string settingsPath;  // empty: Vardel.ini beside the executable
    bool simulate = false;
    bool version = false;
    bool help = false;
};

// The options of `args` (without the program name); nullopt and `error` on a bad line.
std::optional<DaemonOptions> ParseDaemonOptions(const std::vector<std::string>& args,
                                                std::string& error);

std::string DaemonHelpText();
