#include "forms/TextBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <limits>
#include <memory>

namespace forms {
namespace {

// The line edit of a text box. Text pasted into it (the paste keys, the context
// menu's Paste, the middle button's selection) comes without the line breaks and
// blanks at its ends that a copied spreadsheet cell or e-mail line brings; the
// box would show them as nothing, yet search with them. Typed text stays as typed.
class PastingLineEdit : public QLineEdit {
public:
    explicit PastingLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            pasteTrimmed(QClipboard::Clipboard);
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const std::unique_ptr<QMenu> menu(createStandardContextMenu());
        // The standard menu's Paste is the action that calls paste(), connected by name in Qt 6.4.
        for (QAction* action : menu->actions()) {
            const bool byName = QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
            const bool byMember = QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
            if (byName || byMember)
                QObject::connect(action, &QAction::triggered, this, [this] { pasteTrimmed(QClipboard::Clipboard); });
        }
        menu->exec(event->globalPos());
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
            !isReadOnly()) {
            deselect();
            pasteTrimmed(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

private:
    void pasteTrimmed(QClipboard::Mode mode) {
        const QString text = QGuiApplication::clipboard()->text(mode).trimmed();
        if (!text.isEmpty() || hasSelectedText())
            insert(text);
    }
};

} // namespace

TextBox::TextBox(QWidget* parent, const QString& name, const TwipsRect& rect)
    : Control(new PastingLineEdit(parent), name, rect) {
    edit()->setMaxLength(std::numeric_limits<int>::max());
}

TextBox::~TextBox() = default;

QString TextBox::Text() const {
    return edit()->text();
}

void TextBox::setText(const QString& text) {
    edit()->setText(text);
}

QLineEdit* TextBox::edit() const {
    return static_cast<QLineEdit*>(widget());
}

} // namespace forms
