/*
 * Builds the catalogue's fixed Windows paths from the data folder's components and the makers'
 * file names, and turns filesystem errors into the short reasons that messages show.
 * makerOfFileName inverts makerFileName by trying each maker in turn. fileReadProblem looks at the
 * file's status first and opens only a regular file.
 */
#include "catalog/paths/CatalogFiles.h"

#include "catalog/base/AsciiText.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace catalog {
namespace {

constexpr std::string_view MakerPrefix = "Tessik-";
constexpr std::string_view MakerSuffix = ".MDB";

// "C:\Vexorin\DATA\" + fileName.
std::string onDataFolder(std::string_view fileName) {
    std::string path = "C:";
    // Each component gets a leading backslash, giving "C:\Vexorin\DATA" before the file name is
    // added.
    for (const std::string_view component : DataFolderOnDrive)
        path += "\\" + std::string(component);
    return path + "\\" + std::string(fileName);
}

std::string cannotBeRead(const std::error_code& error) {
    return "the file cannot be read (" + readFailureReason(error) + ")";
}

} // namespace

std::string readFailureReason(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "permission denied";
    std::string reason = error.message();
    // Only the first letter is lowered, so the reason reads well inside brackets; an empty message
    // stays empty.
    if (!reason.empty())
        reason[0] = asciiLower(reason[0]);
    return reason;
}

std::optional<std::string> fileReadProblem(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // A missing component, a file on the way that is no folder, or a status without error that
    // shows no file all count as absent.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
        (!error && !fs::exists(status)))
        return "the file does not exist";
    if (error)
        return cannotBeRead(error);
    // Folders, pipes and devices are not opened, so checking one cannot block; they count as
    // readable.
    if (!fs::is_regular_file(status))
        return std::nullopt;
    // errno is cleared so a failed open reports its own reason; where nothing set it, EIO is used.
    errno = 0;
    if (std::ifstream in(file, std::ios::binary); !in)
        return cannotBeRead(std::error_code(errno ? errno : EIO, std::generic_category()));
    return std::nullopt;
}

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
