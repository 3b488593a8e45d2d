// What the program does while it waits for the Jet reader helper: its windows
// keep painting, and nothing else happens. The program has one thread and
// its handlers run one at a time, so a wait may not run another handler: no
// user input is taken (Qt keeps it until the wait is over), no timer fires
// (it fires once the wait is over), no window closes or changes activation.
// Only the event loop's repainting, layout and the like go on. The caller
// shows the wait cursor. Needs no Qt module beyond Core.
//
// Errors: none; where there is no GUI application in this thread it does nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace catalog {

class PaintingWait : public QObject {
public:
    PaintingWait();
    PaintingWait(const PaintingWait&) = delete;
    PaintingWait& operator=(const PaintingWait&) = delete;

    // Lets the windows repaint what is due, at most every few tens of
    // milliseconds: cheap to call on every turn of a waiting loop.
    void paint();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool m_active;
    QElapsedTimer m_sincePaint;
};

} // namespace catalog
