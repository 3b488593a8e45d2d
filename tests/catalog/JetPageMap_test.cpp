// The pages a Jet table's page map lists, from maps of both kinds built here:
// a 0 entry is a range without pages, a page past the end is damage.
#include "catalog/jetreader/JetPageMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct MapCase {
    const char* name;
    std::vector<unsigned char> map;
    std::uint32_t pageCount;
    std::vector<std::uint32_t> pages; // expected, unless error is set
    const char* error;
};

// The pages that can be read: 12 of 4096 bytes. Pages 9 and 10 are map pages,
// 9 listing pages 2 and 3 of its range, 10 the first page of its range; page
// 11 is a data page.
bool readMapFilePage(std::uint32_t page, unsigned char* into) {
    std::fill(into, into + 4096, 0);
    into[0] = page == 9 || page == 10 ? 0x05 : page == 11 ? 0x01 : 0x00;
    into[4] = page == 9 ? 0x0C : page == 10 ? 0x01 : 0x00;
    return page < 12;
}

TEST(JetPageMap, ListsThePagesOfBothKindsAndReportsPagesPastTheEnd) {
    // A map page's bitmap covers (4096 - 4) * 8 pages.
    const std::uint32_t range = 32736;
    const MapCase cases[] = {
        {"listed in the map, from page 4", {0, 4, 0, 0, 0, 0x05}, 12, {4, 6}, nullptr},
        {"listed in the map, from page 0", {0, 0, 0, 0, 0, 0x0A}, 12, {1, 3}, nullptr},
        {"listed in the map, past the end", {0, 8, 0, 0, 0, 0x00, 0x01}, 12, {}, "its page map lists page 16, which"},
        {"map pages, a range without pages between them",
         {1, 9, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0},
         3 * range,
         {2, 3, 2 * range},
         nullptr},
        {"a map page lists a page past the end", {1, 0, 0, 0, 0, 10, 0, 0, 0}, 12, {}, "its page map lists page 32736"},
        {"a map page past the end", {1, 12, 0, 0, 0}, 12, {}, "its page map names page 12 as a map page, which lies"},
        {"a map page that is none",
         {1, 11, 0, 0, 0},
         12,
         {},
         "its page map names page 11 as a map page, which is none"},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const auto pages = jetreader::readPageMap(c.map.data(), c.map.size(), 4096, c.pageCount, readMapFilePage);
            ASSERT_TRUE(pages.has_value());
            EXPECT_EQ(*pages, c.pages);
            EXPECT_EQ(c.error, nullptr);
        } catch (const std::runtime_error& error) {
            ASSERT_NE(c.error, nullptr) << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
    const unsigned char unknown[] = {7, 0, 0, 0, 0};
    EXPECT_FALSE(jetreader::readPageMap(unknown, sizeof unknown, 4096, 12, readMapFilePage).has_value());
}

} // namespace
