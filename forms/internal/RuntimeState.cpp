/*
 * The one runtime state of the forms: loaded forms, pages, windows waiting to be destroyed, the
 * order of activation, open message boxes and nested event loops. Destruction is deferred: bury
 * and retire only mark things, and collect posts a single queued call that runs collectNow when
 * quiet(). makeActive and forget keep activationOrder with the most recent form last, handing
 * activation back to the latest visible one. end unloads the forms and quits every loop; teardown
 * also empties the state.
 */
#include "forms/internal/RuntimeState.h"

#include "forms/Control.h"
#include "forms/internal/Dispatcher.h"
#include "forms/internal/FormWindow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMetaObject>

#include <algorithm>

namespace forms {

Burial::~Burial() {
    // The window and its widgets go first: the controls only refer to them.
    window.reset();
    controls.clear();
}

RuntimeState& RuntimeState::instance() {
    static RuntimeState state;
    return state;
}

void RuntimeState::bury(Burial burial) {
    graveyard.push_back(std::move(burial));
}

void RuntimeState::retire(Form* page) {
    // Only a flag: revive before the next collection keeps the page alive.
    for (Page& entry : pages)
        if (entry.form.get() == page)
            entry.retired = true;
}

void RuntimeState::revive(Form* page) {
    for (Page& entry : pages)
        if (entry.form.get() == page)
            entry.retired = false;
}

void RuntimeState::collect() {
    const bool pending = !graveyard.empty() || std::any_of(pages.begin(), pages.end(), [](const Page& entry) {
                             return entry.retired;
                         });
    // Nothing is posted without an application object, and while one call is already pending, that
    // call covers the new work too.
    if (!pending || collectPosted || !QCoreApplication::instance())
        return;
    // Destroyed from the event loop, never from inside the signal or event of a widget that goes with them.
    collectPosted = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            collectPosted = false;
            // When not quiet, nothing is destroyed; collectPosted is already false, so a later
            // collect posts again.
            if (quiet())
                collectNow();
        },
        Qt::QueuedConnection);
}

void RuntimeState::collectNow() {
    std::vector<Burial> graves = std::move(graveyard);
    // A moved-from vector is only valid, not surely empty, hence the clear; burials made by the
    // destructors below land in the empty graveyard.
    graveyard.clear();
    graves.clear();
    std::vector<std::unique_ptr<Form>> doomed;
    for (auto entry = pages.begin(); entry != pages.end();) {
        // A retired page that is still loaded stays for a later collection.
        if (entry->retired && !entry->form->IsLoaded()) {
            doomed.push_back(std::move(entry->form));
            entry = pages.erase(entry);
        } else {
            ++entry;
        }
    }
    // The forms are destroyed only after pages no longer holds them.
    doomed.clear();
}

void RuntimeState::makeActive(Form* form) {
    // Activating the active form again does not run Form_Activate again.
    if (activated == form)
        return;
    activated = form;
    std::erase(activationOrder, form);
    activationOrder.push_back(form);
    Dispatcher::run(form, [form] { form->Form_Activate(); });
}

void RuntimeState::forget(Form* form) {
    std::erase(activationOrder, form);
    if (activated != form)
        return;
    activated = nullptr;
    // While ending, no other form is activated.
    if (ending)
        return;
    // From the most recently activated backwards: the first visible form gets its window activated
    // and Form_Activate.
    for (auto next = activationOrder.rbegin(); next != activationOrder.rend(); ++next) {
        if ((*next)->Visible()) {
            Form* successor = *next;
            successor->window()->activateWindow();
            makeActive(successor);
            return;
        }
    }
}

void RuntimeState::end() {
    if (ending)
        return;
    // Set first, so a nested end returns at once and forget picks no successor.
    ending = true;
    // The last loaded first, as a user would close them.
    while (!loaded.empty())
        loaded.back()->Unload();
    for (const QPointer<QMessageBox>& box : boxes)
        if (box)
            box->done(QMessageBox::Ok);
    for (QEventLoop* loop : loops)
        loop->quit();
    if (mainLoop)
        mainLoop->quit();
}

void RuntimeState::teardown() {
    ending = true;
    // As in end, but no loop is quit; the state is emptied afterwards.
    while (!loaded.empty())
        loaded.back()->Unload();
    collectNow();
    // Moved out before destruction, so destructors run while the member is already empty.
    std::vector<Page> lastPages = std::move(pages);
    pages.clear();
    lastPages.clear();
    std::map<QString, std::unique_ptr<Form>> lastDefaults = std::move(defaults);
    defaults.clear();
    lastDefaults.clear();
    graveyard.clear();
    handlerForms.clear();
    loops.clear();
    boxes.clear();
    mainLoop = nullptr;
    activated = nullptr;
    activationOrder.clear();
    // Counters and flags go back to their initial values.
    handlerDepth = 0;
    nestedDepth = 0;
    running = false;
    ending = false;
}

} // namespace forms
