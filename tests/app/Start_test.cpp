// The vexorin executable started as a user starts it: its options, and what it
// says where it cannot open a display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Started {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program with arguments in the environment of the test, changed by set and without unset.
Started start(const QStringList& arguments, const QStringList& unset, const QStringList& set = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& assignment : set)
        environment.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromLocal8Bit(std::getenv("VEXORIN_BIN_DIR")) + "/vexorin", arguments);
    process.closeWriteChannel();
    Started started;
    // A program that opened its menu would wait here for a user: that is a failure too.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        started.err = "the program did not end by itself";
        return started;
    }
    started.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    started.out = QString::fromUtf8(process.readAllStandardOutput());
    started.err = QString::fromUtf8(process.readAllStandardError());
    return started;
}

const QStringList NoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

TEST(Start, WithoutADisplayOneLineSaysSoAndNamesXvfbRun) {
    struct Case {
        const char* name;
        QStringList set;
        QString why;
    } cases[] = {
        {"nothing set", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display that is not there", {"DISPLAY=:64999"}, "the display cannot be opened (DISPLAY=:64999)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Started started = start({}, NoDisplay, c.set);
        EXPECT_EQ(started.exitCode, 2) << started.err.toStdString();
        EXPECT_EQ(started.out, "");
        EXPECT_EQ(started.err, "vexorin: needs a graphical display, but " + c.why +
                                   "; without one, run it as: xvfb-run -a vexorin\n");
    }
}

TEST(Start, HelpAndVersionPrintAndEndWithOrWithoutADisplay) {
    struct Case {
        const char* name;
        QStringList arguments;
        QString begins;
    } cases[] = {
        {"--help", {"--help"}, "usage: vexorin [--help | --version]\n"},
        {"-h", {"-h"}, "usage: vexorin [--help | --version]\n"},
        {"--version", {"--version"}, "vexorin " VEXORIN_VERSION "\n"},
    };
    for (const Case& c : cases) {
        for (const bool display : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (display ? " with a display" : " without a display"));
            const Started started =
                display ? start(c.arguments, {}, {"QT_QPA_PLATFORM=offscreen"}) : start(c.arguments, NoDisplay);
            EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();
            EXPECT_TRUE(started.out.startsWith(c.begins)) << started.out.toStdString();
            EXPECT_EQ(started.err, "");
        }
    }
    EXPECT_TRUE(start({"--help"}, NoDisplay).out.contains("xvfb-run -a vexorin"));
}

// The process ends by itself once the menu's Return has closed the last window: no
// window, child process or timer keeps it. (It ends within milliseconds, a
// waiting parent sees that at once; bench_app_exit times it. A process whose
// parent does not wait stays in the process table, finished, until whoever
// adopted it reaps it: that was the second and a half seen after the end.)
TEST(Start, TheProcessEndsByItselfOnceReturnClosesTheLastWindow) {
    const Started started = start({}, {"DISPLAY", "WAYLAND_DISPLAY"},
                                  {"QT_QPA_PLATFORM=offscreen", "LD_PRELOAD=" VEXORIN_SCRIPTED_RETURN});
    EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();
    EXPECT_TRUE(started.out.startsWith("return at ")) << started.out.toStdString();
}

} // namespace
