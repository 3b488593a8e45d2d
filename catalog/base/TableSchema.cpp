/*
 * Returns the first column, in stored order, whose name matches ignoring ASCII case.
 */
#include "catalog/base/TableSchema.h"

#include "catalog/base/AsciiText.h"

namespace catalog {

const ColumnSchema* TableSchema::column(const std::string& wanted) const {
    for (const ColumnSchema& candidate : columns)
        if (equalsIgnoringAsciiCase(candidate.name, wanted))
            return &candidate;
    return nullptr;
}

} // namespace catalog
