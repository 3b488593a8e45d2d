// Loaded with LD_PRELOAD into the program by app_Start_test and bench_app_exit:
// once the menu is shown it prints the monotonic clock ("return at NS") and
// clicks Return, so that the program ends as a user ends it.
#include <QApplication>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

void clickReturnOnTheMenu() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != "Menu" || !window->isVisible())
            continue;
        auto* returnButton = window->findChild<QPushButton*>("Command4");
        if (!returnButton)
            return;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("return at %lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        QMetaObject::invokeMethod(returnButton, &QPushButton::click, Qt::QueuedConnection);
        return;
    }
    QTimer::singleShot(5, qApp, clickReturnOnTheMenu);
}

void start() {
    QTimer::singleShot(0, qApp, clickReturnOnTheMenu);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
