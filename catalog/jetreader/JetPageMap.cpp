/*
 * Turns a Jet table's page map into its list of pages. For kind 0 the map itself holds a first
 * page and a bitmap; for kind 1 it holds numbers of map pages, each fetched through the PageSource
 * and holding one range's bitmap. Every page found is checked against pageCount before it is kept.
 */
#include "catalog/jetreader/JetPageMap.h"

#include "catalog/jetwire/LittleEndian.h"

#include <stdexcept>
#include <string>

namespace jetreader {
namespace {

// First byte a page must hold to be accepted as a map page.
const unsigned char MapPage = 0x05;
// Where a map page's bitmap begins.
const size_t MapPageHeader = 4;

// Appends the page of each bit set in the bitmap, the first bit standing for page first.
void addPages(const unsigned char* bitmap, size_t bytes, std::uint64_t first, std::uint32_t pageCount,
              std::vector<std::uint32_t>& pages) {
    for (size_t i = 0; i < bytes; ++i) {
        if (bitmap[i] == 0)
            continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (!(bitmap[i] & (1u << bit)))
                continue;
            // Bit b of byte i stands for page first + 8i + b: with first 100, bit 3 of byte 2 is
            // page 119.
            const std::uint64_t page = first + 8 * i + bit;
            if (page >= pageCount)
                throw std::runtime_error("its page map lists page " + std::to_string(page) +
                                         ", which lies beyond the end of the file (" + std::to_string(pageCount) +
                                         " pages); the file is cut short or damaged");
            pages.push_back(static_cast<std::uint32_t>(page));
        }
    }
}

} // namespace

std::optional<std::vector<std::uint32_t>> readPageMap(const unsigned char* map, size_t size, size_t pageSize,
                                                      std::uint32_t pageCount, const PageSource& source) {
    std::vector<std::uint32_t> pages;
    if (size < 1)
        return std::nullopt;
    // Kind 0: byte 0 is the kind, bytes 1 to 4 the first page, the bitmap follows from byte 5.
    if (map[0] == 0) {
        if (size < 5)
            throw std::runtime_error("its page map is cut short");
        addPages(map + 5, size - 5, le32(map + 1), pageCount, pages);
        return pages;
    }
    if (map[0] != 1)
        return std::nullopt;
    // With 4096-byte pages each map page covers 32736 pages, so entry 2 begins at page 65472.
    const size_t bitsPerMapPage = (pageSize - MapPageHeader) * 8;
    std::vector<unsigned char> mapPage(pageSize);
    // Entries are 4-byte page numbers after the kind byte; a trailing part shorter than 4 bytes is
    // ignored.
    for (size_t entry = 0; 1 + 4 * (entry + 1) <= size; ++entry) {
        const std::uint32_t number = le32(map + 1 + 4 * entry);
        if (number == 0)
            continue;
        // The page count is checked first, so the source is only asked for pages inside the file.
        if (number >= pageCount || !source(number, mapPage.data()))
            throw std::runtime_error("its page map names page " + std::to_string(number) +
                                     " as a map page, which lies beyond the end of the file (" +
                                     std::to_string(pageCount) + " pages); the file is cut short or damaged");
        if (mapPage[0] != MapPage)
            throw std::runtime_error("its page map names page " + std::to_string(number) +
                                     " as a map page, which is none; the file is damaged");
        addPages(mapPage.data() + MapPageHeader, pageSize - MapPageHeader, std::uint64_t{entry} * bitsPerMapPage,
                 pageCount, pages);
    }
    return pages;
}

} // namespace jetreader
