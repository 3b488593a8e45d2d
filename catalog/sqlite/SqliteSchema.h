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

// The stored table of that name (without regard to case); nullopt when there
// is none (a view of that name is none).
std::optional<TableSchema> readTableSchema(const SqliteConnection& connection, const std::string& table);
// One line for each view and trigger of the file, which are no part of a catalogue.
std::vector<std::string> readSchemaNotes(const SqliteConnection& connection);
// The names of the tables, in the order SQLite lists them.
std::vector<std::string> readTableNames(const SqliteConnection& connection);

} // namespace catalog
