/*
 * Catches the first paint of a chosen window through an application-wide event filter and lets a
 * caller wait for it in a nested event loop with a timeout. The constructor installs the filter
 * and the destructor removes it. eventFilter marks the first matching paint and posts a zero-delay
 * callback that sets m_done and quits a running wait.
 */
#include "bench/support/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace benchsupport {

FirstPaint::FirstPaint(std::function<bool(QWidget*)> isResult, std::function<void()> painted)
    : m_isResult(std::move(isResult)), m_callback(std::move(painted)) {
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaint::~FirstPaint() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstPaint::wait(int timeoutMs) {
    // A paint that finished before wait was called returns at once; a timeout returns false.
    if (m_done)
        return true;
    QEventLoop loop;
    m_loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    m_loop = nullptr;
    return m_done;
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    // Only the first matching paint counts, and returning false lets every paint reach its widget.
    if (m_seen || event->type() != QEvent::Paint)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A child widget's paint counts through its top-level window.
    if (!widget || !m_isResult(widget->window()))
        return false;
    m_seen = true;
    // Posted now, run once the paint of the whole window has been drawn.
    QTimer::singleShot(0, this, [this] {
        if (m_callback)
            m_callback();
        m_done = true;
        if (m_loop)
            m_loop->quit();
    });
    return false;
}

void timeWindowToFirstPaint(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& makeWindow) {
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = makeWindow();
        FirstPaint firstPaint([&](QWidget* painted) { return painted == window.get(); });
        window->show();
        if (!firstPaint.wait(5000))
            state.SkipWithError("the window was not painted");
        // Destruction and deferred deletes stay outside the timed span.
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace benchsupport
