#include "forms/internal/ListModel.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <optional>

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

int ListModel::widestLine() const {
    const std::optional<std::size_t> widest = m_lines.widestLine();
    return widest ? static_cast<int>(*widest) : -1;
}

QString ListModel::line(int index) const {
    const std::string_view bytes = m_lines.line(static_cast<std::size_t>(index));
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
    m_lines.clear();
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
