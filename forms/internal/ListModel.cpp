#include "forms/internal/ListModel.h"

#include "forms/TextFunctions.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace forms {
namespace {

// The visible sign of a character that would break a line, move its columns
// or reorder it (C0 and C1 controls, DEL, line and paragraph separators,
// bidirectional controls): the replacement character, which the fonts of
// every system have; any other character stands for itself.
char16_t visibleSign(char16_t c) {
    const bool breaks = c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
                        (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return breaks ? u'\uFFFD' : c;
}

} // namespace

ListModel::ListModel(QObject* parent) : QAbstractListModel(parent) {}

ListModel::~ListModel() = default;

void ListModel::postFlush() {
    m_flushPosted = true;
    // The view hears of the new lines once the running handler lets the event loop run.
    QMetaObject::invokeMethod(this, &ListModel::flush, Qt::QueuedConnection);
}

void ListModel::append(QStringView line) {
    const QByteArray utf8 = line.toUtf8();
    append({LineField{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))}});
}

ListModel::Block& ListModel::newBlock(std::size_t bytes) {
    Block block;
    block.capacity = std::max(BlockBytes, bytes);
    // Left uninitialised: the pages cost memory only once a line is written to them.
    block.bytes = std::make_unique_for_overwrite<char[]>(block.capacity);
    block.firstLine = size();
    m_blocks.push_back(std::move(block));
    return m_blocks.back();
}

void ListModel::noteWidth(std::string_view line) {
    const auto characters = static_cast<qsizetype>(characterCountUtf8(line));
    if (characters > m_widestCharacters) {
        m_widestCharacters = characters;
        m_widest = size() - 1;
    }
}

std::string_view ListModel::bytesOf(int index) const {
    // The block of the line: the last one that begins at or before it.
    const auto next = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                       [](int line, const Block& block) { return line < block.firstLine; });
    const Block& block = *(next - 1);
    const std::size_t start = m_starts[static_cast<std::size_t>(index)];
    const bool lastOfBlock = index + 1 == size() || (next != m_blocks.end() && index + 1 == next->firstLine);
    const std::size_t end = lastOfBlock ? block.used : m_starts[static_cast<std::size_t>(index) + 1];
    return std::string_view(block.bytes.get() + start, end - start);
}

QString ListModel::line(int index) const {
    const std::string_view bytes = bytesOf(index);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString ListModel::shownLine(int index) const {
    QString text = line(index);
    for (QChar& c : text)
        c = QChar(visibleSign(c.unicode()));
    return text;
}

void ListModel::clear() {
    beginResetModel();
    // The memory goes back at once: a list is cleared to be filled anew, often with fewer lines.
    std::vector<Block>().swap(m_blocks);
    std::vector<std::uint16_t>().swap(m_starts);
    m_widest = -1;
    m_widestCharacters = -1;
    m_shown = 0;
    endResetModel();
}

void ListModel::flush() {
    m_flushPosted = false;
    const int total = size();
    if (total <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, total - 1);
    m_shown = total;
    endInsertRows();
}

void ListModel::watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool ListModel::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // The user acts on what is listed: every line added so far (End goes to the last one).
        if (size() > m_shown)
            flush();
        break;
    default:
        break;
    }
    return false;
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    return row >= 0 && row < m_shown && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return shownLine(index.row());
    return {};
}

} // namespace forms
