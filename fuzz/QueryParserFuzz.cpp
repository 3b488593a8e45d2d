// Fuzz target of the parser of the catalogue query language: any text either
// parses or ends in CatalogError, never in a crash or a sanitizer report.
#include "catalog/base/CatalogError.h"
#include "catalog/query/QueryParser.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        catalog::parseQuery(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const catalog::CatalogError&) {
        // Not a query of the language: said so.
    }
    return 0;
}
