/*
 * Wraps a QPushButton as a form's command button. A click of the widget calls Click, which runs
 * onClick through the dispatcher for the button's widget. Enter is left to the form window, and
 * the cancel flag is only stored here for the form to find on a close request.
 */
#include "forms/CommandButton.h"

#include "forms/internal/Dispatcher.h"

#include <QPushButton>

namespace forms {

CommandButton::CommandButton(QWidget* parent, const QString& name, const TwipsRect& rect)
    : Control(new QPushButton(parent), name, rect) {
    QPushButton* push = button();
    // Qt's own Enter handling stays off: the form window decides what Enter does (FormWindow::routeKeyPress).
    push->setAutoDefault(false);
    push->setDefault(false);
    push->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(push, &QPushButton::clicked, push, [this] { Click(); });
}

CommandButton::~CommandButton() = default;

QString CommandButton::Caption() const {
    return button()->text();
}

void CommandButton::setCaption(const QString& caption) {
    button()->setText(caption);
    setAccessibleCaption(caption);
}

void CommandButton::setCancel(bool cancel) {
    m_cancel = cancel;
}

void CommandButton::Click() {
    if (!onClick)
        return;
    // The copy is what runs, so a handler that reassigns onClick does not destroy the function
    // object while it is executing.
    const std::function<void()> handler = onClick;
    Dispatcher::runFor(widget(), handler);
}

QPushButton* CommandButton::button() const {
    return static_cast<QPushButton*>(widget());
}

} // namespace forms
