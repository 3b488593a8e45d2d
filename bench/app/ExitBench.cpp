// How soon the program's process ends once its last window closes, in the same
// run as a baseline, with the ratio printed at the end:
//   - EndAfterReturn: from the click on the menu's Return (the moment the
//     program takes it, told by tests/support/ScriptedReturn.cpp) to the moment
//     its parent, waiting as a shell or the desktop's launcher waits, sees the
//     process gone; the program runs offscreen.
//   - VersionRun: the whole run of "vexorin --version", a process that starts,
//     prints a line and ends: what ending a process costs at the least.
// A process whose parent does not wait for it (an orphan) stays in the process
// table until whoever adopted it reaps it: that wait is the adopter's, and no
// part of either figure.
//
//     bench_app_exit [benchmark flags]
#include "bench/support/BenchReport.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

const QString Program = QStringLiteral(VEXORIN_PROGRAM);

double secondsSince(long long monotonicNs) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - monotonicNs) /
           1e9;
}

void EndAfterReturn(benchmark::State& state) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LD_PRELOAD", VEXORIN_SCRIPTED_RETURN);
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardErrorFile(QProcess::nullDevice());
        program.start(Program, {});
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("the program did not end by itself after Return");
            return;
        }
        const QByteArray out = program.readAllStandardOutput();
        const qsizetype at = out.indexOf("return at ");
        if (at < 0) {
            state.SkipWithError("the script did not click Return");
            return;
        }
        const long long clicked = out.mid(at + 10).trimmed().toLongLong();
        state.SetIterationTime(secondsSince(clicked));
    }
}
BENCHMARK(EndAfterReturn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void VersionRun(benchmark::State& state) {
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        QProcess program;
        program.start(Program, {"--version"});
        if (!program.waitForFinished(60000) || program.exitCode() != 0) {
            state.SkipWithError("vexorin --version failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}
BENCHMARK(VersionRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::BenchReport report({{"EndAfterReturn", {"VersionRun"}, "goal: at most 2", false}});
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
