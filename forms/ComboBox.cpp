#include "forms/ComboBox.h"

#include "forms/internal/Dispatcher.h"
#include "forms/internal/DropDownAccessible.h"
#include "forms/internal/ListModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>

namespace forms {
namespace {

// The opened list of a drop-down list with nothing chosen: Qt makes its first
// item current, unseen, as the list takes the focus, so the first Down went to
// the second item. That Down highlights the first item instead.
class FirstDownFilter : public QObject {
public:
    explicit FirstDownFilter(QComboBox* box) : QObject(box), m_box(box) { box->view()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down ||
            static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier)
            return QObject::eventFilter(watched, event);
        QAbstractItemView* view = m_box->view();
        if (watched != view || m_box->currentIndex() >= 0 || view->selectionModel()->hasSelection() ||
            m_box->count() == 0)
            return QObject::eventFilter(watched, event);
        view->setCurrentIndex(m_box->model()->index(0, m_box->modelColumn(), m_box->rootModelIndex()));
        return true;
    }

private:
    QComboBox* m_box;
};

} // namespace

ComboBox::ComboBox(QWidget* parent, const QString& name, const TwipsRect& rect)
    : Control(new QComboBox(parent), name, rect), m_model(nullptr) {
    DropDownAccessible::install();
    QComboBox* list = box();
    list->setEditable(false);
    list->setFocusPolicy(Qt::StrongFocus);
    m_model = new ListModel(list);
    // The model Qt makes for a drop-down list goes: it holds an item object per entry.
    list->setModel(m_model);
    m_model->watch(list);
    // Every entry has the height of the first: opening a list of a thousand models measures one.
    if (auto* entries = qobject_cast<QListView*>(list->view()))
        entries->setUniformItemSizes(true);
    // QComboBox selects the first entry of a list that was empty; a drop-down list starts with nothing selected.
    QObject::connect(m_model, &QAbstractItemModel::rowsInserted, list, [list](const QModelIndex&, int first, int last) {
        if (first == 0 && last + 1 == list->count())
            list->setCurrentIndex(-1);
    });
    new FirstDownFilter(list);
    // activated comes for every choice of the user: a pick from the list, arrow keys, the wheel.
    QObject::connect(list, &QComboBox::activated, list, [this](int) { runClick(); });
}

ComboBox::~ComboBox() = default;

void ComboBox::AddItem(const QString& item) {
    m_model->append(item);
}

void ComboBox::Clear() {
    m_model->clear();
}

int ComboBox::ListCount() const {
    return m_model->size();
}

QString ComboBox::List(int index) const {
    if (index < 0 || index >= m_model->size())
        throw FormError("drop-down list " + Name().toStdString() + " has no item " + std::to_string(index));
    return m_model->line(index);
}

int ComboBox::ListIndex() const {
    return box()->currentIndex();
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= m_model->size())
        throw FormError("drop-down list " + Name().toStdString() + " has no item " + std::to_string(index));
    m_model->flush();
    box()->setCurrentIndex(index);
    runClick();
}

QString ComboBox::Text() const {
    const int index = box()->currentIndex();
    return index < 0 ? QString() : m_model->line(index);
}

QComboBox* ComboBox::box() const {
    return static_cast<QComboBox*>(widget());
}

void ComboBox::runClick() {
    if (!onClick)
        return;
    const std::function<void()> handler = onClick;
    Dispatcher::runFor(widget(), handler);
}

} // namespace forms
