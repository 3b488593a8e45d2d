/*
 * Answers --help, -h and --version by writing to the given stream, before any display is needed.
 */
#include "app/CommandLine.h"

#include <ostream>
#include <string_view>

namespace app {

std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out) {
    // Starts at 1 to skip the program name; the first of these options in argv wins, and other
    // arguments pass by untouched.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << "usage: vexorin [--help | --version]\n"
                   "\n"
                   "The Vexorin bearing catalogue: finds the bearing that fits a vehicle part, by parts\n"
                   "number or by car maker, model and application. It needs a graphical display\n"
                   "(DISPLAY or WAYLAND_DISPLAY); without one, run it as: xvfb-run -a vexorin\n"
                   "\n"
                   "  --help     print this help and exit\n"
                   "  --version  print the version and exit\n"
                   "\n"
                   "The catalogue and where it lies: man vexorin. The catalogue tool: vexorin-catalog --help\n";
            return 0;
        }
        if (argument == "--version") {
            // The same VEXORIN_VERSION macro that setApplicationIdentity gives the application as
            // its version.
            out << "vexorin " << VEXORIN_VERSION << "\n";
            return 0;
        }
    }
    // No option was answered, so main goes on to open the display and run the program.
    return std::nullopt;
}

} // namespace app
