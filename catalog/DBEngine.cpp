/*
 * Opens a catalogue file. The path is first mapped onto this machine, then the file's first bytes
 * decide whether an SQLite source or a Jet source reads it, and the source is wrapped in a
 * Database. Checks run before the read so that each failure names its own cause. DBEngine hands
 * out a single function-local Workspace, built on first use.
 */
#include "catalog/DBEngine.h"

#include "catalog/DatabaseImpl.h"
#include "catalog/base/CatalogError.h"
#include "catalog/jet/JetSource.h"
#include "catalog/paths/CatalogFiles.h"
#include "catalog/paths/DrivePath.h"
#include "catalog/sqlite/SqliteSource.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace catalog {
namespace {

namespace fs = std::filesystem;

// Every open failure goes through here, so each message names the path and the reason in the same
// form.
[[noreturn]] void cannotOpen(const std::string& path, const std::string& why) {
    throw CatalogError("Cannot open the catalogue database " + path + ": " + why);
}

enum class StoredForm { Sqlite, Jet };

// Tells the stored form by the file's first bytes, whatever its name.
StoredForm storedForm(const std::string& path) {
    if (const auto problem = fileReadProblem(path))
        cannotOpen(path, *problem);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        cannotOpen(path, "it is a folder, not a database file");
    // A named pipe, a device or a socket could block the read below for good.
    if (!fs::is_regular_file(status))
        cannotOpen(path, "it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        cannotOpen(path, fileReadProblem(path).value_or("the file cannot be read"));
    char header[32] = {};
    in.read(header, sizeof header);
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0)
        cannotOpen(path, "the file is empty");
    // The SQLite signature is that string's 15 characters plus its terminating NUL; the Jet name
    // is compared at offset 4, so it needs at least 19 bytes read.
    if (got >= 16 && std::memcmp(header, "SQLite format 3", 16) == 0)
        return StoredForm::Sqlite;
    if (got >= 19 && std::memcmp(header + 4, "Standard Jet DB", 15) == 0)
        return StoredForm::Jet;
    cannotOpen(path, "the file is neither an SQLite nor a Jet database");
}

} // namespace

Database Workspace::OpenDatabase(const std::string& path) {
    const std::string mapped = mapDrivePath(path);
    std::shared_ptr<CatalogSource> source;
    // storedForm throws rather than return anything else, so both cases leave source set.
    switch (storedForm(mapped)) {
    case StoredForm::Sqlite:
        source = SqliteSource::open(mapped);
        break;
    case StoredForm::Jet:
        source = std::make_shared<JetSource>(mapped);
        break;
    }
    return Database(std::make_unique<Database::Impl>(std::move(source)));
}

Workspace& DBEngine::Workspaces(int index) {
    // One Workspace serves the whole program; the language makes its first initialisation
    // thread-safe.
    static Workspace workspace;
    if (index != 0)
        throw CatalogError("Workspaces(" + std::to_string(index) + "): only workspace 0 exists");
    return workspace;
}

} // namespace catalog
