#include "forms/Wait.h"

#include "forms/Form.h"
#include "forms/Screen.h"
#include "forms/internal/HeldEvents.h"
#include "forms/internal/ProgressWindow.h"

#include <QApplication>
#include <QThread>

namespace forms {
namespace {

// About 30 frames a second: smooth enough for a window being uncovered.
const qint64 PaintInterval = 33;
// Shorter waits show nothing, so that nothing flashes.
const qint64 ShowAfter = 1000;

QWidget* waitingWindow() {
    if (Form* active = Screen::ActiveForm(); active && active->Visible())
        return active->window();
    return QApplication::activeWindow();
}

} // namespace

Wait::Wait(QString subject) : m_subject(std::move(subject)) {
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    m_active = application && application->thread() == QThread::currentThread();
    if (m_active)
        HeldEvents::instance().hold();
    m_since.start();
    m_sincePaint.start();
}

Wait::~Wait() {
    if (!m_active)
        return;
    HeldEvents& held = HeldEvents::instance();
    held.setPassThrough(nullptr);
    delete m_window.data();
    held.release();
}

bool Wait::proceed(double share) {
    if (!m_active)
        return true;
    auto* window = static_cast<ProgressWindow*>(m_window.data());
    if (!window && m_since.elapsed() >= ShowAfter) {
        window = new ProgressWindow(m_subject, waitingWindow());
        m_window = window;
        HeldEvents::instance().setPassThrough(window);
        window->show();
        window->raise();
        window->activateWindow();
    }
    if (window)
        window->setShare(share);
    // Taken on every turn, so that what the program posts keeps its place among what the window system sends.
    HeldEvents::instance().takeQueued();
    if (m_sincePaint.elapsed() >= PaintInterval) {
        // Before the progress window shows, the user's input stays in Qt's own queue; after, it
        // comes through, so that the window takes its own, and the filter holds the rest back.
        QCoreApplication::processEvents(window ? QEventLoop::ExcludeSocketNotifiers
                                                 : QEventLoop::ExcludeUserInputEvents |
                                                       QEventLoop::ExcludeSocketNotifiers);
        m_sincePaint.restart();
    }
    // Read again: the window goes with its parent, should that go meanwhile.
    return !m_window || !static_cast<ProgressWindow*>(m_window.data())->cancelled();
}

} // namespace forms
