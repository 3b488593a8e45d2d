#include "catalog/sqlite/SqliteSchema.h"

#include "catalog/base/AsciiText.h"
#include "catalog/sqlite/SqliteConnection.h"
#include "catalog/sqlite/SqliteStatement.h"

namespace catalog {
namespace {

// SQLite's own rules for the affinity of a declared type.
ColumnSchema::Affinity affinityOf(const std::string& declaredType) {
    // Upper-casing lets the substring tests match any spelling: "bigint" holds INT and gives
    // Numeric, "varchar(10)" gives Text, "" gives None, and "DOUBLE" matches nothing and falls to
    // Numeric; INT is tested first, so "POINT" is Numeric.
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
    // Only stored tables: a view would run whatever query the file's author wrote.
    SqliteStatement find(connection, "SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name = ?1 COLLATE NOCASE");
    // The escaped underscore in the LIKE is literal, so only names that begin with "sqlite_" are
    // left out; NOCASE folds ASCII letters only.
    find.bind(1, FieldValue::text(table));
    if (!find.step())
        return std::nullopt;
    TableSchema schema;
    // The stored spelling is kept, so asking for "parts" gives the name "Parts", and the column
    // query binds that stored name.
    schema.name = find.text(0);
    // A substring test over the upper-cased CREATE text, so any letter case of WITHOUT ROWID
    // counts.
    schema.hasRowid = asciiUpper(find.text(1)).find("WITHOUT ROWID") == std::string::npos;
    SqliteStatement columns(connection, "SELECT name, type FROM pragma_table_info(?1)");
    columns.bind(1, FieldValue::text(schema.name));
    while (columns.step())
        schema.columns.push_back({columns.text(0), columns.text(1), affinityOf(columns.text(1))});
    return schema;
}

std::vector<std::string> readSchemaNotes(const SqliteConnection& connection) {
    SqliteStatement list(connection, "SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                     "ORDER BY rowid");
    std::vector<std::string> notes;
    while (list.step()) {
        // Only views and triggers are selected, so every row that is not a view is a trigger.
        if (list.text(0) == "view")
            notes.push_back(list.text(1) + " is a view, not a table: the program does not read it");
        else
            notes.push_back(list.text(1) + " is a trigger: the program never runs it, since it writes nothing");
    }
    return notes;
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
