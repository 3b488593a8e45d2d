#include "app/DisplayConnection.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace app {
namespace {

// A note of the toolkit, held back while the display opens.
struct HeldNote {
    QtMsgType type;
    QByteArray category;
    QString message;
};

std::mutex heldMutex;
std::vector<HeldNote> held;

// The variables that choose the display, as "NAME=value" joined by ", ".
QByteArray displayVariables() {
    QByteArray set;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty())
            continue;
        set += (set.isEmpty() ? "" : ", ") + QByteArray(name) + "=" + value;
    }
    return set;
}

[[noreturn]] void reportNoDisplay() {
    QByteArray why = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                         ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                         : "the display cannot be opened";
    if (const QByteArray variables = displayVariables(); !variables.isEmpty())
        why += " (" + variables + ")";
    std::fprintf(stderr, "vexorin: needs a graphical display, but %s; without one, run it as: xvfb-run -a vexorin\n",
                 why.constData());
    std::fflush(stderr);
    // Qt would abort next: nothing of the half-made application is to run any more.
    std::_Exit(2);
}

void holdNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg)
        reportNoDisplay();
    const std::lock_guard lock(heldMutex);
    held.push_back({type, QByteArray(context.category), message});
}

} // namespace

std::unique_ptr<QApplication> openDisplay(int& argc, char** argv) {
    // Fatal while the application is made means no platform could start: no display.
    const QtMessageHandler previous = qInstallMessageHandler(holdNote);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::vector<HeldNote> notes;
    {
        const std::lock_guard lock(heldMutex);
        notes.swap(held);
    }
    for (const HeldNote& note : notes) {
        const QMessageLogContext context(nullptr, 0, nullptr, note.category.constData());
        qt_message_output(note.type, context, note.message);
    }
    return application;
}

} // namespace app
