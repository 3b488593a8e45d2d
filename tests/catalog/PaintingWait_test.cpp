// While the catalogue layer waits for the Jet reader, a shown window keeps
// painting, and no input, timer or close request reaches the program until
// the wait is over. A stand-in helper that answers late plays the slow reader.
#include "catalog/jet/JetReaderProcess.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

class Canvas : public QWidget {
public:
    bool waiting = false;
    int paintsWhileWaiting = 0;
    int othersWhileWaiting = 0;

protected:
    void paintEvent(QPaintEvent*) override { paintsWhileWaiting += waiting; }
    void keyPressEvent(QKeyEvent*) override { othersWhileWaiting += waiting; }
    void closeEvent(QCloseEvent* event) override {
        othersWhileWaiting += waiting;
        event->ignore();
    }
};

TEST(PaintingWait, WindowsPaintWhileTheReaderIsAwaitedAndNothingElseRuns) {
    Canvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    bool timerFired = false;
    bool timerFiredWhileWaiting = false;
    QTimer::singleShot(1, [&] {
        timerFired = true;
        timerFiredWhileWaiting = canvas.waiting;
    });
    canvas.update();
    QCoreApplication::postEvent(&canvas, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::postEvent(&canvas, new QCloseEvent);

    canvas.waiting = true;
    {
        catalog::JetReaderProcess reader("/bin/sh", {"-c", "sleep 0.5; printf VXJ1E"}, std::chrono::seconds(20),
                                         "the stand-in reader");
        std::string answer;
        while (answer.size() < 5)
            reader.receive(answer);
        EXPECT_EQ(answer, "VXJ1E");
        reader.finish();
    }
    canvas.waiting = false;

    EXPECT_GT(canvas.paintsWhileWaiting, 0);
    EXPECT_EQ(canvas.othersWhileWaiting, 0);
    EXPECT_FALSE(timerFiredWhileWaiting);
    // The timer was held back, not dropped.
    QElapsedTimer clock;
    clock.start();
    while (!timerFired && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(timerFired);
}

} // namespace
