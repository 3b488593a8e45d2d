// The widget of a Label. As a column heading over a list box it draws each title of its caption (a run of
// text between two or more blanks) over the character column of the list's lines that the title names, as
// measured in the fonts in use at each paint; the caption itself, which screen readers read, stays as set.
//
// Internal to forms/.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace forms {

class ListView;

class LabelWidget : public QLabel {
    Q_OBJECT
public:
    explicit LabelWidget(QWidget* parent);

    // Places the titles over the columns of list's lines, while list lives (a plain label after); columns count
    // from 0, one for each title of the caption, in the caption's order.
    void setColumnsOf(ListView* list, std::vector<int> columns);
    // The titles of the caption, in order.
    QStringList titles() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placement {
        QFont font;
        std::vector<qreal> lefts; // in contents coordinates
    };
    // Where the titles go, in the label's font or, when they do not fit there, in the largest smaller size
    // that fits; empty lefts when the caption's titles do not match the columns.
    Placement placeTitles(const QStringList& titles) const;

    QPointer<ListView> m_list;
    std::vector<int> m_columns;
};

} // namespace forms
