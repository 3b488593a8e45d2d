/*
 * Asks stat for the file's allocated blocks, taken as 512-byte units, and caps them by the length;
 * on Windows the length itself is used.
 */
#include "catalog/base/OccupiedBytes.h"

#include <algorithm>

#include <sys/stat.h>

namespace catalog {

std::uint64_t occupiedBytes(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
#ifdef _WIN32
    return static_cast<std::uint64_t>(info.st_size);
#else
    return std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_blocks) * 512,
                                   static_cast<std::uint64_t>(info.st_size));
#endif
}

} // namespace catalog
