// The rows of an original Jet file, read from its in-memory copy. Copies are
// kept for the life of the program, one per file version (path, size and
// modification time), so that repeated lookups cost no re-read; so is the
// failure of a version that could not be read, so that it fails at once (a
// read that was stopped is no such failure: the next use reads again).
//
// Errors: throws CatalogError naming the file, the table and what went wrong.
#pragma once

#include "catalog/sqlite/CatalogSource.h"

#include <memory>

namespace catalog {

class JetCopy;

class JetSource : public CatalogSource {
public:
    // The copy of the file's current version, read now when there is none.
    explicit JetSource(const std::string& path);

    const std::string& path() const override;
    const TableSchema& table(const std::string& name) override;
    std::vector<TableListing> listTables() override;
    std::vector<std::string> notes() const override;

protected:
    SqliteConnection& connection() override;

private:
    std::shared_ptr<JetCopy> m_copy;
};

} // namespace catalog
