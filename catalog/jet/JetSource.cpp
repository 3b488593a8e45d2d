#include "catalog/jet/JetSource.h"

#include "catalog/base/CatalogError.h"
#include "catalog/jet/JetCopy.h"
#include "catalog/jet/JetReadStopped.h"
#include "catalog/jet/JetReaderProcess.h"

#include <filesystem>
#include <map>

namespace catalog {
namespace {

namespace fs = std::filesystem;

struct CachedCopy {
    std::uintmax_t size = 0;
    fs::file_time_type modified;
    std::shared_ptr<JetCopy> copy;
    // Why this version could not be read, when it could not.
    std::string failure;
};

// The program has one thread: the cache needs no lock.
std::map<std::string, CachedCopy>& cache() {
    static std::map<std::string, CachedCopy> copies;
    return copies;
}

} // namespace

JetSource::JetSource(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // Asked only after the size was read, so that its success cannot clear the size's error.
    fs::file_time_type modified;
    if (!error)
        modified = fs::last_write_time(path, error);
    if (error)
        throw CatalogError("Cannot open the catalogue database " + path + ": " + error.message());
    CachedCopy& cached = cache()[path];
    const bool sameVersion = cached.size == size && cached.modified == modified;
    // A version that failed to read fails again at once: reading it again would only fail again, later.
    if (sameVersion && !cached.failure.empty())
        throw CatalogError(cached.failure);
    if (!cached.copy || !sameVersion) {
        // A new version replaces the old copy; Databases still open on the old one keep it alive.
        cached = CachedCopy{size, modified, nullptr, {}};
        try {
            cached.copy = std::make_shared<JetCopy>(path, JetReaderProcess::helperPath());
        } catch (const JetReadStopped&) {
            // A stopped read says nothing of the file: the next use reads it again.
            throw;
        } catch (const CatalogError& error) {
            cached.failure = error.what();
            throw;
        }
    }
    m_copy = cached.copy;
}

const std::string& JetSource::path() const {
    return m_copy->path();
}

SqliteConnection& JetSource::connection() {
    return m_copy->memory();
}

const TableSchema& JetSource::table(const std::string& name) {
    return m_copy->table(name);
}

std::vector<TableListing> JetSource::listTables() {
    return m_copy->listTables();
}

std::vector<std::string> JetSource::notes() const {
    return m_copy->notes();
}

} // namespace catalog
