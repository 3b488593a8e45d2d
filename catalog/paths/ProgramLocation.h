// Where the running executable lies, and whether it runs from its build tree
// or from an installed layout: the Jet reader and drive C: are found from there.
#pragma once

#include <filesystem>

namespace catalog {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path programFolder();

// True when the running executable lies in the build tree's folder of
// executables, where the program, the catalogue tool and the Jet reader land
// side by side; false for an installed program.
bool startedFromBuildTree();

} // namespace catalog
