/*
 * Reads the arguments from left to right into one options value. The first bad argument ends the
 * parse with nullopt and a German message in `error`; on success `error` is left untouched. Flags
 * are only recorded here, so --help does not stop the loop and a later unknown option still fails.
 */
#include "app/daemon_options.h"

std::optional<DaemonOptions> ParseDaemonOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    DaemonOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--simulate") {
            options.simulate = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--settings" || a.rfind("--settings=", 0) == 0) {
            std::string value;
            if (a == "--settings") {
                if (i + 1 >= args.size()) {
                    error = "--settings braucht eine Datei";
                    return std::nullopt;
                }
                // Advancing i consumes the file name, so the loop does not take it for an option.
                value = args[++i];
            } else {
                // sizeof counts the terminating zero, hence 12 - 1 = 11 characters skipped:
                // "--settings=a.ini" yields "a.ini".
                value = a.substr(sizeof "--settings=" - 1);
            }
            // Reached by a bare "--settings=" as well as by an empty next argument.
            if (value.empty()) {
                error = "--settings braucht eine Datei";
                return std::nullopt;
            }
            // When the option is repeated, the last path wins.
            options.settingsPath = value;
        } else {
            error = "Unbekannte Option: " + a;
            return std::nullopt;
        }
    }
    return options;
}

// Nothing ties this text to the parser above, so a new option must be added in both.
std::string DaemonHelpText() {
    return "Aufruf: vardeld [--settings DATEI] [--simulate] [--version] [--help]\n"
           "DCF77-Funkuhr ohne Fenster: dekodiert das Signal des Empfängers, stellt die PC-Uhr\n"
           "und übergibt Zeitmarken an chrony oder ntpd (Abschnitt [Zeitdienst] der\n"
           "Einstellungen). Meldungen gehen auf die Standardfehlerausgabe.\n"
           "\n"
           "  --settings DATEI  Einstellungsdatei; sonst Vardel.ini neben dem Programm,\n"
           "                    wo dessen Ordner beschreibbar ist, oder /etc/vardel/Vardel.ini\n"
           "  --simulate        simulierter Empfänger; stellt nie die PC-Uhr\n"
           "  --version         Version ausgeben\n"
           "  --help            diese Hilfe\n"
           "\n"
           "SIGTERM oder SIGINT beenden das Programm.\n";
}
