/*
 * Runs a test script on a stack of its own inside the forms runtime's event loop, switching
 * between the two. Every action or wait posts its work and a wake to the driver's own object, or
 * starts a timer on it, then yields the script; the wake resumes it. A ticket counter ties each
 * wake to the latest suspension, so late wakes are ignored. m_programEnded, set when the script
 * finishes, the time limit runs out or start returns, makes actions and waits return at once and
 * form lookups give nullptr.
 */
#include "tests/support/GuiDriver.h"

#include "forms/Forms.h"
#include "forms/Runtime.h"
#include "tests/support/ScriptStack.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

GuiDriver::GuiDriver() : m_context(std::make_unique<QObject>()) {}

GuiDriver::~GuiDriver() = default;

void GuiDriver::post(std::function<void()> call) {
    // Posted to the driver's own object: what is still queued when the driver goes is dropped with it.
    QMetaObject::invokeMethod(m_context.get(), std::move(call), Qt::QueuedConnection);
}

// The driver and the script's stack live only for this call; they are reached through references
// in the lambdas and the queued calls.
void GuiDriver::run(const std::function<void()>& start, const Script& script, std::chrono::milliseconds limit) {
    GuiDriver driver;
    ScriptStack stack([&driver, &script] { script(driver); });
    driver.m_stack = &stack;

    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    // Fires only while the script still runs; ending the runtime makes start() return.
    QObject::connect(&limitTimer, &QTimer::timeout, [&driver, &stack, limit] {
        if (stack.finished())
            return;
        ADD_FAILURE() << "the script was still running after " << limit.count() << " ms; the program is ended";
        driver.m_programEnded = true;
        forms::Runtime::End();
    });
    limitTimer.start(limit);

    // The script starts once the runtime's event loop runs.
    driver.post([&driver] { driver.wake(driver.m_ticket); });
    start();
    limitTimer.stop();
    // Set before resuming, so each wait and action left in the script returns without yielding on
    // an event loop that no longer runs.
    driver.m_programEnded = true;
    // The program has ended: a script still waiting runs out without acting (every wait returns at once).
    while (!stack.finished())
        stack.resume();
}

// Polls every 10 ms by suspending the script. Example: a condition that turns true after 25 ms
// returns true after about three polls; after the timeout or the end of the program it answers the
// condition's value at that moment.
bool GuiDriver::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (m_programEnded || clock.elapsed() >= timeout.count())
            return condition();
        suspendFor(std::chrono::milliseconds(10));
    }
    return true;
}

void GuiDriver::pause(std::chrono::milliseconds duration) {
    if (!m_programEnded)
        suspendFor(duration);
}

forms::Form* GuiDriver::form(const QString& nameOrCaption) const {
    return formWhere([&nameOrCaption](forms::Form& form) {
        return form.Name() == nameOrCaption || form.Caption() == nameOrCaption;
    });
}

// After the end the runtime has destroyed the forms, so none is looked at; otherwise the first
// match in the order of forms::Forms wins.
forms::Form* GuiDriver::formWhere(const std::function<bool(forms::Form&)>& test) const {
    if (m_programEnded)
        return nullptr;
    for (int i = 0; i < forms::Forms::Count(); ++i)
        if (forms::Form& form = forms::Forms::Item(i); test(form))
            return &form;
    return nullptr;
}

forms::Form* GuiDriver::waitForForm(const QString& nameOrCaption, std::chrono::milliseconds timeout) {
    forms::Form* found = nullptr;
    // found is looked up again on each poll, and once more after the wait, since the form may have
    // gone or been hidden in between.
    waitFor(
        [&] {
            found = form(nameOrCaption);
            return found && found->Visible();
        },
        timeout);
    if (!found || !found->Visible()) {
        ADD_FAILURE() << "no visible form " << nameOrCaption.toStdString() << " within " << timeout.count() << " ms";
        return nullptr;
    }
    return found;
}

QWidget* GuiDriver::widget(forms::Form& form, const QString& controlName) const {
    // A name unknown to the form becomes a test failure and nullptr instead of an exception in the
    // script.
    try {
        return form.controlNamed(controlName).widget();
    } catch (const forms::FormError& error) {
        ADD_FAILURE() << error.what();
        return nullptr;
    }
}

QMessageBox* GuiDriver::messageBox() {
    // The first visible message box among the top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

void GuiDriver::click(forms::Form& form, const QString& controlName) {
    click(widget(form, controlName));
}

void GuiDriver::click(QWidget* target) {
    if (!target)
        return;
    // The QPointer turns to null if the widget is destroyed before the queued click runs, so a
    // vanished widget is skipped.
    QPointer<QWidget> guarded(target);
    act("click", [guarded] {
        if (!guarded || !reachable(guarded, "click"))
            return;
        QTest::mouseClick(guarded, Qt::LeftButton, Qt::NoModifier, guarded->rect().center());
    });
}

void GuiDriver::press(forms::Form& form, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* window = form.window();
    if (!window) {
        ADD_FAILURE() << "form " << form.Name().toStdString() << " is not loaded: no key can reach it";
        return;
    }
    QPointer<QWidget> guarded(window);
    act("key press", [guarded, key, modifiers] {
        if (!guarded)
            return;
        // The focused control is looked up when the key is sent, not when it was queued, so
        // earlier actions can move the focus.
        QWidget* target = guarded->focusWidget() ? guarded->focusWidget() : guarded.data();
        if (!reachable(target, "key press"))
            return;
        QTest::keyClick(target, key, modifiers);
    });
}

void GuiDriver::pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!target)
        return;
    QPointer<QWidget> guarded(target);
    act("key press", [guarded, key, modifiers] {
        if (guarded && reachable(guarded, "key press"))
            QTest::keyClick(guarded, key, modifiers);
    });
}

void GuiDriver::type(forms::Form& form, const QString& controlName, const QString& text) {
    QPointer<QWidget> guarded(widget(form, controlName));
    if (!guarded)
        return;
    act("typing", [guarded, text] {
        if (!guarded || !reachable(guarded, "typing"))
            return;
        // Focused as a click would focus it, before the keys are typed.
        guarded->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(guarded, text);
    });
}

void GuiDriver::choose(forms::Form& form, const QString& comboName, const QString& item) {
    // Checked at once in the script: a missing drop-down or item is a failure and nothing is
    // queued.
    QPointer<QComboBox> combo(qobject_cast<QComboBox*>(widget(form, comboName)));
    if (!combo) {
        ADD_FAILURE() << comboName.toStdString() << " of " << form.Name().toStdString() << " is no drop-down list";
        return;
    }
    const int index = combo->findText(item, Qt::MatchExactly);
    if (index < 0) {
        ADD_FAILURE() << comboName.toStdString() << " has no item \"" << item.toStdString() << "\"";
        return;
    }
    // Focus and F4 open the list; when the list does not open, the failure is noted and no item is
    // taken.
    act("choice", [combo, index] {
        if (!combo || !reachable(combo, "choice"))
            return;
        combo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(combo, Qt::Key_F4); // opens the list
        QAbstractItemView* view = combo->view();
        if (!view->isVisible()) {
            ADD_FAILURE() << "the drop-down list did not open";
            return;
        }
        // The highlight moves to the item, as under the mouse, and Enter takes it.
        view->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(view, Qt::Key_Return);
    });
}

void GuiDriver::openContextMenu(forms::Form& form, const QString& controlName) {
    QPointer<QWidget> guarded(widget(form, controlName));
    if (!guarded)
        return;
    act("context menu", [guarded] {
        if (!guarded || !reachable(guarded, "context menu"))
            return;
        const QPoint middle = guarded->rect().center();
        // Sent at once, as a keyboard request at the widget's middle, with its screen position.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, guarded->mapToGlobal(middle));
        QApplication::sendEvent(guarded, &event);
    });
}

void GuiDriver::closeWindow(forms::Form& form) {
    QPointer<QWidget> guarded(form.window());
    if (!guarded) {
        ADD_FAILURE() << "form " << form.Name().toStdString() << " is not loaded: it has no window to close";
        return;
    }
    // close() lets the form answer the request, so the window may stay open.
    act("close request", [guarded] {
        if (guarded)
            guarded->close();
    });
}

void GuiDriver::answerMessageBox() {
    QMessageBox* box = messageBox();
    if (!box) {
        ADD_FAILURE() << "no message box is shown";
        return;
    }
    // A box without an OK button gives a null button, and click does nothing with it.
    click(box->button(QMessageBox::Ok));
}

void GuiDriver::act(const char* what, std::function<void()> action) {
    if (m_programEnded)
        return;
    // A fresh ticket makes every wake queued before this one stale.
    const unsigned ticket = ++m_ticket;
    post([what, action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the " << what << " failed: " << error.what();
        }
    });
    // Two hops: what the action posted runs first; or, when the action waits in a
    // modal show or message box, the script goes on inside it.
    post([this, ticket] { post([this, ticket] { wake(ticket); }); });
    m_stack->yield();
}

void GuiDriver::suspendFor(std::chrono::milliseconds delay) {
    const unsigned ticket = ++m_ticket;
    // Owned by m_context, so a timer still pending when the driver is destroyed never fires.
    QTimer::singleShot(delay, m_context.get(), [this, ticket] { wake(ticket); });
    m_stack->yield();
}

void GuiDriver::wake(unsigned ticket) {
    // Stale tickets are ignored, as are wakes while the script runs (a nested event loop) or after
    // it has finished. Example: after act takes ticket 5, a late timer carrying ticket 4 does
    // nothing.
    if (ticket != m_ticket || m_stack->running() || m_stack->finished())
        return;
    m_stack->resume();
    // m_programEnded keeps this from calling End twice, when the program had already ended or the
    // time limit fired.
    if (m_stack->finished() && !m_programEnded) {
        // The script is done: the program ends, wherever it waits.
        m_programEnded = true;
        forms::Runtime::End();
    }
}

bool GuiDriver::reachable(QWidget* widget, const char* what) {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window blocks the widget unless it is the widget's own window or contains it.
    if (modal && modal != widget->window() && !modal->isAncestorOf(widget)) {
        ADD_FAILURE() << "the " << what << " on " << widget->objectName().toStdString()
                      << " cannot reach it: the modal window " << modal->objectName().toStdString()
                      << " takes all input";
        return false;
    }
    if (!widget->isVisible()) {
        ADD_FAILURE() << "the " << what << " on " << widget->objectName().toStdString()
                      << " cannot reach it: it is not visible";
        return false;
    }
    return true;
}

} // namespace testsupport
