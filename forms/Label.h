// A label: a caption, left- or right-aligned, optionally sizing itself to its text.
#pragma once

#include "forms/Control.h"

#include <vector>

class QLabel;

namespace forms {

class ListBox;

class Label : public Control {
public:
    Label(QWidget* parent, const QString& name, const TwipsRect& rect);
    ~Label() override;

    // The caption exactly as set ("&&" stays as set; shown as one "&").
    QString Caption() const;
    void setCaption(const QString& caption);
    void setRightAligned(bool on);
    // AutoSize: the width follows the caption.
    void setAutoSize(bool on);
    // A column heading over list: each title of the caption (a run of text between two or more blanks) is
    // drawn over the character column of the list's lines that columns gives for it (from 0, in the caption's
    // order), whatever the fonts and scale; the caption stays as set. The list belongs to the same form; screen
    // readers describe it by the titles.
    void setColumnsOf(const ListBox& list, std::vector<int> columns);

private:
    QLabel* label() const;
    // AutoSize: the width of the caption's one line in the label's font.
    void fitWidth();
    QString m_caption;
    bool m_autoSize = false;
};

} // namespace forms
