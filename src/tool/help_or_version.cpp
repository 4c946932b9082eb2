/*
 * Answers a lone help or version option and returns the exit code for it.
 */
#include "tool/help_or_version.h"

#include <iostream>
#include <string>

#include "tool/version.h"

std::optional<int> AnswerHelpOrVersion(const char* program, const char* usage, int argc,
                                       char** argv) {
    // argc counts the program's name too, so --help beside another argument is left to the caller.
    if (argc != 2) {
        return std::nullopt;
    }
    const std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") {
        std::cout << usage << '\n';
        return 0;
    }
    if (arg == "--version") {
        std::cout << program << ' ' << kVardelVersion << '\n';
        return 0;
    }
    return std::nullopt;
}
