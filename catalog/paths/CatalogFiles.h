// The files of a catalogue folder and the fixed paths under "C:\Vexorin\DATA\"
// where the program opens them; the catalogue tool writes and checks the same files.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace catalog {

// The makers of the car lookup, in the order of its maker list.
inline constexpr std::array<std::string_view, 9> CatalogMakers = {"TOYOTA", "NISSAN",   "HONDA",  "MAZDA", "MITSUBISHI",
                                                                  "SUZUKI", "DAIHATSU", "SUBARU", "ISUZU"};

// The catalogue's folder below drive C:, "Vexorin\DATA", by its components.
inline constexpr std::array<std::string_view, 2> DataFolderOnDrive = {"Vexorin", "DATA"};
// The catalogue's folder below the folder that stands for a drive: drive/Vexorin/DATA.
std::filesystem::path dataFolderBelow(const std::filesystem::path& drive);

inline constexpr std::string_view PartsFileName = "PartsNo.MDB";
inline constexpr std::string_view DocumentFileName = "catalog.pdf";

// The file name of a maker's database: "Tessik-" + maker + ".MDB".
std::string makerFileName(std::string_view maker);
// The maker whose database fileName names, compared as written; empty when it names none.
std::string makerOfFileName(std::string_view fileName);

// Why a file or folder could not be read, as a message says it in brackets:
// "permission denied", else the system's own reason, lower case.
std::string readFailureReason(const std::error_code& error);
// Why the file cannot be read, as a message says it: "the file does not exist",
// "the file cannot be read (permission denied)" (also where a folder on the
// way to it cannot be read) or "the file cannot be read (<reason>)"; nullopt
// when it exists and, if it is a regular file, opens for reading. Never throws,
// never opens anything but a regular file (a named pipe could block).
std::optional<std::string> fileReadProblem(const std::filesystem::path& file);

// Where the program opens the parts-number database: "C:\Vexorin\DATA\PartsNo.MDB".
std::string partsDatabasePath();
// Where the menu opens the printed catalogue: "C:\Vexorin\data\catalog.pdf",
// the data folder spelt in lower case as the catalogue's command line spells it
// (the drive mapping finds the folder either way).
std::string documentPath();
// Where the program opens a maker's database: "C:\Vexorin\DATA\Tessik-" + maker + ".MDB".
std::string makerDatabasePath(std::string_view maker);

} // namespace catalog
