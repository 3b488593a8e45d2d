#include "catalog/sqlite/SqliteSchema.h"

#include "catalog/base/AsciiText.h"
#include "catalog/sqlite/SqliteConnection.h"
#include "catalog/sqlite/SqliteStatement.h"

namespace catalog {
namespace {

// SQLite's own rules for the affinity of a declared type.
ColumnSchema::Affinity affinityOf(const std::string& declaredType) {
    const std::string type = asciiUpper(declaredType);
    const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
    if (has("INT"))
        return ColumnSchema::Affinity::Numeric;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return ColumnSchema::Affinity::Text;
    if (has("BLOB") || type.empty())
        return ColumnSchema::Affinity::None;
    return ColumnSchema::Affinity::Numeric;
}

} // namespace

std::optional<TableSchema> readTableSchema(const SqliteConnection& connection, const std::string& table) {
    SqliteStatement find(connection, "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table', 'view') "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name = ?1 COLLATE NOCASE");
    find.bind(1, FieldValue::text(table));
    if (!find.step())
        return std::nullopt;
    TableSchema schema;
    schema.name = find.text(0);
    schema.hasRowid = find.text(1) == "table" && asciiUpper(find.text(2)).find("WITHOUT ROWID") == std::string::npos;
    SqliteStatement columns(connection, "SELECT name, type FROM pragma_table_info(?1)");
    columns.bind(1, FieldValue::text(schema.name));
    while (columns.step())
        schema.columns.push_back({columns.text(0), columns.text(1), affinityOf(columns.text(1))});
    return schema;
}

std::vector<std::string> readTableNames(const SqliteConnection& connection) {
    SqliteStatement list(connection, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
    std::vector<std::string> names;
    while (list.step())
        names.push_back(list.text(0));
    return names;
}

} // namespace catalog
