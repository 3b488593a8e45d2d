/*
 * Builds the fixed design paths of the catalogue files. The parts database and the document sit in
 * fixed data folders, and each maker's database name wraps the maker's name in a fixed prefix and
 * suffix; makerOfFileName reverses that naming by trying each entry of CatalogMakers.
 */
#include "catalog/CatalogFiles.h"

#include <algorithm>

namespace catalog {
namespace {

constexpr std::string_view DataFolder = R"(C:\Vexorin\DATA\)";
constexpr std::string_view MakerPrefix = "Tessik-";
constexpr std::string_view MakerSuffix = ".MDB";

} // namespace

std::string makerFileName(std::string_view maker) {
    return std::string(MakerPrefix) + std::string(maker) + std::string(MakerSuffix);
}

// The comparison is exact, so a file name that differs only in case finds no maker; no match gives
// an empty string.
std::string makerOfFileName(std::string_view fileName) {
    const auto named = std::find_if(CatalogMakers.begin(), CatalogMakers.end(),
                                    [&](std::string_view maker) { return makerFileName(maker) == fileName; });
    return named == CatalogMakers.end() ? std::string() : std::string(*named);
}

std::string partsDatabasePath() {
    return std::string(DataFolder) + std::string(PartsFileName);
}

std::string documentPath() {
    return R"(C:\Vexorin\data\)" + std::string(DocumentFileName);
}

std::string makerDatabasePath(std::string_view maker) {
    return std::string(DataFolder) + makerFileName(maker);
}

} // namespace catalog
