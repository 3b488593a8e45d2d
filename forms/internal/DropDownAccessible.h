// What a screen reader is told of a drop-down list: its name (the label's text the form gives it), the
// item it shows as its value, and its list of items as its child. Qt names a drop-down list by the item it
// shows on Linux, so a clerk would hear "TOYOTA" where the list is the maker list.
//
// Internal to forms/.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace forms {

class DropDownAccessible : public QAccessibleWidget {
public:
    explicit DropDownAccessible(QComboBox* box);

    // Makes every drop-down list of the program answer through this class; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox* box() const;
};

} // namespace forms
