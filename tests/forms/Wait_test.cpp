// A wait inside a handler: windows keep painting; a close request, a key and a
// zero-delay timer that come during it reach the program only after it, in the
// order they came; after a second a progress window shows, and its Cancel
// button or Esc ends the wait.
#include "forms/Wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class Canvas : public QWidget {
public:
    QStringList arrived;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent* event) override { arrived << "key " + event->text(); }
    void closeEvent(QCloseEvent* event) override {
        arrived << "close";
        event->ignore();
    }
};

QWidget* progressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "ReadProgress" && window->isVisible())
            return window;
    return nullptr;
}

// Turns the wait until it ends or limit has passed; act runs on every turn.
bool turnUntilStopped(forms::Wait& wait, int limit, const std::function<void()>& act = {}) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limit) {
        if (act)
            act();
        if (!wait.proceed(-1))
            return true;
        QTest::qSleep(10);
    }
    return false;
}

TEST(Wait, WindowsPaintAndWhatCameMeanwhileArrivesAfterItInOrder) {
    Canvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    // Queued before the wait began, and still waiting in the event queue.
    QCoreApplication::postEvent(&canvas, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    {
        forms::Wait wait(QStringLiteral("PartsNo.MDB"));
        canvas.paints = 0;
        canvas.update();
        bool sent = false;
        EXPECT_FALSE(turnUntilStopped(wait, 300, [&] {
            if (std::exchange(sent, true))
                return;
            // During the wait, from the window system as the window manager and the keyboard send
            // them, and from the program's own event queue.
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                canvas.windowHandle());
            QTest::keyClick(canvas.windowHandle(), Qt::Key_B);
            QTimer::singleShot(0, &canvas, [&canvas] { canvas.arrived << "timer"; });
        }));
        EXPECT_GT(canvas.paints, 0);
        EXPECT_TRUE(canvas.arrived.isEmpty()) << canvas.arrived.join(", ").toStdString();
        EXPECT_EQ(progressWindow(), nullptr) << "a wait under a second shows nothing";
    }
    const QStringList expected{"key a", "close", "key b", "timer"};
    QElapsedTimer clock;
    clock.start();
    while (canvas.arrived.size() < expected.size() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.arrived, expected) << "in order, and nothing twice";
}

TEST(Wait, CancelOrEscInTheProgressWindowEndsTheWaitAndOtherInputWaits) {
    const struct {
        const char* name;
        std::function<void(QWidget*)> stop;
    } cases[] = {
        // Through the window system, as a user's click and key come.
        {"Cancel", [](QWidget* window) {
             auto* cancel = window->findChild<QPushButton*>("ReadProgressCancel");
             ASSERT_NE(cancel, nullptr);
             QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               cancel->mapTo(window, cancel->rect().center()));
         }},
        {"Esc", [](QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        canvas.resize(200, 100);
        canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        {
            forms::Wait wait(QStringLiteral("PartsNo.MDB"));
            bool stopAsked = false;
            const bool stopped = turnUntilStopped(wait, 10000, [&] {
                QWidget* window = progressWindow();
                if (!window || stopAsked)
                    return;
                stopAsked = true;
                EXPECT_TRUE(window->findChild<QWidget*>("ReadProgressFile"));
                // Input for the waiting window waits.
                QTest::keyClick(canvas.windowHandle(), Qt::Key_B);
                c.stop(window);
            });
            EXPECT_TRUE(stopped);
            EXPECT_TRUE(canvas.arrived.isEmpty()) << canvas.arrived.join(", ").toStdString();
        }
        EXPECT_EQ(progressWindow(), nullptr);
        QElapsedTimer clock;
        clock.start();
        while (canvas.arrived.isEmpty() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(canvas.arrived, QStringList{"key b"});
    }
}

} // namespace
