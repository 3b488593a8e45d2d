#include "forms/internal/HeldEvents.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qthread_p.h>

#include <algorithm>

namespace forms {
namespace {

// What a window or control needs to paint itself and keep its shape.
bool paints(QEvent::Type type) {
    switch (type) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::Expose:
    case QEvent::PlatformSurface:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::WindowStateChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::CursorChange:
    case QEvent::ZOrderChange:
    case QEvent::WinIdChange:
    case QEvent::ParentChange:
    case QEvent::ParentAboutToChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::ShortcutOverride:
    // Qt holds a deferred deletion back by itself until the loop that asked for it runs.
    case QEvent::DeferredDelete:
        return true;
    default:
        return false;
    }
}

// Qt's animation clock, which drives the busy bar of a progress window, runs no handler of the program.
bool animates(const QObject* receiver) {
    return receiver->inherits("QUnifiedTimer") || receiver->inherits("QAbstractAnimationTimer") ||
           receiver->inherits("QAnimationDriver");
}

} // namespace

HeldEvents::HeldEvents(QObject* parent) : QObject(parent) {}

HeldEvents& HeldEvents::instance() {
    static QPointer<HeldEvents> held;
    if (!held) {
        // Owned by the application: it goes with it.
        held = new HeldEvents(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(held);
    }
    return *held;
}

void HeldEvents::comeFirst() {
    QCoreApplication::instance()->installEventFilter(this);
}

void HeldEvents::hold() {
    ++m_depth;
    // What waits in the queue now came before anything the wait will hold.
    takeQueued();
}

bool HeldEvents::mayPass(QObject* receiver, const QEvent& event, bool queued) const {
    // The pass-through window's own: its platform window (where the window system's input
    // arrives), the window and its controls.
    if (m_passThrough && (receiver == m_passThrough->windowHandle() ||
                          (receiver->isWidgetType() && (receiver == m_passThrough ||
                                                        m_passThrough->isAncestorOf(static_cast<QWidget*>(receiver))))))
        return true;
    if (animates(receiver))
        return true;
    // A window's own timer brings its repaint.
    if (event.type() == QEvent::Timer)
        return receiver->isWindowType();
    if (event.type() == QEvent::MetaCall)
        return false;
    if (receiver->isWidgetType() || receiver->isWindowType())
        return paints(event.type());
    // Anything else posted may run a handler of the program; sent to an object
    // that is no window, it is Qt's own bookkeeping.
    return !queued;
}

void HeldEvents::keep(QObject* receiver, QEvent* event, int priority) {
    m_held.push_back({QPointer<QObject>(receiver), event, priority});
}

void HeldEvents::takeQueued() {
    if (m_depth == 0)
        return;
    // The queue of the application's thread, which is the one that waits.
    QThreadData* thread = QObjectPrivate::get(QCoreApplication::instance())->threadData.loadRelaxed();
    QMutexLocker locker(&thread->postEventList.mutex);
    QPostEventList& queue = thread->postEventList;
    for (qsizetype i = queue.startOffset; i < queue.size(); ++i) {
        QPostEvent& posted = queue[i];
        if (!posted.event || mayPass(posted.receiver, *posted.event, true))
            continue;
        // The entry stays, empty, as a delivered one does; Qt drops it on a later pass.
        keep(posted.receiver, posted.event, posted.priority);
        --QObjectPrivate::get(posted.receiver)->postedEvents;
        posted.event = nullptr;
    }
}

void HeldEvents::release() {
    if (m_depth == 0 || --m_depth > 0)
        return;
    ++m_depth;
    takeQueued();
    --m_depth;
    std::vector<Held> held = std::move(m_held);
    m_held.clear();
    for (Held& entry : held) {
        if (entry.receiver)
            QCoreApplication::postEvent(entry.receiver, entry.event, entry.priority);
        else
            delete entry.event;
    }
}

bool HeldEvents::eventFilter(QObject* receiver, QEvent* event) {
    if (m_depth == 0 || mayPass(receiver, *event, false))
        return false;
    if (event->type() == QEvent::Timer) {
        // A timer fires once after the wait, however often it came due during it.
        const int id = static_cast<QTimerEvent*>(event)->timerId();
        const bool kept = std::any_of(m_held.begin(), m_held.end(), [&](const Held& entry) {
            return entry.receiver == receiver && entry.event->type() == QEvent::Timer &&
                   static_cast<QTimerEvent*>(entry.event)->timerId() == id;
        });
        if (!kept)
            keep(receiver, new QTimerEvent(id), Qt::NormalEventPriority);
        return true;
    }
    if (event->type() == QEvent::MetaCall)
        return false; // a queued call that escaped the queue cannot be copied: it runs
    keep(receiver, event->clone(), Qt::NormalEventPriority);
    // The window system hears that a held close request was not granted yet.
    event->ignore();
    return true;
}

} // namespace forms
