/*
 * Gives Qt's accessibility its own interface for QComboBox objects. install() registers the
 * factory, and the factory answers only for the class name QComboBox. The interface reports the
 * current text as the value and the popup list view as its single child, and both of its actions
 * open the popup.
 */
#include "forms/internal/DropDownAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace forms {
namespace {

QAccessibleInterface* dropDownFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new DropDownAccessible(box);
    return nullptr;
}

} // namespace

DropDownAccessible::DropDownAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

void DropDownAccessible::install() {
    // A function-local static runs its initializer once, so repeated calls register the factory
    // only once.
    static const bool installed = (QAccessible::installFactory(dropDownFactory), true);
    Q_UNUSED(installed);
}

QString DropDownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return box()->currentText();
    return QAccessibleWidget::text(t);
}

int DropDownAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* DropDownAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
}

// Pairs with child(): the popup view is child 0, and anything else, null included, is -1.
int DropDownAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child->object() == box()->view() ? 0 : -1;
}

QStringList DropDownAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

void DropDownAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction())
        box()->showPopup();
}

QComboBox* DropDownAccessible::box() const {
    return static_cast<QComboBox*>(widget());
}

} // namespace forms
