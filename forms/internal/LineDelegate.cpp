#include "forms/internal/LineDelegate.h"

#include "forms/internal/ListModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// Latin-1 holds no right-to-left letter and nothing that shaping joins or reorders.
bool latin1Only(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

} // namespace

LineDelegate::LineDelegate(QObject* parent, const ListModel* model) : QStyledItemDelegate(parent), m_model(model) {}

QString LineDelegate::isolatedRuns(const QString& text) {
    if (latin1Only(text))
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

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    item.text = isolatedRuns(index.data(Qt::DisplayRole).toString());
    item.features |= QStyleOptionViewItem::HasDisplay;
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The panel shows the selection; the style may size it to the text, so it gets the text.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    QPalette::ColorGroup group = (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (!item.text.isEmpty()) {
        // Where the style puts a single line of item text: behind its text margin, centred in
        // whole pixels on the height of a laid-out line.
        const int margin = textMargin(style, widget);
        const QFontMetricsF metrics(item.font);
        const int lineHeight = static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
        const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
        const QSize textSize(item.direction == Qt::LeftToRight ? 0 : qRound(metrics.horizontalAdvance(item.text)),
                             lineHeight);
        const QRect at = QStyle::alignedRect(item.direction, item.displayAlignment, textSize, textRect);
        const QPalette::ColorRole role =
            (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        // A glyph from a fallback font (the placeholder of a control character) may stand taller than the line.
        painter->setClipRect(item.rect);
        painter->setPen(item.palette.color(group, role));
        painter->setFont(item.font);
        painter->drawText(QPointF(at.left(), at.top() + metrics.ascent()), item.text);
        painter->restore();
    }
    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(item);
        frame.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &item, widget);
        frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup frameGroup =
            (item.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        frame.backgroundColor = item.palette.color(
            frameGroup, (item.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, widget);
    }
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view asks one line for the size of all: it gets the size of the widest.
    const int widest = m_model->widestLine();
    if (widest < 0 || widest >= m_model->rowCount())
        return QStyledItemDelegate::sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(option, m_model->index(widest));
}

} // namespace forms
