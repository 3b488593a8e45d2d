#include "catalog/paths/CatalogFiles.h"

#include <algorithm>

namespace catalog {
namespace {

constexpr std::string_view MakerPrefix = "Tessik-";
constexpr std::string_view MakerSuffix = ".MDB";

// "C:\Vexorin\DATA\" + fileName.
std::string onDataFolder(std::string_view fileName) {
    std::string path = "C:";
    for (const std::string_view component : DataFolderOnDrive)
        path += "\\" + std::string(component);
    return path + "\\" + std::string(fileName);
}

} // namespace

std::filesystem::path dataFolderBelow(const std::filesystem::path& drive) {
    std::filesystem::path folder = drive;
    for (const std::string_view component : DataFolderOnDrive)
        folder /= component;
    return folder;
}

std::string makerFileName(std::string_view maker) {
    return std::string(MakerPrefix) + std::string(maker) + std::string(MakerSuffix);
}

std::string makerOfFileName(std::string_view fileName) {
    const auto named = std::find_if(CatalogMakers.begin(), CatalogMakers.end(),
                                    [&](std::string_view maker) { return makerFileName(maker) == fileName; });
    return named == CatalogMakers.end() ? std::string() : std::string(*named);
}

std::string partsDatabasePath() {
    return onDataFolder(PartsFileName);
}

std::string documentPath() {
    return R"(C:\Vexorin\data\)" + std::string(DocumentFileName);
}

std::string makerDatabasePath(std::string_view maker) {
    return onDataFolder(makerFileName(maker));
}

} // namespace catalog
