/*
 * A CatalogSource over one SQLite file. open() hands out a shared source from a short
 * most-recently-used list keyed by path, size and modification time, and builds a new one only for
 * a new or changed file. The constructor opens the file read-only and reads its view and trigger
 * notes at once, so a bad file fails when it is opened. Table schemas are read on first request
 * and cached by the name as asked, misses included.
 */
#include "catalog/sqlite/SqliteSource.h"

#include "catalog/base/CatalogError.h"
#include "catalog/sqlite/SqliteSchema.h"
#include "catalog/sqlite/SqliteStatement.h"

#include <filesystem>
#include <list>

namespace catalog {

SqliteSource::SqliteSource(const std::string& path)
    : m_path(path), m_connection(SqliteConnection::openReadOnly(path)) {
    try {
        m_notes = readSchemaNotes(m_connection);
    } catch (const CatalogError& error) {
        // The schema error is wrapped so that the message names the file being opened.
        throw CatalogError("Cannot open the catalogue database " + path + ": " + error.what());
    }
}

std::shared_ptr<SqliteSource> SqliteSource::open(const std::string& path) {
    namespace fs = std::filesystem;
    struct Kept {
        std::string path;
        std::uintmax_t size;
        fs::file_time_type modified;
        std::shared_ptr<SqliteSource> source;
    };
    // Most recently opened first. The program has one thread: no lock. Few
    // files are kept, since each holds its file open.
    static std::list<Kept> kept;
    const size_t MaxKept = 12;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    const fs::file_time_type modified = fs::last_write_time(path, error);
    if (error)
        throw CatalogError("Cannot open the catalogue database " + path + ": " + error.message());
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->path != path)
            continue;
        // Same path but another size or time: the entry is dropped and the file opened anew; a
        // caller still holding the old shared_ptr keeps that source alive.
        if (it->size == size && it->modified == modified) {
            // splice moves the node itself to the front, so it stays valid and it->source can be
            // returned.
            kept.splice(kept.begin(), kept, it);
            return it->source;
        }
        kept.erase(it);
        break;
    }
    auto source = std::make_shared<SqliteSource>(path);
    kept.push_front({path, size, modified, source});
    // With 12 kept, the thirteenth open drops the least recently used; its file closes once no
    // caller still holds it.
    if (kept.size() > MaxKept)
        kept.pop_back();
    return source;
}

const TableSchema& SqliteSource::table(const std::string& name) {
    auto found = m_schemas.find(name);
    // A miss is stored as nullopt as well, so asking again throws without a query; "Parts" and
    // "parts" are cached as two entries, though both find the same table.
    if (found == m_schemas.end())
        found = m_schemas.emplace(name, readTableSchema(m_connection, name)).first;
    if (!found->second)
        throw CatalogError("Table \"" + name + "\" not found in " + m_path);
    return *found->second;
}

std::vector<std::string> SqliteSource::notes() const {
    return m_notes;
}

std::vector<TableListing> SqliteSource::listTables() {
    std::vector<TableListing> listings;
    for (const std::string& name : readTableNames(m_connection)) {
        TableListing listing{name, {}};
        // The stored name always finds its table; each column's declared type fills both type
        // fields of its listing.
        if (const auto schema = readTableSchema(m_connection, name))
            for (const ColumnSchema& column : schema->columns)
                listing.fields.push_back({column.name, column.declaredType, column.declaredType});
        listings.push_back(std::move(listing));
    }
    return listings;
}

} // namespace catalog
