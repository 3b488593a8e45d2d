// What a query needs to know of one table as SQLite holds it: its stored
// name, its fields with their declared types, and whether rows have a rowid.
#pragma once

#include <string>
#include <vector>

namespace catalog {

struct ColumnSchema {
    enum class Affinity { Text, Numeric, None };
    std::string name;
    std::string declaredType;
    Affinity affinity = Affinity::None;
};

struct TableSchema {
    std::string name;
    std::vector<ColumnSchema> columns;
    bool hasRowid = true;

    // The column of that name, compared without regard to case; nullptr when absent.
    const ColumnSchema* column(const std::string& name) const;
};

} // namespace catalog
