// The lines of a list, kept compactly: UTF-8 text in blocks of 64 KiB and the
// start of each line in its block, about the length of the line and two bytes
// more in memory. A line longer than a block has a block of its own.
//
// A line is appended from its fields, each text copied once straight into the
// store, with the blanks that fill a field to its width (LineField); or as one
// text. The store knows its widest line, the one with the most characters.
//
// Internal to forms/. Nothing here throws but std::bad_alloc.
#pragma once

#include "forms/TextFunctions.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace forms {

class LineStore {
public:
    // Appends the line made of the fields in their order.
    void append(std::initializer_list<LineField> fields);
    // Appends the UTF-8 text as one line.
    void append(std::string_view utf8);
    // Forgets every line and gives the memory back.
    void clear();

    std::size_t size() const { return m_starts.size(); }
    // The bytes of line index (below size()), valid until the next clear.
    std::string_view line(std::size_t index) const;
    // The line with the most characters (code points), the first of them; none while the store is empty.
    std::optional<std::size_t> widestLine() const { return m_widest; }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t firstLine = 0;
    };

    // A block with room for a line of that many bytes: the last one, or a new one when that is full.
    Block& blockWithRoom(std::size_t bytes);
    // Makes the last line, of those bytes, the widest when it has more characters.
    void noteWidth(std::string_view line);

    std::vector<Block> m_blocks;
    std::vector<std::uint16_t> m_starts; // where each line begins in its block
    std::optional<std::size_t> m_widest;
    std::size_t m_widestCharacters = 0;
};

} // namespace forms
