// Loaded with LD_PRELOAD into an installed program by the install test: once the
// application exists it runs a parts number search through the real windows,
// prints what the user would see ("message: TEXT" for each message box, "line: TEXT"
// for each line of the bearing list) and ends the process.
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QWidget* shownForm(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

template <typename Widget> Widget* control(QWidget* form, const char* name) {
    return form ? form->findChild<Widget*>(name) : nullptr;
}

void print(const char* kind, const QString& text) {
    std::printf("%s: %s\n", kind, text.toUtf8().constData());
}

[[noreturn]] void finish(const char* failure = nullptr) {
    if (failure)
        print("failure", failure);
    std::fflush(stdout);
    std::_Exit(failure ? 3 : 0);
}

// A click from the event loop, as a user's would come: the handler may wait in
// a message box without holding up the timers that answer it.
void clickLater(QPushButton* button) {
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}

// One step of the search each time it is called, from the menu to the bearing list;
// every message box is noted and answered on the way.
void step() {
    enum class Stage { Menu, Search, Result };
    static Stage stage = Stage::Menu;
    static int quietTicks = 0;
    static bool messageSeen = false;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        print("message", box->text());
        messageSeen = true;
        quietTicks = 0;
        box->accept();
        return;
    }
    switch (stage) {
    case Stage::Menu:
        if (auto* parts = control<QPushButton>(shownForm("Menu"), "Command1")) {
            clickLater(parts);
            stage = Stage::Search;
        }
        return;
    case Stage::Search: {
        QWidget* ptn1 = shownForm("Ptn1");
        auto* text = control<QLineEdit>(ptn1, "Text1");
        auto* search = control<QPushButton>(ptn1, "Command2"); // "Search"
        if (text && search) {
            text->setText(QString::fromLocal8Bit(std::getenv("VEXORIN_SCRIPT_PARTS_NO")));
            clickLater(search);
            stage = Stage::Result;
        }
        return;
    }
    case Stage::Result:
        if (auto* list = control<QAbstractItemView>(shownForm("BrgInfo"), "List1")) {
            const QAbstractItemModel* model = list->model();
            for (int row = 0; row < model->rowCount(); ++row)
                print("line", model->index(row, 0).data().toString());
            finish();
        }
        // A search that ended in messages leaves the search form shown and no box open.
        if (messageSeen && ++quietTicks > 10)
            finish();
        return;
    }
}

void start() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, step);
    timer->start(20);
    QTimer::singleShot(60000, qApp, [] { finish("the search did not end within a minute"); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
