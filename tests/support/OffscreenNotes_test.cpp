// The handler that quiets the offscreen platform's notes: it drops only them, and hands every other message on
// to the handler before it, once, however often it is installed.
#include "tests/support/OffscreenNotes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QStringList received;

void record(QtMsgType, const QMessageLogContext&, const QString& message) {
    received << message;
}

TEST(OffscreenNotes, DropsThePlatformsNotesAndHandsOnTheRestOnceAfterASecondInstall) {
    const QtMessageHandler before = qInstallMessageHandler(record);
    testsupport::quietOffscreenNotes();
    testsupport::quietOffscreenNotes();
    qWarning("This plugin does not support raise()");
    qWarning("a warning of the program");
    qInstallMessageHandler(before);
    EXPECT_EQ(received, QStringList{"a warning of the program"});
}

} // namespace
