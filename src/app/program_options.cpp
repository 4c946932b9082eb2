/*
 * Decides from the command line whether a window program ends before Qt starts. The arguments are
 * read in order and the first one that decides wins: `--version --help` prints only the version.
 */
#include "app/program_options.h"

#include <iostream>

#include "tool/version.h"

namespace {

std::string HelpText(const std::string& program, const std::string& description) {
    return "Aufruf: " + program + " [--help] [--version]\n" + description +
           "\n\n"
           "  --version  Version ausgeben\n"
           "  --help     diese Hilfe\n";
}

}  // namespace

std::optional<int> AnswerProgramOptions(const std::string& program, const std::string& description,
                                        const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << HelpText(program, description);
            return 0;
        }
        if (arg == "--version") {
            out << program << ' ' << kVardelVersion << '\n';
            return 0;
        }
        // rfind with position 0 matches only at the start, so this is a prefix test: `--foo` and a
        // bare `--` end with 2, while `-style` passes.
        if (arg.rfind("--", 0) == 0) {
            err << program << ": Unbekannte Option: " << arg << '\n'
                << HelpText(program, description);
            return 2;
        }
    }
    return std::nullopt;
}

std::optional<int> AnswerProgramOptions(const char* program, const char* description, int argc,
                                        char** argv) {
    // argv + 1 skips the program name, so argc must be at least 1.
    return AnswerProgramOptions(program, description,
                                std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                std::cerr);
}
