#pragma once

#include <optional>

// A tool's lone --help (or -h) or --version: prints `usage`, or the program's name and version,
// to standard output and gives the exit code 0; nullopt for any other command line.
std::optional<int> AnswerHelpOrVersion(const char* program, const char* usage, int argc,
                                       char** argv);
