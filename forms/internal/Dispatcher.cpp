/*
 * Runs each handler between steps that must stay paired: the handler depth and the stack of
 * handler forms grow before the call and shrink after it, even when the handler throws, and
 * collect() follows every call. formOf and runFor find the form through the widget's top-level
 * FormWindow.
 */
#include "forms/internal/Dispatcher.h"

#include "forms/Form.h"
#include "forms/internal/FormWindow.h"
#include "forms/internal/RuntimeState.h"

#include <QWidget>

#include <exception>
#include <iostream>

namespace forms {

namespace {

void reportStray(const QString& formName, const char* what) {
    std::cerr << "vexorin: a handler of form " << (formName.isEmpty() ? "(none)" : formName.toStdString())
              << " failed and was stopped: " << what << std::endl;
}

} // namespace

bool Dispatcher::run(Form* form, const std::function<void()>& handler) {
    auto& runtime = RuntimeState::instance();
    // After End no further handler runs.
    if (runtime.ending || !handler)
        return false;
    // Read before the handler runs, so a report names the form as it stood when its handler began.
    const QString formName = form ? form->Name() : QString();
    ++runtime.handlerDepth;
    if (form)
        runtime.handlerForms.push_back(form);
    // Stays true unless the handler throws; a refused handler has already returned false without
    // touching the depth.
    bool ran = true;
    try {
        handler();
    } catch (const std::exception& error) {
        ran = false;
        reportStray(formName, error.what());
    } catch (...) {
        ran = false;
        reportStray(formName, "unknown exception");
    }
    if (form)
        runtime.handlerForms.pop_back();
    --runtime.handlerDepth;
    // Runs after the depth has dropped, so it sees whether any handler still runs.
    runtime.collect();
    return ran;
}

Form* Dispatcher::formOf(const QWidget* widget) {
    if (!widget)
        return nullptr;
    const auto* window = qobject_cast<const FormWindow*>(widget->window());
    return window ? window->form() : nullptr;
}

void Dispatcher::runFor(const QWidget* widget, const std::function<void()>& handler) {
    if (Form* form = formOf(widget))
        run(form, handler);
}

} // namespace forms
