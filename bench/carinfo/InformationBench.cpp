// The Information command on a car with many specification rows, beside the
// command's two queries alone (open, both queries, read every field that the
// pages show, close) in the same run. Prints the ratio of the command to its
// queries (medians with repetitions, also with --benchmark_report_aggregates_only)
// and the peak resident memory of each benchmark.
//
// Timed: from the click of "Information" on the car's parts list page until
// page 1 of its car information pages has painted for the first time (the
// clock stops once that paint has been drawn); closing the pages afterwards is
// not timed, and the queries alone run after the same untimed command and
// close, so that both start from the same caches and heap.
//
// PageAlone times what no program can do without: page 1's window made of
// plain Qt widgets (its labels, its three list views holding the lines it
// shows, its buttons) and shown until its first paint. Queries and page alone
// together are the floor of the command; its ratio to them says how far the
// command is from that floor.
//
//     bench_carinfo_information [--scale N] [benchmark flags]
#include "bench/carinfo/InfoSample.h"
#include "bench/support/BenchOptions.h"
#include "bench/support/BenchReport.h"
#include "bench/support/FirstPaint.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/SampleFolder.h"
#include "carinfo/CarInfo.h"
#include "carinfo/Module1.h"
#include "carinfo/SpecText.h"
#include "carlookup/CarLookupForms.h"
#include "carlookup/PartsList.h"
#include "carlookup/Ptn2.h"
#include "catalog/DBEngine.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Fonts.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

benchcarinfo::BenchCar benchCar;
std::string problem; // the first message box or mismatch seen, for the report

std::string databasePath() {
    return catalog::makerDatabasePath(benchCar.maker);
}

std::string condition() {
    return "CarNo = \"" + benchCar.carNo + "\" And Class = " + std::to_string(benchCar.carClass);
}

// The catalogue work of the command and nothing else.
long queriesAlone() {
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(databasePath());
    catalog::Recordset rs = db.OpenRecordset("SELECT DISTINCT CarCode,Type From CarSpecMaster WHERE " + condition(), 2);
    benchmark::DoNotOptimize(rs.RecordCount());
    rs = db.OpenRecordset("SELECT * From CarSpecMaster WHERE " + condition(), 2);
    long read = 0;
    if (rs.RecordCount() >= 1) {
        rs.MoveFirst();
        while (!rs.Eof()) {
            for (const char* field : {"CarCode", "Type", "Year", "Model", "Displacement", "Engine", "Mission"})
                benchmark::DoNotOptimize(rs.Fields(field));
            ++read;
            rs.MoveNext();
        }
    }
    rs.Close();
    db.Close();
    return read;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

carinfo::CarInfo* shownPage() {
    for (int i = forms::Forms::Count() - 1; i >= 0; --i)
        if (auto* page = dynamic_cast<carinfo::CarInfo*>(&forms::Forms::Item(i)); page && page->Visible())
            return page;
    return nullptr;
}

// A parts list page of the car, shown over a hidden Ptn2 that has the car's maker and model chosen.
forms::Form& partsListPage() {
    auto& ptn2 = forms::Forms::Default<carlookup::Ptn2>("Ptn2");
    ptn2.Load();
    auto& makers = ptn2.control<forms::ComboBox>("Combo1");
    for (int i = 0; i < makers.ListCount(); ++i)
        if (makers.List(i).toStdString() == benchCar.maker)
            makers.setListIndex(i);
    const int model = int(ptn2.CarNoList.indexOf(QString::fromStdString(benchCar.carNo)));
    ptn2.control<forms::ComboBox>("Combo2").setListIndex(model);

    auto& page = forms::Forms::New<carlookup::PartsList>();
    page.Load();
    page.setCaption(QString::number(benchCar.carClass) + "/1  Maker:[" + QString::fromStdString(benchCar.maker) +
                    "] CarName:[" + ptn2.control<forms::ComboBox>("Combo2").Text() + "] Aplication:[FrontSuspention]");
    page.control<forms::Label>("Label2").setCaption(QString::fromStdString(benchCar.carNo));
    page.control<forms::Label>("Label3").setCaption(" " + QString::number(benchCar.carClass));
    page.control<forms::Label>("Label4").setCaption(QString::fromStdString(benchCar.maker));
    page.Show();
    settle();
    return page;
}

// The processor time of the process so far, in seconds.
double processorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The command on listPage with its pages closed again by Return, untimed;
// onPageOne sees page 1 before it closes.
void informationAndReturn(forms::Form& listPage, const std::function<void(carinfo::CarInfo&)>& onPageOne = {}) {
    QTimer::singleShot(0, [&] {
        carinfo::CarInfo* page = shownPage();
        if (!page)
            return;
        if (onPageOne)
            onPageOne(*page);
        page->control<forms::CommandButton>("Command1").Click();
    });
    listPage.control<forms::CommandButton>("Command2").Click();
    settle();
}

// The queries alone, each time right after a command whose pages were closed
// untimed, as each timed command starts: both start from the same state of
// the caches and the heap.
void BM_QueriesAlone(benchmark::State& state) {
    forms::Form& listPage = partsListPage();
    benchsupport::PeakMemory::reset();
    for (auto _ : state) {
        state.PauseTiming();
        informationAndReturn(listPage);
        state.ResumeTiming();
        if (queriesAlone() != benchCar.rows)
            state.SkipWithError("the queries read another number of rows");
    }
    state.counters["rows"] = double(benchCar.rows);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
    listPage.control<forms::CommandButton>("Command1").Click();
    settle();
}

void BM_Information(benchmark::State& state) {
    forms::Form& page = partsListPage();
    auto& information = page.control<forms::CommandButton>("Command2");
    benchsupport::PeakMemory::reset();
    double processorSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        double seconds = 0;
        const double processorAtStart = processorTime();
        // The clock stops at page 1's first paint; the pages are then closed as Return does.
        benchsupport::FirstPaint firstPaint(
            [](QWidget* window) {
                carinfo::CarInfo* page = shownPage();
                return page && page->PageNumber() == 1 && window == page->window();
            },
            [&] {
                seconds = clock.nsecsElapsed() / 1e9;
                processorSeconds += processorTime() - processorAtStart;
                if (carinfo::CarInfo* shown = shownPage())
                    shown->control<forms::CommandButton>("Command1").Click();
            });
        // A page that never paints would keep the modal show waiting: closed after a while, and the run fails.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        giveUp.callOnTimeout([] {
            if (carinfo::CarInfo* shown = shownPage())
                shown->control<forms::CommandButton>("Command1").Click();
        });
        giveUp.start(5000);
        clock.start();
        information.Click();
        giveUp.stop();
        state.SetIterationTime(seconds);
        settle();
        if (!firstPaint.painted())
            state.SkipWithError(problem.empty() ? "page 1 was not painted" : problem.c_str());
    }
    state.counters["rows"] = double(benchCar.rows);
    state.counters["pages"] = double(carinfo::Module1::InfoPageCount);
    state.counters[benchsupport::BenchReport::ProcessorSeconds] =
        benchmark::Counter(processorSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
    page.control<forms::CommandButton>("Command1").Click();
    settle();
}

// What page 1 of the command shows, taken from one untimed run of it.
struct PageContent {
    QStringList headers;
    std::vector<QStringList> lines;
};

PageContent pageOneContent() {
    PageContent content;
    forms::Form& listPage = partsListPage();
    informationAndReturn(listPage, [&](carinfo::CarInfo& page) {
        for (int slot = 0; slot < 3; ++slot) {
            content.headers << page.control<forms::Label>(carinfo::CarInfo::headerLabelName(slot)).Caption();
            auto& list = page.control<forms::ListBox>(carinfo::CarInfo::listName(slot));
            QStringList lines;
            for (int i = 0; i < list.ListCount(); ++i)
                lines << list.List(i);
            content.lines.push_back(lines);
        }
    });
    listPage.control<forms::CommandButton>("Command1").Click();
    settle();
    return content;
}

// Page 1 as plain Qt widgets, laid out as the page is.
std::unique_ptr<QWidget> plainPage(const PageContent& content) {
    using forms::toPixels;
    auto page = std::make_unique<QWidget>();
    page->setFixedSize(toPixels(8280), toPixels(6855));
    page->setFont(forms::designFont("MS Sans Serif", 8.25));
    const QFont labelFont = forms::designFont("MS Serif", 8.25);
    const QFont listFont = forms::designFont("Courier New", 8.25);
    const int tops[3] = {30, 2160, 4280};
    for (int slot = 0; slot < 3; ++slot) {
        const int top = tops[slot];
        auto* header = new QLabel(content.headers[slot], page.get());
        header->setFont(labelFont);
        header->move(toPixels(120), toPixels(top));
        header->adjustSize();
        auto* heading = new QLabel(carinfo::columnHeading(), page.get());
        heading->setFont(labelFont);
        heading->setGeometry(toPixels(120), toPixels(top + 210), toPixels(8055), toPixels(195));
        auto* list = new QListView(page.get());
        list->setUniformItemSizes(true);
        list->setFont(listFont);
        list->setModel(new QStringListModel(content.lines[static_cast<size_t>(slot)], list));
        list->setGeometry(0, toPixels(top + 450), toPixels(8205), toPixels(1530));
    }
    const struct {
        const char* caption;
        int left, width;
    } buttons[] = {{"Previous", 120, 855}, {"Next", 1080, 855}, {"Return", 2025, 1095}};
    for (const auto& button : buttons)
        (new QPushButton(button.caption, page.get()))
            ->setGeometry(toPixels(button.left), toPixels(6405), toPixels(button.width), toPixels(375));
    return page;
}

void BM_PageAlone(benchmark::State& state) {
    const PageContent content = pageOneContent();
    if (content.lines.size() != 3) {
        state.SkipWithError(problem.empty() ? "page 1 was not shown" : problem.c_str());
        return;
    }
    benchsupport::PeakMemory::reset();
    benchsupport::timeWindowToFirstPaint(state, [&] { return plainPage(content); });
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

} // namespace

int main(int argc, char* argv[]) {
    benchsupport::BenchOptions options(argc, argv);
    const int scale = options.number("--scale", 500);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(options.count(), options.arguments());
    benchmark::Initialize(&options.count(), options.arguments());

    // A message box would wait for a user who is not there: note it and close it.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (problem.empty())
                problem = "message box: " + box->text().toStdString();
            box->accept();
        }
    });
    watchdog.start(50);

    int status = 0;
    try {
        // The catalogue lives in a drive folder of its own for this run.
        benchsupport::SampleFolder folder;
        benchCar = benchcarinfo::writeInfoSample(folder, scale);
        std::cout << benchCar.source << "\ncar " << benchCar.maker << " " << benchCar.carNo << " class "
                  << benchCar.carClass << ": " << benchCar.rows << " specification rows\n";
        carlookup::registerCarLookupForms();

        benchmark::RegisterBenchmark("QueriesAlone", BM_QueriesAlone)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("PageAlone", BM_PageAlone)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("Information", BM_Information)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30)
            ->UseManualTime();
        // The command's benchmark sets its own elapsed and processor times, both to page 1 painted.
        benchsupport::BenchReport reporter({{"Information", {"QueriesAlone"}, "goal: at most 1.5"},
                                            {"Information", {"QueriesAlone", "PageAlone"}, "the floor: 1"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // The windows go before the application does.
        while (forms::Forms::Count() > 0)
            forms::Forms::Item(forms::Forms::Count() - 1).Unload();
        settle();
    } catch (const std::exception& error) {
        std::cerr << "bench_carinfo_information: " << error.what() << "\n";
        status = 1;
    }
    return status;
}
