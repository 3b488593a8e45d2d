// Holds back, while a wait runs inside a handler, every event that could run
// another handler of the program: posted events and queued calls (zero-delay
// timers among them), timers, close requests, activation, focus and input. It
// lets through what paints and whatever goes to the one window the wait names
// (its progress window). When the wait ends the held events go back into the
// event queue in the order they came, so they reach the program once the
// running handler lets the event loop run; none is lost and none runs twice.
//
// The filter stays installed for the application's life and comes before
// every other filter of the application, the runtime's key router included:
// installing a filter while an event passes the filters would hand that event
// to the same filter twice.
//
// Internal to forms/.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace forms {

class HeldEvents : public QObject {
public:
    // The application's filter, made and installed on first use.
    static HeldEvents& instance();
    // Puts the filter before every other filter of the application again.
    void comeFirst();

    // Holds events back from now on (waits may nest: the outermost release ends it).
    void hold();
    // The window whose own events pass (may be nullptr).
    void setPassThrough(QWidget* passThrough) { m_passThrough = passThrough; }
    // Takes the events that wait in the queue and may not be delivered now into the held ones.
    void takeQueued();
    // Ends holding and puts every held event back into the queue, in order.
    void release();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    explicit HeldEvents(QObject* parent);
    struct Held {
        QPointer<QObject> receiver;
        QEvent* event;
        int priority;
    };
    // Whether event may reach receiver during the wait; queued: it waits in the event queue.
    bool mayPass(QObject* receiver, const QEvent& event, bool queued) const;
    void keep(QObject* receiver, QEvent* event, int priority);

    int m_depth = 0;
    QPointer<QWidget> m_passThrough;
    std::vector<Held> m_held;
};

} // namespace forms
