// Where the rows of an open catalogue database come from: SQLite, either the
// file itself or an in-memory copy of a Jet file's tables. Shared by a
// Database and its Recordsets, so that it lives while any of them does.
//
// Errors: throws CatalogError naming the file and the table.
#pragma once

#include "catalog/base/TableListing.h"
#include "catalog/base/TableSchema.h"
#include "catalog/sqlite/SqliteConnection.h"
#include "catalog/sqlite/SqliteStatement.h"

#include <string>
#include <utility>
#include <vector>

namespace catalog {

class CatalogSource {
public:
    virtual ~CatalogSource() = default;

    // The file, after drive mapping.
    virtual const std::string& path() const = 0;
    // The table's schema, with the table ready for queries. Throws when the
    // file has no such table.
    virtual const TableSchema& table(const std::string& name) = 0;
    virtual std::vector<TableListing> listTables() = 0;
    // What a careful reader of the file should know although no read failed
    // (objects that are not tables, pages passed over), one line each; it
    // grows as tables are read.
    virtual std::vector<std::string> notes() const = 0;

    // A statement of a query of the source's tables, prepared on its
    // connection (see SqliteConnection::prepare); it must go before the source.
    SqliteStatement prepare(const std::string& sql) { return connection().prepare(sql); }
    // Keeps the statement for the next query of the same SQL (see SqliteConnection::recycle).
    void recycle(const std::string& sql, SqliteStatement statement) noexcept {
        connection().recycle(sql, std::move(statement));
    }

protected:
    // The connection, owned by the source, on which queries of its tables run.
    virtual SqliteConnection& connection() = 0;
};

} // namespace catalog
