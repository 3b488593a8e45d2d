// The parts-number search on a catalogue of about a million parts numbers, in
// the same run as its query alone, with the ratio of each pair printed at the
// end (medians with --benchmark_repetitions, also with
// --benchmark_report_aggregates_only):
//   - Search/all, Search/prefix: what the clerk waits for, timed from the text
//     put into Text1 and the Search click to BrgInfo shown, filled and painted
//     (its window's first paint drawn to its end). Return on BrgInfo and the
//     clean-up after it are not timed.
//   - QueryAlone/all, QueryAlone/prefix: the search's catalogue work alone, the
//     same statement opened, the three fields of every row read and kept as
//     values, closed.
// Each prints its peak memory (peak_MiB) and, for the listing, the bytes per
// line above the idle program (bytes_per_line: the peak less the resident
// size before the first run, over the rows).
//
//     bench_partsno_search [--scale N] [benchmark flags]
//
// For instruction counts on a busy machine, count each side alone under
// callgrind (one command line each) and divide:
//     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*searchAndPaint*'
//         bench_partsno_search --benchmark_filter='^Search/all'
//     valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*queryAlone*'
//         bench_partsno_search --benchmark_filter='^QueryAlone/all'
#include "bench/support/BenchOptions.h"
#include "bench/support/BenchReport.h"
#include "bench/support/FirstPaint.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/SampleFolder.h"
#include "catalog/DBEngine.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/ListBox.h"
#include "forms/Runtime.h"
#include "forms/TextBox.h"
#include "partsno/PartsNoForms.h"
#include "partsno/Ptn1.h"
#include "tests/support/OffscreenNotes.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string name; // "prefix" or "all"
    QString typed;
    long rows = 0;
};

// Not inlined, so that callgrind can count it alone (--toggle-collect='*queryAlone*').
[[gnu::noinline]] long queryAlone(const std::string& statement) {
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(catalog::partsDatabasePath());
    catalog::Recordset rows = db.OpenRecordset(statement, 2);
    long read = 0;
    if (rows.RecordCount() >= 1) {
        rows.MoveFirst();
        while (!rows.Eof()) {
            // Each value is kept (not a temporary), so the read cannot be optimised away.
            const catalog::FieldValue partsNo = rows.Fields("PartsNo");
            const catalog::FieldValue bearingNo = rows.Fields("BearingNo");
            const catalog::FieldValue otherMk = rows.Fields("OtherMk");
            bool anyNull = partsNo.isNull() || bearingNo.isNull() || otherMk.isNull();
            benchmark::DoNotOptimize(anyNull);
            ++read;
            rows.MoveNext();
        }
    }
    rows.Close();
    db.Close();
    return read;
}

long countRows(const QString& typed) {
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(catalog::partsDatabasePath());
    return db.OpenRecordset(partsno::Ptn1::searchStatement(typed, typed.isEmpty()), 2).RecordCount();
}

// A beginning of a stored parts number that matches about a hundred rows:
// the longest beginning of one that still matches at least 50.
QString prefixOfAboutHundredRows() {
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(catalog::partsDatabasePath());
    catalog::Recordset rows = db.OpenRecordset("SELECT * From PartsMaster", 2);
    for (long skip = rows.RecordCount() / 2; skip > 0 && !rows.Eof(); --skip)
        rows.MoveNext();
    const QString partsNo = QString::fromStdString(rows.Fields("PartsNo").toText());
    QString best = partsNo.left(1);
    for (qsizetype length = 1; length <= partsNo.size(); ++length) {
        const QString prefix = partsNo.left(length);
        if (countRows(prefix) < 50)
            break;
        best = prefix;
    }
    return best;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_QueryAlone(benchmark::State& state, const Case& c) {
    const std::string statement = partsno::Ptn1::searchStatement(c.typed, c.typed.isEmpty());
    benchsupport::PeakMemory::reset();
    for (auto _ : state)
        if (queryAlone(statement) != c.rows) {
            state.SkipWithError("the query read another number of rows");
            break;
        }
    state.counters["rows"] = double(c.rows);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

// The timed part of a search, not inlined, so that callgrind can count it alone
// (--toggle-collect='*searchAndPaint*').
[[gnu::noinline]] bool searchAndPaint(forms::Form& ptn1, const QString& typed) {
    // The clock stops once BrgInfo has painted: the clerk can read the list from here.
    benchsupport::FirstPaint listed([](QWidget* window) { return window->objectName() == "BrgInfo"; });
    ptn1.control<forms::TextBox>("Text1").setText(typed);
    ptn1.control<forms::CommandButton>("Command2").Click();
    return listed.wait(10000);
}

void BM_Search(benchmark::State& state, const Case& c) {
    auto& ptn1 = forms::Forms::Default("Ptn1");
    settle();
    benchsupport::PeakMemory::reset();
    const double idleMiB = benchsupport::PeakMemory::residentMiB();
    for (auto _ : state) {
        const bool painted = searchAndPaint(ptn1, c.typed);

        state.PauseTiming();
        auto& brgInfo = forms::Forms::Default("BrgInfo");
        const bool listed =
            painted && brgInfo.Visible() && brgInfo.control<forms::ListBox>("List1").ListCount() == c.rows;
        if (brgInfo.IsLoaded())
            brgInfo.control<forms::CommandButton>("Command1").Click();
        settle();
        if (!listed) {
            state.SkipWithError("BrgInfo was not shown and painted with every row");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = double(c.rows);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
    state.counters["bytes_per_line"] = benchsupport::PeakMemory::bytesAbove(idleMiB, double(c.rows));
}

} // namespace

int main(int argc, char* argv[]) {
    benchsupport::BenchOptions options(argc, argv);
    const int scale = options.number("--scale", 500);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testsupport::quietOffscreenNotes();
    QApplication application(options.count(), options.arguments());
    benchmark::Initialize(&options.count(), options.arguments());

    int status = 0;
    try {
        // The catalogue lives in a drive folder of its own for this run.
        benchsupport::SampleFolder folder;
        folder.writeSample(scale);
        partsno::registerPartsNoForms();

        const QString prefix = prefixOfAboutHundredRows();
        const std::vector<Case> cases = {{"prefix", prefix, countRows(prefix)},
                                         {"all", QString(), countRows(QString())}};
        std::cout << "sample catalogue at --scale " << scale << "; prefix \"" << prefix.toStdString()
                  << "\": " << cases[0].rows << " rows; all: " << cases[1].rows << " rows\n";
        for (const Case& c : cases) {
            const int iterations = c.rows > 10000 ? 3 : 30;
            benchmark::RegisterBenchmark(("QueryAlone/" + c.name).c_str(), BM_QueryAlone, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
            benchmark::RegisterBenchmark(("Search/" + c.name).c_str(), BM_Search, c)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
        }
        std::vector<benchsupport::BenchReport::Ratio> ratios;
        for (const Case& c : cases)
            ratios.push_back(
                {"Search/" + c.name, {"QueryAlone/" + c.name}, c.name == "all" ? "goal: at most 1.5" : std::string()});
        benchsupport::BenchReport reporter(ratios);
        // The benchmarks run inside the forms runtime, as the program does, with
        // Ptn1 as the start-up form.
        QTimer::singleShot(0, [&reporter] {
            benchmark::RunSpecifiedBenchmarks(&reporter);
            forms::Runtime::End();
        });
        forms::Runtime::run(forms::Forms::Default("Ptn1"));
        benchmark::Shutdown();
    } catch (const std::exception& error) {
        std::cerr << "bench_partsno_search: " << error.what() << "\n";
        status = 1;
    }
    return status;
}
