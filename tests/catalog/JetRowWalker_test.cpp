// The row walker on small Jet 3 and Jet 4 tables built here page by page:
// stored order with moved rows, deleted rows, rows older than a field, and
// damage (pointer loops, offsets outside the page, a row reached twice)
// reported, never read.
#include "catalog/jetreader/JetRowWalker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using jetreader::JetRowWalker;

// Every data page built here names this table at byte 4. A page naming another table is passed
// over.
const std::uint32_t TablePage = 2;
// Both flags are ORed into a slot's offset word; the offset itself is kept in the lower bits.
const std::uint16_t Deleted = 0x8000;
const std::uint16_t Pointer = 0x4000;

// A table of two fields: Id, a fixed 4-byte number, and Name, a variable text.
std::vector<JetRowWalker::Column> columns() {
    // Id is a fixed four-byte column and Name a variable-length one, in that order. The walk
    // lambda reads fields[0] and fields[1] by that order.
    return {{"Id", 0, true, 0, 0, 4}, {"Name", 1, false, 0, 0, 0}};
}

// Appends the low byte first (little-endian): 0x0102 becomes 02 01.
void put16(std::vector<unsigned char>& bytes, unsigned value) {
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

// A row as a Jet writer lays it out; withName false writes it as before Name was added.
std::vector<unsigned char> row(bool jet4, std::uint32_t id, const std::string& name, bool withName = true) {
    // Layout: the field count (2 bytes in Jet 4, 1 in Jet 3), the Id in four little-endian bytes,
    // the Name bytes, their offsets and count, then the null mask. In Jet 3, id 2 with "bb" gives
    // count 2, four Id bytes, "bb" at 5 to 7, then 7 5 1 and 0x03: 11 bytes.
    std::vector<unsigned char> bytes;
    const unsigned fields = withName ? 2 : 1;
    if (jet4)
        put16(bytes, fields);
    else
        bytes.push_back(static_cast<unsigned char>(fields));
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(id >> (8 * i)));
    if (withName) {
        const unsigned start = static_cast<unsigned>(bytes.size());
        bytes.insert(bytes.end(), name.begin(), name.end());
        const unsigned end = static_cast<unsigned>(bytes.size());
        // Offsets of the variable fields, the last first, then their count.
        if (jet4) {
            put16(bytes, end);
            put16(bytes, start);
            put16(bytes, 1);
        } else {
            bytes.push_back(static_cast<unsigned char>(end));
            bytes.push_back(static_cast<unsigned char>(start));
            bytes.push_back(1);
        }
    } else if (jet4) {
        // A row written before Name existed has no variable fields, so only a zero count is
        // stored.
        put16(bytes, 0);
    } else {
        bytes.push_back(0);
    }
    // Bit 0 stands for Id and bit 1 for Name, so a one-field row sets only bit 0.
    bytes.push_back(withName ? 0x03 : 0x01); // null mask: every stored field set
    return bytes;
}

// The pointer that stands in a moved row's place.
std::vector<unsigned char> pointer(unsigned slot, std::uint32_t page) {
    // The slot byte is followed by the page number in three little-endian bytes: pointer(0, 4) is
    // 00 04 00 00.
    return {static_cast<unsigned char>(slot), static_cast<unsigned char>(page & 0xFF),
            static_cast<unsigned char>((page >> 8) & 0xFF), static_cast<unsigned char>(page >> 16)};
}

struct SlotSpec {
    std::vector<unsigned char> data;
    std::uint16_t flags = 0;
};

// Builds a data page. It has type 0x01 at byte 0, the owner at byte 4, the slot count at byte 12
// (Jet 4) or 8 (Jet 3) and the slot offsets right after. Slot data is packed down from the page's
// end, so slot 0 lies highest: an 11-byte Jet 3 row in slot 0 starts at 2037.
std::vector<unsigned char> dataPage(bool jet4, const std::vector<SlotSpec>& slots) {
    const size_t size = jet4 ? 4096 : 2048;
    std::vector<unsigned char> page(size, 0);
    page[0] = 0x01;
    page[4] = TablePage;
    const size_t countAt = jet4 ? 12 : 8;
    page[countAt] = static_cast<unsigned char>(slots.size());
    size_t end = size;
    for (size_t i = 0; i < slots.size(); ++i) {
        const size_t start = end - slots[i].data.size();
        std::copy(slots[i].data.begin(), slots[i].data.end(), page.begin() + static_cast<long>(start));
        // The Deleted and Pointer flags share the word with the offset. Page sizes of 2048 and
        // 4096 keep offsets below 0x4000, so the flag bits stay clear.
        const unsigned offset = static_cast<unsigned>(start) | slots[i].flags;
        page[countAt + 2 + 2 * i] = static_cast<unsigned char>(offset & 0xFF);
        page[countAt + 3 + 2 * i] = static_cast<unsigned char>(offset >> 8);
        end = start;
    }
    return page;
}

// The rows as "id:name" ("id:-" for a Null name), or the error's text.
std::string walk(bool jet4, const std::map<std::uint32_t, std::vector<SlotSpec>>& pages) {
    // The map's order is ascending by page number, so pages are walked in that order.
    std::map<std::uint32_t, std::vector<unsigned char>> file;
    std::vector<std::uint32_t> order;
    for (const auto& [number, slots] : pages) {
        file[number] = dataPage(jet4, slots);
        order.push_back(number);
    }
    // Pages not in the map read as failed, which the damage cases rely on for page 9.
    JetRowWalker walker(
        jet4,
        [&file](std::uint32_t page, unsigned char* into) {
            const auto found = file.find(page);
            if (found == file.end())
                return false;
            std::copy(found->second.begin(), found->second.end(), into);
            return true;
        },
        TablePage, columns());
    std::string out;
    try {
        walker.walk(order, [&out](const std::vector<JetRowWalker::Field>& fields) {
            std::uint32_t id = 0;
            // Rebuilds the four little-endian Id bytes, highest byte first into the shift.
            for (int i = 3; i >= 0; --i)
                id = (id << 8) | fields[0].data[i];
            out += std::to_string(id) + ":" +
                   (fields[1].null ? "-" : std::string(reinterpret_cast<const char*>(fields[1].data), fields[1].size)) +
                   " ";
        });
    } catch (const std::runtime_error& error) {
        // Rows read before the damage stay in front of the error, so an expected text can hold
        // rows and then the error.
        out += std::string("error: ") + error.what();
    }
    return out;
}

struct Case {
    const char* name;
    std::map<std::uint32_t, std::vector<SlotSpec>> (*pages)(bool jet4);
    // Only the start of the output is compared, so text the walker adds after the expected part
    // does not matter.
    const char* expected; // the walk's output begins so
};

const Case Cases[] = {
    {"plain rows in slot order",
     [](bool j) {
         // Two rows on one page, read in slot order.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{row(j, 1, "a")}, {row(j, 2, "bb")}}}};
     },
     "1:a 2:bb "},
    {"a deleted row is skipped",
     [](bool j) {
         return std::map<std::uint32_t, std::vector<SlotSpec>>{
             {3, {{row(j, 1, "a")}, {row(j, 2, "x"), Deleted}, {row(j, 3, "c")}}}};
     },
     "1:a 3:c "},
    {"a moved row comes at its place, its data not again",
     [](bool j) {
         // Slot 1 of page 3 points to slot 0 of page 4. That data is marked Deleted, so it is read
         // once, at the pointer's place, and not again when page 4 is walked.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{
             {3, {{row(j, 1, "a")}, {pointer(0, 4), Pointer}, {row(j, 3, "c")}}},
             {4, {{row(j, 2, "moved"), Deleted}, {row(j, 4, "d")}}}};
     },
     "1:a 2:moved 3:c 4:d "},
    {"a pointer to a pointer is followed",
     [](bool j) {
         // Page 3 leads to page 4, whose slot in turn points to slot 1 of page 5. The moved row
         // comes first, then page 5's own live row 9.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{pointer(0, 4), Pointer}}},
                                                               {4, {{pointer(1, 5), Pointer | Deleted}}},
                                                               {5, {{row(j, 9, "x")}, {row(j, 1, "far"), Deleted}}}};
     },
     "1:far 9:x "},
    {"deleted wins over pointer",
     [](bool j) {
         // The first slot carries both flags, so it is skipped and its pointer is not followed.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{
             {3, {{pointer(0, 4), Pointer | Deleted}, {row(j, 2, "b")}}}, {4, {{row(j, 1, "gone"), Deleted}}}};
     },
     "2:b "},
    {"a row older than a field reads it as Null",
     [](bool j) {
         // The first row is written without Name, so Name reads as Null, shown as "-".
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{row(j, 1, "", false)}, {row(j, 2, "b")}}}};
     },
     "1:- 2:b "},
    {"pointers in a loop are damage",
     [](bool j) {
         (void)j;
         // Slot 0 of page 4 points to itself, so following the pointer never reaches data.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{pointer(0, 4), Pointer}}},
                                                               {4, {{pointer(0, 4), Pointer}}}};
     },
     "error: row 1 is damaged: the pointers to its moved data go round in a loop"},
    {"a pointer to a page of another kind is damage",
     [](bool j) {
         (void)j;
         // Page 9 is not in the file, so the pointer's target cannot be read as a data page.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{pointer(0, 9), Pointer}}}};
     },
     "error: row 1 is damaged: its moved data is said to lie on page 9"},
    {"a second pointer to a moved row is damage",
     [](bool j) {
         // Both slots point to the same data. The first pointer reads it; the second is damage.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{
             {3, {{pointer(0, 4), Pointer}, {pointer(0, 4), Pointer}}}, {4, {{row(j, 1, "once"), Deleted}}}};
     },
     "1:once error: row 2 is damaged: its moved data, row 0 of page 4, is already another row's"},
    {"a pointer to a missing row is damage",
     [](bool j) {
         // Page 4 has a single slot, so slot 5 does not exist.
         return std::map<std::uint32_t, std::vector<SlotSpec>>{{3, {{pointer(5, 4), Pointer}}},
                                                               {4, {{row(j, 1, "a")}}}};
     },
     "error: row 1 is damaged: its moved data is said to be row 5 of page 4"},
};

TEST(JetRowWalker, RowsComeInStoredOrderInBothFormats) {
    // Every case runs in both formats, since row, dataPage and pointer lay the bytes out for the
    // format given.
    for (const bool jet4 : {false, true})
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(c.name) + (jet4 ? " (Jet 4)" : " (Jet 3)"));
            const std::string got = walk(jet4, c.pages(jet4));
            EXPECT_EQ(got.substr(0, std::string(c.expected).size()), c.expected) << got;
        }
}

TEST(JetRowWalker, OffsetsOutsideThePageAreDamage) {
    for (const bool jet4 : {false, true}) {
        SCOPED_TRACE(jet4 ? "Jet 4" : "Jet 3");
        auto page = dataPage(jet4, {{row(jet4, 1, "a")}});
        // The first slot offset lies at byte 14 (Jet 4) or 10 (Jet 3). 0x0001 points into the
        // header, and the other value lies past the page's end: 8176 > 4096, 4080 > 2048.
        const size_t first = jet4 ? 14 : 10;
        const std::uint32_t badOffsets[] = {0x0001, jet4 ? 0x1FF0u : 0x0FF0u};
        for (const std::uint32_t bad : badOffsets) {
            page[first] = static_cast<unsigned char>(bad & 0xFF);
            page[first + 1] = static_cast<unsigned char>(bad >> 8);
            JetRowWalker walker(
                jet4,
                [&page](std::uint32_t, unsigned char* into) {
                    std::copy(page.begin(), page.end(), into);
                    return true;
                },
                TablePage, columns());
            EXPECT_THROW(walker.walk({3}, [](const auto&) {}), std::runtime_error) << bad;
        }
    }
}

TEST(JetRowWalker, PagesOfOtherTablesArePassedOverAndNamed) {
    for (const bool jet4 : {false, true}) {
        SCOPED_TRACE(jet4 ? "Jet 4" : "Jet 3");
        std::map<std::uint32_t, std::vector<unsigned char>> file{{3, dataPage(jet4, {{row(jet4, 1, "a")}})},
                                                                 {5, dataPage(jet4, {{row(jet4, 2, "b")}})}};
        // Page 5 now names another table. Its row must be skipped and the page reported, not read.
        file[5][4] = TablePage + 1;
        JetRowWalker walker(
            jet4,
            [&file](std::uint32_t page, unsigned char* into) {
                std::copy(file.at(page).begin(), file.at(page).end(), into);
                return true;
            },
            TablePage, columns());
        // Only page 3's row is counted, and page 5 is the one page passed over.
        EXPECT_EQ(walker.walk({3, 5}, [](const auto&) {}), 1u);
        EXPECT_EQ(walker.passedOver(), std::vector<std::uint32_t>{5});
    }
}

// A long value stored in the row of another page: its header, then where it lies.
std::vector<unsigned char> longValueField(std::uint32_t length, std::uint32_t page, unsigned slot) {
    std::vector<unsigned char> field;
    // Three little-endian words: the length ORed with 0x40000000, then the page shifted left 8
    // with the slot below, then zero. For (4, 7, 0) this gives 0x40000004, 0x00000700 and 0.
    for (const std::uint32_t word : {length | 0x40000000u, (page << 8) | slot, 0u})
        for (int i = 0; i < 4; ++i)
            field.push_back(static_cast<unsigned char>(word >> (8 * i)));
    return field;
}

TEST(JetRowWalker, APartOfALongValueBelongsToOneValue) {
    const std::vector<unsigned char> part = {'m', 'e', 'm', 'o'};
    std::vector<unsigned char> page = dataPage(true, {{part}});
    // The reader returns the same page for any number asked, so page 7 slot 0 holds "memo".
    JetRowWalker walker(
        true,
        [&page](std::uint32_t, unsigned char* into) {
            std::copy(page.begin(), page.end(), into);
            return true;
        },
        TablePage, columns());
    const std::vector<unsigned char> field = longValueField(4, 7, 0);
    const JetRowWalker::Field value{field.data(), field.size(), false};
    EXPECT_EQ(walker.longValue(value, "Notes"), "memo");
    try {
        // The walker remembers which parts it has handed out, so a second value claiming the same
        // part throws.
        walker.longValue(value, "Notes");
        ADD_FAILURE() << "a part read for a second value";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "a value of field Notes is damaged: its part, row 0 of page 7, is already part of "
                                   "a value");
    }
}

} // namespace
