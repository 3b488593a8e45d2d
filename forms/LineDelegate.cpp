/*
 * Delegate for a list view that wraps each blank-separated run of a line in left-to-right isolate
 * marks, and gives every row the size of the model's widest line. initStyleOption rewrites the
 * text that the base class took from the model.
 */
#include "forms/LineDelegate.h"

#include "forms/ListModel.h"

#include <algorithm>

namespace forms {

LineDelegate::LineDelegate(QObject* parent, const ListModel* model) : QStyledItemDelegate(parent), m_model(model) {}

// Text made only of Latin-1 characters comes back unchanged. Otherwise "ab cd" becomes U+2066 ab
// U+2069, blank, U+2066 cd U+2069.
QString LineDelegate::isolatedRuns(const QString& text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; }))
        return text;
    QString isolated;
    isolated.reserve(text.size() + 16);
    bool inRun = false;
    for (const QChar c : text) {
        const bool blank = c == u' ';
        if (!blank && !inRun)
            isolated += u'\u2066';
        else if (blank && inRun)
            isolated += u'\u2069';
        inRun = !blank;
        isolated += c;
    }
    if (inRun)
        isolated += u'\u2069';
    return isolated;
}

void LineDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = isolatedRuns(option->text);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view asks one line for the size of all: it gets the size of the widest.
    const int widest = m_model->widestLine();
    // With no widest line (-1), or one at or beyond rowCount, the row's own size is used.
    if (widest < 0 || widest >= m_model->rowCount())
        return QStyledItemDelegate::sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(option, m_model->index(widest));
}

} // namespace forms
