// The lines of a list box or drop-down list, kept compactly: UTF-8 text in
// blocks of 64 KiB and the start of each line in its block, about the length
// of the line and two bytes more in memory. The view is handed a line as text only when
// it paints, reads or searches it.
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
        store(pieces);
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

    void store(std::initializer_list<std::string_view> pieces);
    // A block with room for bytes more, made when the last one is full.
    Block& blockWithRoom(std::size_t bytes);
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
