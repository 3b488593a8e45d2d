// The view of a list box: a Qt list view that also scrolls sideways with the
// arrow keys, selects every line with Ctrl+A and copies the selected lines
// with Ctrl+C or its context menu's "Copy".
//
// Internal to forms/.
#pragma once

#include <QListView>

namespace forms {

class ListModel;

class ListView : public QListView {
    Q_OBJECT
public:
    // A view of lines of its own (lines()), every line as high as the first and as wide as the widest.
    explicit ListView(QWidget* parent);

    ListModel* lines() const { return m_model; }

    // The selected lines as the list shows them, in list order, one text line each; empty for none.
    QString selectedText() const;
    // Where character column `column` (from 0) of a line starts, in pixels of this view, with the lines
    // scrolled to their start.
    qreal columnLeft(int column) const;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void reset() override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts the selected lines on the clipboard; leaves it alone when no line is selected.
    void copySelection();
    void selectEveryLine();
    // One step of the horizontal scroll bar is one character of the list's font.
    void setCharacterStep();
    // Every line takes a cell as high as a line and as wide as the widest, so that laying out a million
    // lines measures none of them.
    void fitGrid();

    ListModel* m_model;
};

} // namespace forms
