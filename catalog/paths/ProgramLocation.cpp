/*
 * Finds the executable's folder from the module path on Windows or /proc/self/exe elsewhere, and
 * compares it with the build's folder of executables compiled in.
 */
#include "catalog/paths/ProgramLocation.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <iterator>
#include <string>
#endif

#ifndef VEXORIN_BUILD_BIN_DIR
#define VEXORIN_BUILD_BIN_DIR ""
#endif

namespace catalog {

std::filesystem::path programFolder() {
#ifdef _WIN32
    wchar_t buffer[32768];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    return std::filesystem::path(std::wstring(buffer, length)).parent_path();
#else
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
#endif
}

bool startedFromBuildTree() {
    const std::filesystem::path buildBin = VEXORIN_BUILD_BIN_DIR;
    std::error_code error;
    // An empty build folder, a failed lookup or a missing path all give false, as equivalent
    // reports errors through error instead of throwing.
    return !buildBin.empty() && std::filesystem::equivalent(programFolder(), buildBin, error);
}

} // namespace catalog
