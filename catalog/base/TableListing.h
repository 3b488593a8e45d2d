// A table as the catalogue tool lists it: its name and its fields with their stored types.
#pragma once

#include <string>
#include <vector>

namespace catalog {

struct ListedField {
    std::string name;
    // The stored type: "TEXT", "INTEGER"; for a Jet file "Text (50)", "Long Integer".
    std::string type;
    // The SQLite type under which the layer holds the field's values, so that a
    // copy of them compares alike: the declared type of a field of ours; for a
    // Jet field INTEGER for whole numbers, REAL for other numbers (NUMERIC for
    // Numeric), BLOB for binary data, TEXT for the rest.
    std::string heldAs;
};

struct TableListing {
    std::string name;
    std::vector<ListedField> fields;
};

} // namespace catalog
