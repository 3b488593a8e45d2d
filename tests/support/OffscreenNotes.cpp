#include "tests/support/OffscreenNotes.h"

#include <QString>
#include <QtGlobal>

namespace testsupport {
namespace {

QtMessageHandler previousHandler = nullptr;

void dropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void quietOffscreenNotes() {
    previousHandler = qInstallMessageHandler(dropOffscreenNotes);
}

} // namespace testsupport
