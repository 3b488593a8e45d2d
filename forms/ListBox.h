// An unsorted list box, backed by a compact store of its lines and a view with
// uniform item sizes so that it stays fast with a million lines. Its user can
// scroll long lines sideways, select every line and copy (forms/ListView.h).
#pragma once

#include "forms/Control.h"
#include "forms/TextFunctions.h"

#include <initializer_list>
#include <string_view>

class QListView;

namespace forms {

class ListModel;

class ListBox : public Control {
public:
    ListBox(QWidget* parent, const QString& name, const TwipsRect& rect);
    ~ListBox() override;

    // Appends the line. The view shows it once the running handler returns to the event loop, or at once
    // when the list is used (a key or click on it); a million calls cost no view update each.
    void AddItem(const QString& item);
    // The same for a line made of fields of UTF-8 text, as the catalogue
    // delivers its texts: they are written straight into the list's store,
    // with no text of their own in between.
    void AddItem(std::initializer_list<LineField> fields);
    int ListCount() const;
    // Item i, from 0; throws FormError when i is out of range.
    QString List(int index) const;
    void Clear();

private:
    ListModel* m_model; // owned by the view
};

} // namespace forms
