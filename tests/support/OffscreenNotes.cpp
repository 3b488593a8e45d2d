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
    const QtMessageHandler previous = qInstallMessageHandler(dropOffscreenNotes);
    // A second call finds this handler installed: it keeps handing on to the one before, not to itself.
    if (previous != dropOffscreenNotes)
        previousHandler = previous;
}

} // namespace testsupport
