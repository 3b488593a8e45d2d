/*
 * Gives tests the QListView and QComboBox behind the list controls, passing lines held in a
 * forms::ListModel on to the widget before it is handed out.
 */
#include "tests/support/ListWidgets.h"

#include "forms/ComboBox.h"
#include "forms/ListBox.h"
#include "forms/internal/ListModel.h"

#include <QComboBox>
#include <QListView>

namespace testsupport {
namespace {

void flushLines(QAbstractItemModel* model) {
    // Models of any other kind are left as they are.
    if (auto* lines = qobject_cast<forms::ListModel*>(model))
        lines->flush();
}

} // namespace

QListView* listView(const forms::ListBox& list) {
    // Relies on the ListBox's widget being a QListView.
    auto* view = static_cast<QListView*>(list.widget());
    flushLines(view->model());
    return view;
}

QComboBox* comboWidget(const forms::ComboBox& combo) {
    auto* box = static_cast<QComboBox*>(combo.widget());
    flushLines(box->model());
    return box;
}

} // namespace testsupport
