// Reading the schema of the tables that a SQLite catalogue file holds.
//
// Errors: both throw CatalogError when SQLite cannot read the schema.
#pragma once

#include "catalog/base/TableSchema.h"

#include <optional>
#include <string>
#include <vector>

namespace catalog {

class SqliteConnection;

// The table of that name (without regard to case); nullopt when there is none.
std::optional<TableSchema> readTableSchema(const SqliteConnection& connection, const std::string& table);
// The names of the tables, in the order SQLite lists them.
std::vector<std::string> readTableNames(const SqliteConnection& connection);

} // namespace catalog
