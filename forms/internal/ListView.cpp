/*
 * The list box view: it builds its own ListModel and a LineDelegate over that same model, and
 * keeps every row in one fixed grid cell sized from the model's widest line. The cell is refitted
 * when rows are inserted, when the model resets and when the font changes, so laying out the rows
 * never measures them one by one. Ctrl+C, Ctrl+A and the unmodified Left and Right arrows are
 * handled here and everything else goes to QListView; the context menu offers Copy.
 */
#include "forms/internal/ListView.h"

#include "forms/internal/LineDelegate.h"
#include "forms/internal/ListModel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace forms {

ListView::ListView(QWidget* parent) : QListView(parent), m_model(new ListModel(this)) {
    // Every line has the height of the first: the view never measures a million lines.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines are painted whole by the delegate, never wrapped or elided; sideways scrolling goes by
    // pixels with a step of one character (setCharacterStep).
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new LineDelegate(this, m_model));
    setModel(m_model);
    setCharacterStep();
}

QString ListView::selectedText() const {
    QItemSelection selection = selectionModel()->selection();
    // Ranges are sorted by their top row so the copied text follows list order whatever order the
    // ranges were selected in.
    std::sort(selection.begin(), selection.end(),
              [](const QItemSelectionRange& a, const QItemSelectionRange& b) { return a.top() < b.top(); });
    QString text;
    for (const QItemSelectionRange& range : std::as_const(selection))
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!text.isEmpty())
                text += u'\n';
            // shownLine, not line: a line that holds a line break or tab still gives one text
            // line, with U+FFFD in its place.
            text += m_model->shownLine(row);
        }
    return text;
}

qreal ListView::columnLeft(int column) const {
    // An item's text stands inside the view's frame, behind the margin that the style gives item text.
    return viewport()->geometry().left() + LineDelegate::textMargin(style(), this) +
           QFontMetricsF(font()).horizontalAdvance(QString(column, u'0'));
}

void ListView::copySelection() {
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void ListView::selectEveryLine() {
    const int rows = model()->rowCount();
    if (rows == 0)
        return;
    // A list box lets the user pick one line; Ctrl+A marks them all for copying, as one range.
    selectionModel()->select(QItemSelection(model()->index(0, 0), model()->index(rows - 1, 0)),
                             QItemSelectionModel::ClearAndSelect);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectEveryLine();
    } else if (event->modifiers() == Qt::NoModifier &&
               (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // A list of one column has nothing to the left or right: the arrows show the rest of long lines.
        horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                                          : QAbstractSlider::SliderSingleStepAdd);
    } else {
        // Returns before accept so the base class decides what happens to the key.
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ListView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard && currentIndex().isValid())
        at = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"), this, &ListView::copySelection);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    menu.exec(at);
    event->accept();
}

void ListView::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setCharacterStep();
        fitGrid();
    }
}

void ListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    fitGrid();
    QListView::rowsInserted(parent, start, end);
}

void ListView::reset() {
    fitGrid();
    QListView::reset();
}

void ListView::fitGrid() {
    const int widest = m_model->widestLine();
    // The widest line may still be among lines appended but not yet flushed to the view; index()
    // gives no index past the shown rows, so the grid is dropped and the view measures as usual.
    if (widest < 0 || widest >= m_model->rowCount()) {
        setGridSize(QSize());
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QSize cell = itemDelegate()->sizeHint(option, m_model->index(widest));
    // Set only when it differs, since a new batch of rows often leaves the widest line as it was.
    if (cell != gridSize())
        setGridSize(cell);
}

void ListView::setCharacterStep() {
    // At least one pixel, even for a font whose '0' has no advance.
    horizontalScrollBar()->setSingleStep(std::max(1, fontMetrics().horizontalAdvance(u'0')));
}

} // namespace forms
