/*
 * Maps Windows design paths onto the local file system. On Windows the path passes through
 * untouched; elsewhere the drive letter picks a folder from the environment or the build default,
 * and each following component is matched without regard to case against the folder's entries
 * through matchFileName. Matching stops at the first component that does not exist, and the rest
 * of the path is kept as written.
 */
#include "catalog/DrivePath.h"

#include "catalog/TableSchema.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef VEXORIN_DRIVE_C_DEFAULT
// A relative path, so by default drive C resolves against the current working directory.
#define VEXORIN_DRIVE_C_DEFAULT "drive/C"
#endif

namespace catalog {

std::optional<std::string> matchFileName(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    // The exact spelling is taken without reading the folder; an error from exists counts as
    // absent and the scan below is tried.
    if (std::filesystem::exists(folder / name, error))
        return name;
    std::vector<std::string> matches;
    // A read error ends the loop quietly, keeping whatever matched so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalsIgnoringAsciiCase(entry, name))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return std::nullopt;
    // The lowest in byte order, so the answer does not hang on listing order: FILE.MDB is chosen
    // over file.mdb.
    return *std::min_element(matches.begin(), matches.end());
}

#ifdef _WIN32

std::string mapDrivePath(const std::string& windowsPath) {
    return windowsPath;
}

#else

namespace {

namespace fs = std::filesystem;

// The folder that stands for a drive: C: from VEXORIN_DRIVE_C or the build's
// drive folder; another letter from VEXORIN_DRIVE_<letter> or a sibling of
// the C folder named by the letter.
fs::path driveFolder(char letter) {
    const std::string variable = std::string("VEXORIN_DRIVE_") + letter;
    // An empty variable counts as unset.
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return value;
    fs::path driveC = VEXORIN_DRIVE_C_DEFAULT;
    if (const char* value = std::getenv("VEXORIN_DRIVE_C"); value && *value)
        driveC = value;
    if (letter == 'C')
        return driveC;
    // With the default drive/C, letter D maps to drive/D.
    return driveC.parent_path() / std::string(1, letter);
}

} // namespace

std::string mapDrivePath(const std::string& windowsPath) {
    // Anything not starting with a letter and a colon, such as a relative or Unix path, is
    // returned as it is.
    if (windowsPath.size() < 2 || windowsPath[1] != ':' || !std::isalpha(static_cast<unsigned char>(windowsPath[0])))
        return windowsPath;
    // A lower-case drive letter maps like its upper-case one.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(windowsPath[0])));
    fs::path mapped = driveFolder(letter);
    bool matching = true;
    std::string component;
    // The added separator makes the loop flush the last component; empty components from doubled
    // separators are skipped, so C:\A\\b maps to the C folder, then A, then b.
    const std::string rest = windowsPath.substr(2) + '\\';
    for (const char c : rest) {
        if (c != '\\' && c != '/') {
            component += c;
            continue;
        }
        if (component.empty())
            continue;
        // Once one component is missing, the ones below it cannot exist either.
        const std::string name = matching ? matchFileName(mapped, component).value_or(component) : component;
        std::error_code error;
        matching = matching && fs::exists(mapped / name, error);
        mapped /= name;
        component.clear();
    }
    return mapped.string();
}

#endif

} // namespace catalog
