// The pages a Jet table's page map lists, read from the map's bytes as the
// table's definition holds them. A map either lists its pages itself (kind 0:
// a first page and a bitmap) or names map pages, each the bitmap of one range
// of the file (kind 1; 0 names none, for a range without pages of the table).
//
// Errors: throws std::runtime_error when the map lists or names a page past
// the end of the file, or names a map page that is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace jetreader {

// Copies page number into the buffer (pageSize bytes); false past the end of the file.
using PageSource = std::function<bool(std::uint32_t page, unsigned char* into)>;

// The pages in ascending order; nullopt for a map of a kind not described above.
std::optional<std::vector<std::uint32_t>> readPageMap(const unsigned char* map, size_t size, size_t pageSize,
                                                      std::uint32_t pageCount, const PageSource& pages);

} // namespace jetreader
