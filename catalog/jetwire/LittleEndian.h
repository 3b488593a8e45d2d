// The little-endian numbers of a Jet file's pages and rows, read from bytes
// whose length the caller has checked.
#pragma once

#include <cstdint>

namespace jetreader {

inline std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int64_t le64(const unsigned char* p) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | p[i];
    return static_cast<std::int64_t>(value);
}

} // namespace jetreader
