// The end of a timed lookup: the first paint of the window that shows its
// result. While a FirstPaint lives, it watches every paint of the application;
// at the first paint of a widget whose window is the one asked for, it lets
// that paint be drawn to its end and then calls back from the event loop.
//
//     benchsupport::FirstPaint painted([](QWidget* window) { return window->windowTitle().startsWith("1/"); },
//                                      [&] { seconds = clock.nsecsElapsed() / 1e9; });
//     ...start the lookup...
//     painted.wait(5000); // when the lookup itself does not run an event loop
#pragma once

#include <QObject>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

class QEventLoop;
class QWidget;

namespace benchsupport {

class FirstPaint : public QObject {
public:
    // isResult tells the result's window; painted runs once that window has painted.
    FirstPaint(std::function<bool(QWidget* window)> isResult, std::function<void()> painted = {});
    ~FirstPaint() override;

    bool painted() const { return m_done; }
    // Runs the event loop until the result's window has painted and the callback has run, or
    // until timeoutMs have passed; whether it painted.
    bool wait(int timeoutMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QWidget*)> m_isResult;
    std::function<void()> m_callback;
    bool m_seen = false;          // its first paint has begun
    bool m_done = false;          // ...and the callback has run after it
    QEventLoop* m_loop = nullptr; // the loop of wait(), while it runs
};

// The timed loop of a page made of plain Qt widgets: each iteration makes the
// window, shows it and waits for its first paint; the window goes untimed.
void timeWindowToFirstPaint(benchmark::State& state, const std::function<std::unique_ptr<QWidget>()>& makeWindow);

} // namespace benchsupport
