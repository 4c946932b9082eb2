#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The command line of a window program, which has no options of its own but --help and
// --version. Arguments with a single dash, and those without one, are left to Qt (-platform,
// -style, -session from a session manager). Returns the exit code when the program is to end
// here: 0 after printing the help or the version to `out`, 2 after printing an unknown
// option and the help to `err`; nullopt when the program is to go on.
std::optional<int> AnswerProgramOptions(const std::string& program, const std::string& description,
                                        const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

// The same for main()'s arguments, on standard output and standard error.
std::optional<int> AnswerProgramOptions(const char* program, const char* description, int argc,
                                        char** argv);
