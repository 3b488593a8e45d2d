// The Qt widgets behind the list controls, for tests and benchmarks that look
// inside them. Each holds every line added so far: the lines a handler has
// just added are passed on to the widget first.
#pragma once

class QComboBox;
class QListView;

namespace forms {
class ComboBox;
class ListBox;
} // namespace forms

namespace testsupport {

QListView* listView(const forms::ListBox& list);
QComboBox* comboWidget(const forms::ComboBox& combo);

} // namespace testsupport
