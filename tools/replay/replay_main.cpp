// vardel-replay: decodes a recorded or generated list of receiver edge times and reports
// every minute mark as a JSON line.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/posix/posix_file_store.h"
#include "replay/edge_reader.h"
#include "replay/replay_options.h"
#include "replay/replay_session.h"
#include "tool/help_or_version.h"

int main(int argc, char** argv) {
    if (const std::optional<int> done =
            AnswerHelpOrVersion("vardel-replay", kReplayUsage, argc, argv)) {
        return *done;
    }
    ReplayOptions options;
    try {
        options = ParseReplayOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& e) {
        std::cerr << "vardel-replay: " << e.what() << '\n' << kReplayUsage << '\n';
        return 2;
    }

    PosixFileStore files;
    // The session passes the name to the form without checking the outcome, so an unreadable file
    // has to stop the run here.
    if (options.settingsFile && !files.ReadAll(*options.settingsFile)) {
        std::cerr << "vardel-replay: cannot read settings file " << *options.settingsFile << '\n';
        return 2;
    }

    // Lives as long as main because the reader keeps a reference to the stream it is given.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.input != "-") {
        file.open(options.input);
        if (!file) {
            std::cerr << "vardel-replay: cannot open " << options.input << '\n';
            return 2;
        }
        in = &file;
    }

    ReplaySession session(options, files, std::cout);
    EdgeReader reader(*in, LastReplayMs(options.startLocalMs));
    try {
        while (const auto t = reader.Next()) {
            session.Edge(*t);
        }
    } catch (const EdgeInputError& e) {
        // The lines for edges before the bad one are already written; flushing puts them ahead of
        // the message when both streams go to one place. Finish is not reached, so the output then
        // has no closing line.
        std::cout.flush();
        std::cerr << "vardel-replay: " << (options.input == "-" ? "<stdin>" : options.input) << ": "
                  << e.what() << '\n';
        return 2;
    }
    session.Finish();
    // Finish has flushed by now, so a failed write shows in the stream's state and becomes exit
    // code 1.
    return std::cout ? 0 : 1;
}
