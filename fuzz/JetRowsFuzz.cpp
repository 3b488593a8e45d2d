// Fuzz target of the Jet row walker and the page map: the input is a whole
// Jet file (the corpus holds small built ones; the shared test files are
// added where they are). Every table that owns a data page of it is walked
// with field layouts of the kinds a catalogue has, and each value is decoded
// as the reader helper decodes it; the bytes after the file's header are read
// as a page map. Damage must end in the error, never in a crash, a hang or a
// sanitizer report.
#include "catalog/jetreader/JetPageMap.h"
#include "catalog/jetreader/JetRowWalker.h"
#include "catalog/jetreader/JetText.h"
#include "catalog/jetwire/LittleEndian.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using jetreader::JetRowWalker;

// Texts only (as PartsMaster); numbers, a text and a memo; a fixed field that reaches the end of a page.
const std::vector<std::vector<JetRowWalker::Column>> Layouts = {
    {{"PartsNo", 0, false, 0, 0, 0}, {"BearingNo", 1, false, 0, 1, 0}, {"OtherMk", 2, false, 0, 2, 0}},
    {{"Id", 0, true, 0, 0, 4},
     {"Price", 1, true, 4, 0, 8},
     {"Name", 2, false, 0, 0, 0},
     {"Notes", 3, false, 0, 1, 0},
     {"Flag", 4, true, 12, 0, 1}},
    {{"Wide", 7, true, 4000, 0, 200}, {"Tail", 9, false, 0, 3, 0}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 0x20)
        return 0;
    const bool jet4 = data[0x14] != 0;
    const size_t pageSize = jet4 ? 4096 : 2048;
    const size_t pageCount = size / pageSize;
    const auto reader = [&](std::uint32_t page, unsigned char* into) {
        if (page >= pageCount)
            return false;
        std::memcpy(into, data + page * pageSize, pageSize);
        return true;
    };
    std::vector<std::uint32_t> pages;
    std::set<std::uint32_t> tables;
    for (std::uint32_t page = 1; page < pageCount; ++page) {
        pages.push_back(page);
        const std::uint8_t* p = data + page * pageSize;
        if (p[0] == 0x01 && tables.size() < 4)
            tables.insert(jetreader::le32(p + 4));
    }
    try {
        jetreader::readPageMap(data + 0x20, std::min<size_t>(size - 0x20, 256), pageSize,
                               static_cast<std::uint32_t>(pageCount), reader);
    } catch (const std::runtime_error&) {
        // A page past the end, or a map page that is none: damage, said so.
    }
    static const jetreader::JetText jet3Text(false, 1252);
    static const jetreader::JetText jet4Text(true, 0);
    const jetreader::JetText& text = jet4 ? jet4Text : jet3Text;
    for (const std::uint32_t table : tables)
        for (const auto& layout : Layouts) {
            JetRowWalker walker(jet4, reader, table, layout);
            try {
                walker.walk(pages, [&](const std::vector<JetRowWalker::Field>& fields) {
                    for (size_t i = 0; i < fields.size(); ++i) {
                        const JetRowWalker::Field& field = fields[i];
                        if (field.null || layout[i].fixed)
                            continue;
                        text.decode(field.data, field.size);
                        try {
                            walker.longValue(field, layout[i].name);
                        } catch (const std::runtime_error&) {
                            // Most texts are no long values: the walker says so.
                        }
                    }
                });
            } catch (const std::runtime_error&) {
                // Damage, reported as such.
            }
        }
    return 0;
}
