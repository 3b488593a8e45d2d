#include "catalog/paths/DrivePath.h"

#include "catalog/base/AsciiText.h"
#include "catalog/paths/CatalogFiles.h"
#include "catalog/paths/ProgramLocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef VEXORIN_DRIVE_C_DEFAULT
#define VEXORIN_DRIVE_C_DEFAULT "drive/C"
#endif

namespace catalog {

std::optional<std::string> matchFileName(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(folder / name, error))
        return name;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        if (equalsIgnoringAsciiCase(entry, name))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

#ifdef _WIN32

std::string mapDrivePath(const std::string& windowsPath) {
    return windowsPath;
}

std::string driveCFolder() {
    return "C:\\";
}

std::string installedDriveC() {
    return "C:\\";
}

#else

namespace {

namespace fs = std::filesystem;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The components of rest (split at "\\" or "/") below base, each matched
// without regard to case.
fs::path mapComponents(fs::path base, const std::string& rest) {
    bool matching = true;
    std::string component;
    for (const char c : rest + '\\') {
        if (c != '\\' && c != '/') {
            component += c;
            continue;
        }
        if (component.empty())
            continue;
        // Once one component is missing, the ones below it cannot exist either.
        const std::string name = matching ? matchFileName(base, component).value_or(component) : component;
        std::error_code error;
        matching = matching && fs::exists(base / name, error);
        base /= name;
        component.clear();
    }
    return base;
}

bool holdsCatalogue(const fs::path& driveC) {
    std::error_code error;
    std::string dataFolder;
    for (const std::string_view component : DataFolderOnDrive)
        dataFolder += std::string(component) + '\\';
    return fs::is_directory(mapComponents(driveC, dataFolder), error);
}

// The user's data folder ($XDG_DATA_HOME, ~/.local/share by default). A
// relative $XDG_DATA_HOME, which Qt takes as it stands, is ignored, as the
// desktop's base directory rules ask.
fs::path userDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (QDir::isAbsolutePath(folder) ? folder : QDir::homePath() + QStringLiteral("/.local/share")).toStdString();
}

// The folders that may stand for drive C: of an installed program, in search
// order: the user's, then each existing vexorin/C of the system's data
// folders ($XDG_DATA_DIRS), relative entries left out.
std::vector<fs::path> installedCandidates() {
    std::vector<fs::path> candidates{userDataFolder() / "vexorin" / "C"};
    const QStringList found = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                        QStringLiteral("vexorin/C"), QStandardPaths::LocateDirectory);
    for (const QString& folder : found)
        if (QDir::isAbsolutePath(folder))
            candidates.push_back(folder.toStdString());
    return candidates;
}

} // namespace

std::string installedDriveC() {
    const std::vector<fs::path> candidates = installedCandidates();
    for (const fs::path& candidate : candidates) {
        if (holdsCatalogue(candidate))
            return candidate.string();
    }
    return candidates.front().string();
}

std::string driveCFolder() {
    if (std::string value = variable("VEXORIN_DRIVE_C"); !value.empty())
        return value;
    if (startedFromBuildTree())
        return VEXORIN_DRIVE_C_DEFAULT;
    return installedDriveC();
}

std::string mapDrivePath(const std::string& windowsPath) {
    if (windowsPath.size() < 2 || windowsPath[1] != ':' || !std::isalpha(static_cast<unsigned char>(windowsPath[0])))
        return windowsPath;
    const char letter = asciiUpper(windowsPath[0]);
    fs::path drive;
    if (std::string value = variable((std::string("VEXORIN_DRIVE_") + letter).c_str()); !value.empty())
        drive = value;
    else if (letter == 'C')
        drive = driveCFolder();
    else
        drive = fs::path(driveCFolder()).parent_path() / std::string(1, letter);
    return mapComponents(drive, windowsPath.substr(2)).string();
}

#endif

} // namespace catalog
