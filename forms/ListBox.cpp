/*
 * List box control over a ListView whose ListModel stores the lines, with each call passed
 * straight to that model. The constructor has the model watch both the view and its viewport, so
 * pending lines reach the view before input does.
 */
#include "forms/ListBox.h"

#include "forms/internal/ListModel.h"
#include "forms/internal/ListView.h"

namespace forms {

ListBox::ListBox(QWidget* parent, const QString& name, const TwipsRect& rect)
    : Control(new ListView(parent), name, rect), m_model(static_cast<ListView*>(widget())->lines()) {
    QListView* list = static_cast<QListView*>(widget());
    // Keys come to the view, clicks and the wheel to its viewport.
    m_model->watch(list);
    m_model->watch(list->viewport());
}

ListBox::~ListBox() = default;

void ListBox::AddItem(const QString& item) {
    m_model->append(item);
}

void ListBox::AddItem(std::initializer_list<LineField> fields) {
    m_model->append(fields);
}

int ListBox::ListCount() const {
    return m_model->size();
}

QString ListBox::List(int index) const {
    // Asking for index 5 of a three-line box throws "list box ... has no item 5 (it holds 3)".
    if (index < 0 || index >= m_model->size())
        throw FormError("list box " + Name().toStdString() + " has no item " + std::to_string(index) + " (it holds " +
                        std::to_string(m_model->size()) + ")");
    return m_model->line(index);
}

void ListBox::Clear() {
    m_model->clear();
}

} // namespace forms
