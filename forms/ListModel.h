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

#include <QAbstractListModel>
#include <QString>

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

    // Appends the line made of the UTF-8 pieces in their order, each copied
    // once, straight into the store. Inline: a list box takes a million lines
    // through here.
    void append(std::initializer_list<std::string_view> pieces) {
        std::size_t bytes = 0;
        for (const std::string_view piece : pieces)
            bytes += piece.size();
        Block& block = blockWithRoom(bytes);
        char* const line = block.bytes.get() + block.used;
        char* end = line;
        for (const std::string_view piece : pieces)
            end = copyPiece(end, piece.data(), piece.size());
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
    // Copies n bytes and returns the end of the copy. The pieces of a line are a few bytes each: they are
    // copied a word at a time, the last word overlapping the one before, without a call per piece.
    static char* copyPiece(char* to, const char* from, std::size_t n) {
        if (n >= 8) {
            std::size_t i = 0;
            for (; i + 8 <= n; i += 8)
                std::memcpy(to + i, from + i, 8);
            if (i < n)
                std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
        return to + n;
    }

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
