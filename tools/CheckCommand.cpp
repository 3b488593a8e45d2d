// vexorin-catalog check DIR: reports what in a catalogue folder would make a lookup fail or show wrong data.
#include "tools/CatalogCommands.h"

#include "catalog/paths/CatalogFiles.h"
#include "catalog/paths/DrivePath.h"
#include "tools/CatalogCheck.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>

namespace tools {
namespace {

namespace fs = std::filesystem;

// The sub-folder of dir with that name, found as the program's drive mapping finds it.
std::optional<fs::path> subFolder(const fs::path& dir, const std::string& name) {
    std::error_code error;
    if (const auto found = catalog::matchFileName(dir, name); found && fs::is_directory(dir / *found, error))
        return dir / *found;
    return std::nullopt;
}

// The catalogue folder inside dir when dir is a drive folder (it holds Vexorin/DATA) and no catalogue itself.
std::optional<fs::path> catalogueInDrive(const fs::path& dir) {
    std::error_code error;
    if (fs::exists(dir / catalog::PartsFileName, error))
        return std::nullopt;
    fs::path folder = dir;
    for (const std::string_view component : catalog::DataFolderOnDrive) {
        const auto below = subFolder(folder, std::string(component));
        if (!below)
            return std::nullopt;
        folder = *below;
    }
    return folder;
}

} // namespace

int checkCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: vexorin-catalog check DIR\n";
        return 2;
    }
    try {
        const std::vector<std::string> findings = CatalogCheck::run(args[0]);
        for (const std::string& finding : findings)
            out << finding << "\n";
        if (findings.empty()) {
            err << "vexorin-catalog check: " << args[0] << " is clean\n";
            return 0;
        }
        err << "vexorin-catalog check: " << findings.size() << (findings.size() == 1 ? " finding" : " findings")
            << " in " << args[0] << "\n";
        if (const auto data = catalogueInDrive(args[0]))
            err << "vexorin-catalog check: " << args[0]
                << " looks like a drive folder; the program reads the catalogue in " << data->string()
                << ": check that folder\n";
        return 1;
    } catch (const std::exception& error) {
        err << "vexorin-catalog check: " << error.what() << "\n";
        return 2;
    }
}

} // namespace tools
