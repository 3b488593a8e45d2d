// What a clerk sees of a form beyond its controls' values: the titles of a column heading over their columns,
// and the focus drawn on the control that has it.
#pragma once

#include "forms/Form.h"

#include <QString>

#include <vector>

class QWidget;

namespace testsupport {

// Appends a ruler line to the list (an "X" at each of columns, counted from 0), draws the form's window and
// expects the heading label's titles, told apart by the widest gaps in its ink, one for each column, each starting
// within one character cell of its column's "X", the last ending inside the label. Leaves the ruler in the list.
void expectTitlesOverColumns(forms::Form& form, const QString& headingName, const QString& listName,
                             const std::vector<int>& columns);

// Whether widget has the focus and draws it as focused: its style state marks a focus that the keyboard
// moved, as the styles require before they draw a focus frame.
bool focusShown(const QWidget* widget);

} // namespace testsupport
