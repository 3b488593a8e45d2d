// The lines of a list box or drop-down list, kept compactly: UTF-8 text in
// blocks of 64 KiB and the start of each line in its block, about the length
// of the line and two bytes more in memory. The view is handed a line as text
// only when it paints, reads or searches it.
//
// Lines are appended in batches: AddItem only stores the line, and the view
// learns of all lines added since the last batch at once (flush), so a million
// AddItem calls do not mean a million view updates. The batch goes to the view
// once the running handler lets the event loop run, and at once whenever
// someone needs the view to hold every line: before a key, mouse or wheel input
// reaches a watched widget, and when the owning control asks (flush).
//
// What the view shows of a line (DisplayRole) is the line with every control
// character (line breaks, tabs, bidirectional controls) shown as the
// replacement character U+FFFD, one character for one, so that a line stays
// one line with its columns in place; line() gives the line as it was added.
//
// Internal to forms/.
#pragma once

#include "forms/TextFunctions.h"

#include <QAbstractListModel>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace forms {

class ListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent);
    ~ListModel() override;

    // Appends the line made of the fields in their order, each text copied
    // once, straight into the store. Inline: a list box takes a million lines
    // through here.
    void append(std::initializer_list<LineField> fields) {
        // Room for the longest the line can be: each text with its blanks (a field without width counted as if
        // it had one blank), and the bytes that writing blanks may overrun.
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
                const std::size_t size = field.text.size();
                const auto width = static_cast<std::size_t>(field.width);
                const std::size_t blanks = bits & AsciiHighBits ? fieldBlanksUtf8(field.text, field.width).size()
                                           : size < width       ? width - size
                                                                : 0;
                end = writeBlanks(end, blanks + 1);
            }
        }
        const auto bytes = static_cast<std::size_t>(end - line);
        m_starts.push_back(static_cast<std::uint16_t>(block.used));
        block.used += bytes;
        // Only a line longer in bytes than the widest is in characters can be wider.
        if (static_cast<qsizetype>(bytes) > m_widestCharacters)
            noteWidth(std::string_view(line, bytes));
        if (!m_flushPosted)
            postFlush();
    }
    void append(QStringView line);
    void clear();
    int size() const { return static_cast<int>(m_starts.size()); }
    // Line index as it was added (a text that held unpaired UTF-16 surrogates has U+FFFD in their place).
    QString line(int index) const;
    // Line index as the view shows it: control characters replaced by U+FFFD.
    QString shownLine(int index) const;
    // The line with the most characters (code points), the first of them; -1 for none.
    int widestLine() const { return m_widest; }
    // Tells the view of the lines appended since the last flush.
    void flush();
    // Input to widget (the view, or the drop-down list that owns it) comes after a flush.
    void watch(QWidget* widget);

    // Without the general checks of a list model: the view asks for every row's index as it lays them out.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        int firstLine = 0;
    };

    // A block with room for a line of that many bytes: the last one, or a new one when that is full.
    Block& blockWithRoom(std::size_t bytes) {
        if (!m_blocks.empty() && m_blocks.back().used < BlockBytes &&
            m_blocks.back().capacity - m_blocks.back().used >= bytes)
            return m_blocks.back();
        return newBlock(bytes);
    }
    Block& newBlock(std::size_t bytes);
    // Makes the last line, of those bytes, the widest when it has more characters.
    void noteWidth(std::string_view line);
    // Copies n bytes and returns the bits of the bytes copied ORed together. The pieces of a line are a few
    // bytes each: they are copied a word at a time, the last word overlapping the one before, without a call
    // per piece.
    static std::uint64_t copyPiece(char* to, const char* from, std::size_t n) {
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
    // Writes n blanks and returns their end. The blanks of a field, 20 or so, go in two 16-byte stores, so
    // up to BlankSpare bytes past the end may be written.
    static char* writeBlanks(char* to, std::size_t n) {
        static constexpr char blanks[BlankSpare + 1] = "                                ";
        for (std::size_t i = 0; i < n; i += BlankSpare)
            std::memcpy(to + i, blanks, BlankSpare);
        return to + n;
    }
    static constexpr std::size_t BlankSpare = 32;

    static constexpr std::uint64_t AsciiHighBits = 0x8080808080808080u;
    // A line starts within the first 64 KiB of its block, so that two bytes give its place.
    static constexpr std::size_t BlockBytes = std::size_t(1) << 16;
    std::string_view bytesOf(int index) const;
    void postFlush();

    std::vector<Block> m_blocks;
    std::vector<std::uint16_t> m_starts; // where each line begins in its block
    int m_widest = -1;
    qsizetype m_widestCharacters = -1;
    int m_shown = 0; // lines the view knows of
    bool m_flushPosted = false;
};

} // namespace forms
