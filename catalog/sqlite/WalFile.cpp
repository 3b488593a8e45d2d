#include "catalog/sqlite/WalFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace catalog {
namespace {

const size_t HeaderSize = 32;
const size_t FrameHeaderSize = 24;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

} // namespace

std::string walPath(const std::string& path) {
    return path + "-wal";
}

bool walHoldsCommits(const std::string& walPath) {
    std::error_code error;
    if (!std::filesystem::exists(walPath, error) && !error)
        return false;
    std::ifstream in(walPath, std::ios::binary);
    unsigned char header[HeaderSize];
    if (!in.read(reinterpret_cast<char*>(header), HeaderSize))
        // Cut short before its first frame, or unreadable: only the latter may hide changes.
        return !in.eof();
    const std::uint32_t magic = bigEndian32(header);
    // 1 stands for 65536, which does not fit the field.
    const std::uint32_t pageSize = bigEndian32(header + 8) == 1 ? 65536 : bigEndian32(header + 8);
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u || pageSize < 512 || pageSize > 65536)
        return true;
    // A frame belongs to the log's current generation when it carries the
    // header's salts; the first frame that does not ends the log.
    unsigned char frame[FrameHeaderSize];
    for (std::uint64_t at = HeaderSize;; at += FrameHeaderSize + pageSize) {
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(frame), FrameHeaderSize))
            return false;
        if (bigEndian32(frame + 8) != bigEndian32(header + 16) || bigEndian32(frame + 12) != bigEndian32(header + 20))
            return false;
        if (bigEndian32(frame + 4) != 0)
            return true;
    }
}

} // namespace catalog
