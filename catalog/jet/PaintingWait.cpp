#include "catalog/jet/PaintingWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace catalog {
namespace {

// About 30 frames a second: smooth enough for a window being uncovered.
const qint64 PaintInterval = 33;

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
    case QEvent::DeferredDelete:
    case QEvent::MetaCall:
        return true;
    default:
        return false;
    }
}

} // namespace

PaintingWait::PaintingWait() {
    const QCoreApplication* application = QCoreApplication::instance();
    m_active =
        application && application->inherits("QGuiApplication") && application->thread() == QThread::currentThread();
    m_sincePaint.start();
}

void PaintingWait::paint() {
    if (!m_active || m_sincePaint.elapsed() < PaintInterval)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(this);
    // User input stays queued for after the wait; the filter holds back the rest.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    application->removeEventFilter(this);
    m_sincePaint.restart();
}

bool PaintingWait::eventFilter(QObject* receiver, QEvent* event) {
    // A timer's event is held back by not delivering it: the timer, still running, fires again when due.
    // A window's own timer (its update timer) stays, since it brings a repaint.
    if (event->type() == QEvent::Timer)
        return !receiver->isWindowType();
    // Queued calls and other work posted to objects that are no windows cannot
    // be put back: they run (the program posts only list refreshes and clean-ups
    // that wait for the running handler). A window takes only what paints it.
    if (receiver->isWidgetType() || receiver->isWindowType())
        return !paints(event->type());
    return false;
}

} // namespace catalog
