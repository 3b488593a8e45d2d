// vexorin-catalog check DIR: reports what in a catalogue folder would make a lookup fail or show wrong data.
#include "tools/CatalogCommands.h"

#include "catalog/TableSchema.h"
#include "tools/CatalogCheck.h"
#include "tools/CatalogFiles.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>

namespace tools {
namespace {

namespace fs = std::filesystem;

// The sub-folder of dir with that name, compared without regard to case as the program's drive mapping does.
std::optional<fs::path> subFolder(const fs::path& dir, const std::string& name) {
    std::error_code error;
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_directory(error) && catalog::equalsIgnoringAsciiCase(entry->path().filename().string(), name))
            return entry->path();
    return std::nullopt;
}

// The catalogue folder inside dir when dir is a drive folder (it holds Vexorin/DATA) and no catalogue itself.
std::optional<fs::path> catalogueInDrive(const fs::path& dir) {
    std::error_code error;
    if (fs::exists(dir / PartsFileName, error))
        return std::nullopt;
    if (const auto vexorin = subFolder(dir, "Vexorin"))
        if (const auto data = subFolder(*vexorin, "DATA"))
            return data;
    return std::nullopt;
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
