/*
 * Finds the form in force: the innermost form whose handler is running, else the active window's
 * form, else the last activated form while it is visible, else nullptr.
 */
#include "forms/Screen.h"

#include "forms/Form.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/RuntimeState.h"

#include <QApplication>

namespace forms {

Form* Screen::ActiveForm() {
    auto& runtime = RuntimeState::instance();
    if (!runtime.handlerForms.empty())
        return runtime.handlerForms.back();
    if (auto* window = qobject_cast<FormWindow*>(QApplication::activeWindow()); window && window->form())
        return window->form();
    if (runtime.activated && runtime.activated->Visible())
        return runtime.activated;
    return nullptr;
}

} // namespace forms
