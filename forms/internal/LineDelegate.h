// Paints the lines of a list box: each run of text between blanks is isolated
// left to right, so that right-to-left text keeps to its own place and cannot
// reorder the columns of its line, nor the parts of a number ("90369-" before
// a Hebrew suffix stays first); and every line is as wide as the widest, so that the
// view's horizontal scroll bar reaches the end of the longest line.
// A line is painted as the style paints an item (its panel, the text at the
// style's text margin, the focus frame) but its text is drawn in one call,
// without the style's layout of every line for wrapping and eliding: list
// lines are one line of text that never wraps and is never cut.
//
// Internal to forms/.
#pragma once

#include <QStyle>
#include <QStyledItemDelegate>

namespace forms {

class ListModel;

class LineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The model is the one the view shows; it outlives the delegate's use.
    LineDelegate(QObject* parent, const ListModel* model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text with each run of characters other than blanks between a
    // left-to-right isolate (U+2066) and a pop directional isolate (U+2069); a
    // text of Latin-1 characters alone, which holds no right-to-left letter, as
    // it is.
    static QString isolatedRuns(const QString& text);

    // The margin the style puts before an item's text in widget, in pixels.
    static int textMargin(const QStyle* style, const QWidget* widget) {
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ListModel* m_model;
};

} // namespace forms
