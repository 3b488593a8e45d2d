// The options of the vexorin command: --help and --version, answered before
// any window is opened, so they work without a display.
#pragma once

#include <iosfwd>
#include <optional>

namespace app {

// Prints the help or the version to out when argv asks for one, and returns the
// exit status then; nullopt when the program is to start. Every other argument
// is left to the toolkit, as before.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::ostream& out);

} // namespace app
