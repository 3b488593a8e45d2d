// Maps the design's fixed Windows paths ("C:\Vexorin\DATA\PartsNo.MDB") onto this machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace catalog {

// On Windows the path is returned as it stands. Elsewhere a leading drive
// letter maps to a folder: C: to driveCFolder(), another letter to the folder
// given by VEXORIN_DRIVE_<letter>, else to a sibling of the C: folder named by
// the letter; each further component is matched without regard to case against
// what exists on disk (kept as written where nothing matches). A path without a
// drive letter is returned unchanged. Nothing is created or written.
std::string mapDrivePath(const std::string& windowsPath);

// The folder that stands for drive C:, the first of: the variable
// VEXORIN_DRIVE_C; the build's drive folder for a program started from its
// build tree; installedDriveC().
std::string driveCFolder();

// Drive C: of an installed program: the first of $XDG_DATA_HOME/vexorin/C
// (default ~/.local/share/vexorin/C) and each $XDG_DATA_DIRS entry's vexorin/C
// (default /usr/local/share, then /usr/share) that holds Vexorin/DATA. When none
// does, the user's folder, where the catalogue is to be copied, so that its
// absence is reported as for any missing database.
std::string installedDriveC();

// The entry of folder that names name: the exact spelling where it exists,
// else the first in name order that matches without regard to ASCII case;
// nullopt where none does or the folder cannot be read. Never throws.
std::optional<std::string> matchFileName(const std::filesystem::path& folder, const std::string& name);

} // namespace catalog
