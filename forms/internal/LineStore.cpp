#include "forms/internal/LineStore.h"

#include <algorithm>
#include <cstring>

namespace forms {
namespace {

// A line starts within the first 64 KiB of its block, so that two bytes give its place.
constexpr std::size_t BlockBytes = std::size_t(1) << 16;
// The bytes that writeBlanks may write past the blanks asked for.
constexpr std::size_t BlankSpare = 32;
constexpr std::uint64_t AsciiHighBits = 0x8080808080808080u;

// Copies n bytes and returns the bits of the bytes copied ORed together. The pieces of a line are a few bytes
// each: they are copied a word at a time, the last word overlapping the one before, without a call per piece.
std::uint64_t copyPiece(char* to, const char* from, std::size_t n) {
    std::uint64_t bits = 0;
    if (n >= 8) {
        std::uint64_t word;
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::memcpy(&word, from + i, 8);
            std::memcpy(to + i, &word, 8);
            bits |= word;
        }
        if (i < n) {
            std::memcpy(&word, from + n - 8, 8);
            std::memcpy(to + n - 8, &word, 8);
            bits |= word;
        }
    } else if (n >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, from, 4);
        std::memcpy(&last, from + n - 4, 4);
        std::memcpy(to, &first, 4);
        std::memcpy(to + n - 4, &last, 4);
        bits = first | last;
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
        bits = static_cast<unsigned char>(from[0] | from[n / 2] | from[n - 1]);
    }
    return bits;
}

// Writes n blanks and returns their end. The blanks of a field, 20 or so, go in two 16-byte stores, so up to
// BlankSpare bytes past the end may be written.
char* writeBlanks(char* to, std::size_t n) {
    static constexpr char blanks[BlankSpare + 1] = "                                ";
    for (std::size_t i = 0; i < n; i += BlankSpare)
        std::memcpy(to + i, blanks, BlankSpare);
    return to + n;
}

} // namespace

LineStore::Block& LineStore::blockWithRoom(std::size_t bytes) {
    if (!m_blocks.empty() && m_blocks.back().used < BlockBytes &&
        m_blocks.back().capacity - m_blocks.back().used >= bytes)
        return m_blocks.back();
    Block block;
    block.capacity = std::max(BlockBytes, bytes);
    // Left uninitialised: the pages cost memory only once a line is written to them.
    block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
    block.firstLine = size();
    m_blocks.push_back(std::move(block));
    return m_blocks.back();
}

void LineStore::append(std::initializer_list<LineField> fields) {
    // Room for the longest the line can be: each text with its blanks (a field without width counted as if it
    // had one blank), and the bytes that writing blanks may overrun.
    std::size_t room = BlankSpare;
    for (const LineField& field : fields)
        room += field.text.size() + static_cast<std::size_t>(std::max(field.width, 0)) + 1;
    Block& block = blockWithRoom(room);
    char* const line = block.bytes.get() + block.used;
    char* end = line;
    for (const LineField& field : fields) {
        const std::uint64_t bits = copyPiece(end, field.text.data(), field.text.size());
        end += field.text.size();
        if (field.width > 0) {
            // A text without the high bit in any byte is ASCII, a character a byte: its characters need no count.
            const auto width = static_cast<std::size_t>(field.width);
            const std::size_t size = field.text.size();
            const std::size_t blanks = bits & AsciiHighBits ? fieldBlankCountUtf8(field.text, field.width)
                                       : size < width       ? width - size
                                                            : 0;
            end = writeBlanks(end, blanks + 1);
        }
    }
    const auto bytes = static_cast<std::size_t>(end - line);
    m_starts.push_back(static_cast<std::uint16_t>(block.used));
    block.used += bytes;
    // Only a line longer in bytes than the widest is in characters can be wider.
    if (!m_widest || bytes > m_widestCharacters)
        noteWidth(std::string_view(line, bytes));
}

void LineStore::append(std::string_view utf8) {
    append({LineField{utf8}});
}

void LineStore::noteWidth(std::string_view line) {
    const std::size_t characters = characterCountUtf8(line);
    if (!m_widest || characters > m_widestCharacters) {
        m_widestCharacters = characters;
        m_widest = size() - 1;
    }
}

std::string_view LineStore::line(std::size_t index) const {
    // The block of the line: the last one that begins at or before it.
    const auto next = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                       [](std::size_t line, const Block& block) { return line < block.firstLine; });
    const Block& block = *(next - 1);
    const std::size_t start = m_starts[index];
    const bool lastOfBlock = index + 1 == size() || (next != m_blocks.end() && index + 1 == next->firstLine);
    const std::size_t end = lastOfBlock ? block.used : m_starts[index + 1];
    return std::string_view(block.bytes.get() + start, end - start);
}

void LineStore::clear() {
    // The memory goes back at once: a list is cleared to be filled anew, often with fewer lines.
    std::vector<Block>().swap(m_blocks);
    std::vector<std::uint16_t>().swap(m_starts);
    m_widest.reset();
    m_widestCharacters = 0;
}

} // namespace forms
