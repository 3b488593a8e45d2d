// The car lookup on a maker of the sample catalogue: choosing the maker (its
// models listed into Car Select) and Search on the sample's fleet car, whose
// front suspension has thousands of lines, each beside its catalogue queries
// alone (open, query, read the fields that the form reads from every row,
// close) in the same run. Prints the ratio of each pair (medians with
// repetitions, also with --benchmark_report_aggregates_only) and the peak
// resident memory of each benchmark.
//
// Timed: ChooseMaker from the choice in Combo1 until Combo2 holds every model
// and the events that follow (the model list's update and paint) have been
// processed; Search from the click of Search until the parts list pages are
// shown and filled and page 1, in front, has painted (Car Select hidden).
// Setting up the other maker before each choice, and closing the pages after
// each search, are not timed; each baseline query runs after the same untimed
// work, so that both sides start from the same caches and heap.
//
// PageAlone times page 1 of the search made of plain Qt widgets, its lines
// given, until its first paint: with the search's queries it is the floor of
// Search, and Search's ratio to both says how far it is from that floor.
//
//     bench_carlookup [--scale N] [--maker NAME] [benchmark flags]
#include "bench/support/BenchOptions.h"
#include "bench/support/BenchReport.h"
#include "bench/support/FirstPaint.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/SampleFolder.h"
#include "carlookup/CarLookupForms.h"
#include "carlookup/PartsList.h"
#include "carlookup/PartsSearch.h"
#include "carlookup/Ptn2.h"
#include "catalog/DBEngine.h"
#include "catalog/paths/CatalogFiles.h"
#include "forms/ComboBox.h"
#include "forms/CommandButton.h"
#include "forms/Fonts.h"
#include "forms/Forms.h"
#include "forms/ListBox.h"
#include "forms/OptionButton.h"
#include "forms/Twips.h"

#include <QApplication>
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
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString FleetModel = "FLEET (ALL TYPES)";

struct Setting {
    QString maker;
    long models = 0;
    QString fleetCarNo;
    int fleetIndex = -1; // its place in the model list
    long classes = 0;
    long lines = 0;             // front suspension rows of the fleet car
    long items = 0;             // list items they give
    QStringList firstPageLines; // the items of page 1, for PageAlone
};
Setting setting;

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

catalog::Database openMaker(const QString& maker = setting.maker) {
    return catalog::DBEngine::Workspaces(0).OpenDatabase(catalog::makerDatabasePath(maker.toStdString()));
}

// The listing's query alone, with the catalogue calls the listing makes: the
// count, then every model's name and number.
long modelsOf(const QString& maker) {
    catalog::Database db = openMaker(maker);
    catalog::Recordset rows = db.OpenRecordset(carlookup::Ptn2::modelQuery(maker), 2);
    long read = 0;
    if (rows.RecordCount() >= 1) {
        rows.MoveFirst();
        while (!rows.Eof()) {
            benchmark::DoNotOptimize(rows.Fields("CarName").toText());
            benchmark::DoNotOptimize(rows.Fields("CarNo").toText());
            ++read;
            rows.MoveNext();
        }
    }
    rows.Close();
    db.Close();
    return read;
}

// The search's queries alone, with the catalogue calls the search makes: the
// classes with their count, then the lines with their count and every field
// that the pages show.
long searchAlone() {
    catalog::Database db = openMaker();
    catalog::Recordset rows = db.OpenRecordset(carlookup::PartsSearch::classQuery(setting.fleetCarNo), 2);
    benchmark::DoNotOptimize(rows.RecordCount());
    rows.MoveFirst();
    while (!rows.Eof()) {
        benchmark::DoNotOptimize(rows.Fields("Class"));
        rows.MoveNext();
    }
    rows = db.OpenRecordset(carlookup::PartsSearch::detailQuery(setting.fleetCarNo, "1"), 2);
    benchmark::DoNotOptimize(rows.RecordCount());
    long read = 0;
    rows.MoveFirst();
    for (; !rows.Eof(); rows.MoveNext(), ++read)
        for (const char* field : {"DispLevel", "PartsName", "RL", "PartsNo", "BearingNo", "OtherMk", "Class"})
            benchmark::DoNotOptimize(rows.Fields(field));
    rows.Close();
    db.Close();
    return read;
}

carlookup::Ptn2& carSelect() {
    return forms::Forms::Default<carlookup::Ptn2>("Ptn2");
}

int makerIndex(const QString& maker) {
    auto& makers = carSelect().control<forms::ComboBox>("Combo1");
    for (int i = 0; i < makers.ListCount(); ++i)
        if (makers.List(i) == maker)
            return i;
    throw std::runtime_error("no maker " + maker.toStdString() + " in the maker list");
}

// The maker after the benchmark's maker in the maker list.
int anotherMakerIndex() {
    return (makerIndex(setting.maker) + 1) % carSelect().control<forms::ComboBox>("Combo1").ListCount();
}

// Another maker chosen (its models listed), so that choosing the maker lists its models anew.
void chooseAnotherMaker() {
    carSelect().control<forms::ComboBox>("Combo1").setListIndex(anotherMakerIndex());
}

std::vector<forms::Form*> pages() {
    std::vector<forms::Form*> found;
    for (int i = 0; i < forms::Forms::Count(); ++i)
        if (forms::Forms::Item(i).Name() == "PartsList")
            found.push_back(&forms::Forms::Item(i));
    return found;
}

// The listing's query alone, each time right after the other maker's models
// have been listed into Car Select untimed, as ChooseMaker starts each choice:
// both start from the same state of the caches and the heap.
void BM_ModelsAlone(benchmark::State& state) {
    benchsupport::PeakMemory::reset();
    for (auto _ : state) {
        state.PauseTiming();
        carSelect().control<forms::ComboBox>("Combo1").setListIndex(makerIndex(setting.maker));
        chooseAnotherMaker();
        settle();
        state.ResumeTiming();
        if (modelsOf(setting.maker) != setting.models)
            state.SkipWithError("the queries read another number of rows");
    }
    state.counters["rows"] = double(setting.models);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

void BM_ChooseMaker(benchmark::State& state) {
    auto& models = carSelect().control<forms::ComboBox>("Combo2");
    benchsupport::PeakMemory::reset();
    for (auto _ : state) {
        state.PauseTiming();
        chooseAnotherMaker();
        const int index = makerIndex(setting.maker);
        settle();
        state.ResumeTiming();
        carSelect().control<forms::ComboBox>("Combo1").setListIndex(index);
        // The model list hears of its models and is painted anew.
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (models.ListCount() != setting.models)
            state.SkipWithError("Car Select did not list every model");
        state.ResumeTiming();
    }
    state.counters["rows"] = double(setting.models);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

// A search of the fleet car whose pages are closed again by Return, untimed.
void searchAndReturn() {
    carSelect().control<forms::CommandButton>("Command2").Click();
    settle();
    const std::vector<forms::Form*> shown = pages();
    if (!shown.empty())
        shown.front()->control<forms::CommandButton>("Command1").Click();
    settle();
}

// The search's queries alone, each time right after a search whose pages were
// closed untimed, as each timed Search starts: both start from the same state
// of the caches and the heap.
void BM_SearchAlone(benchmark::State& state) {
    carSelect().control<forms::ComboBox>("Combo2").setListIndex(setting.fleetIndex);
    settle();
    benchsupport::PeakMemory::reset();
    for (auto _ : state) {
        state.PauseTiming();
        searchAndReturn();
        state.ResumeTiming();
        if (searchAlone() != setting.lines)
            state.SkipWithError("the queries read another number of rows");
    }
    state.counters["rows"] = double(setting.lines);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

void BM_Search(benchmark::State& state) {
    carSelect().control<forms::ComboBox>("Combo2").setListIndex(setting.fleetIndex);
    settle();
    benchsupport::PeakMemory::reset();
    for (auto _ : state) {
        // The clock stops once page 1, in front of the others, has painted: the user can read it from here.
        benchsupport::FirstPaint pageOne([](QWidget* window) {
            return window->objectName() == "PartsList" && window->windowTitle().startsWith("1/");
        });
        carSelect().control<forms::CommandButton>("Command2").Click();
        const bool painted = pageOne.wait(5000);

        state.PauseTiming();
        const std::vector<forms::Form*> shown = pages();
        long items = 0;
        for (forms::Form* page : shown)
            items += page->control<forms::ListBox>("List1").ListCount();
        if (long(shown.size()) != setting.classes || items != setting.items || carSelect().Visible() || !painted)
            state.SkipWithError("the pages were not shown and painted with every line");
        if (!shown.empty())
            shown.front()->control<forms::CommandButton>("Command1").Click();
        settle();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(setting.lines);
    state.counters["items"] = double(setting.items);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

// Page 1 of the search as plain Qt widgets, laid out as the page is: its
// heading, its list view holding its lines, its legend and its buttons.
std::unique_ptr<QWidget> plainPage() {
    using forms::toPixels;
    auto page = std::make_unique<QWidget>();
    page->setFixedSize(toPixels(8985), toPixels(4320));
    page->setFont(forms::designFont("MS Sans Serif", 8.25));
    auto* heading = new QLabel(carlookup::PartsList::columnHeading(), page.get());
    heading->setFont(forms::designFont("MS Serif", 8.25));
    heading->setGeometry(toPixels(120), toPixels(195), toPixels(8775), toPixels(165));
    auto* list = new QListView(page.get());
    list->setUniformItemSizes(true);
    list->setFont(forms::designFont("Courier New", 8.25));
    list->setModel(new QStringListModel(setting.firstPageLines, list));
    list->setGeometry(0, toPixels(360), toPixels(8895), toPixels(3210));
    auto* legend = new QLabel(R"(The marked "*" are other make)", page.get());
    legend->setAlignment(Qt::AlignRight | Qt::AlignTop);
    legend->setGeometry(toPixels(6600), toPixels(3600), toPixels(2295), toPixels(270));
    (new QPushButton("Information", page.get()))
        ->setGeometry(toPixels(120), toPixels(3840), toPixels(1095), toPixels(375));
    (new QPushButton("Return", page.get()))->setGeometry(toPixels(1305), toPixels(3840), toPixels(1095), toPixels(375));
    return page;
}

// What no program can do without beside the queries: page 1 with its lines
// made of plain Qt widgets and shown until its first paint.
void BM_PageAlone(benchmark::State& state) {
    benchsupport::PeakMemory::reset();
    benchsupport::timeWindowToFirstPaint(state, plainPage);
    state.counters["items"] = double(setting.firstPageLines.size());
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

// Makes the sample catalogue in folder, shows Car Select with the fleet car
// chosen and counts what the benchmarks are to see.
void prepare(const benchsupport::SampleFolder& folder, int scale) {
    folder.writeSample(scale);
    carlookup::registerCarLookupForms();
    carlookup::Ptn2& form = carSelect();
    form.Load();
    form.Show();
    settle();
    form.control<forms::ComboBox>("Combo1").setListIndex(makerIndex(setting.maker));
    setting.models = form.control<forms::ComboBox>("Combo2").ListCount();
    auto& models = form.control<forms::ComboBox>("Combo2");
    for (int i = 0; i < models.ListCount(); ++i)
        if (models.List(i) == FleetModel)
            setting.fleetIndex = i;
    if (setting.fleetIndex < 0)
        throw std::runtime_error("the sample's maker has no model " + FleetModel.toStdString() + "; scale 2 or more");
    setting.fleetCarNo = form.CarNoList[setting.fleetIndex];
    models.setListIndex(setting.fleetIndex);
    form.control<forms::OptionButton>("Option1(0)").setValue(true);

    // One search to count pages and items.
    form.control<forms::CommandButton>("Command2").Click();
    settle();
    for (forms::Form* page : pages()) {
        ++setting.classes;
        const auto& list = page->control<forms::ListBox>("List1");
        setting.items += list.ListCount();
        for (int i = 0; setting.classes == 1 && i < list.ListCount(); ++i)
            setting.firstPageLines << list.List(i);
    }
    if (setting.classes > 0)
        pages().front()->control<forms::CommandButton>("Command1").Click();
    settle();
    setting.lines = searchAlone();
    std::cout << "maker " << setting.maker.toStdString() << ": " << setting.models << " models; "
              << FleetModel.toStdString() << " (" << setting.fleetCarNo.toStdString() << "): " << setting.classes
              << " classes, " << setting.lines << " front suspension lines, " << setting.items << " list items\n";
}

} // namespace

int main(int argc, char* argv[]) {
    benchsupport::BenchOptions options(argc, argv);
    const int scale = options.number("--scale", 500);
    setting.maker = QString::fromStdString(options.text("--maker", std::string(catalog::CatalogMakers.front())));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(options.count(), options.arguments());
    benchmark::Initialize(&options.count(), options.arguments());

    int status = 0;
    try {
        // The catalogue lives in a drive folder of its own for this run.
        benchsupport::SampleFolder folder;
        // A message box would wait for a user for ever: report it and stop.
        QTimer watchdog;
        watchdog.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::cerr << "bench_carlookup: the program showed \"" << box->text().toStdString() << "\"\n";
                folder.remove();
                std::_Exit(1);
            }
        });
        watchdog.start(200);
        prepare(folder, scale);
        benchmark::RegisterBenchmark("ModelsAlone", BM_ModelsAlone)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("ChooseMaker", BM_ChooseMaker)->Unit(benchmark::kMillisecond)->Iterations(30);
        benchmark::RegisterBenchmark("SearchAlone", BM_SearchAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
        benchmark::RegisterBenchmark("PageAlone", BM_PageAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
        benchmark::RegisterBenchmark("Search", BM_Search)->Unit(benchmark::kMillisecond)->Iterations(10);
        benchsupport::BenchReport reporter({{"ChooseMaker", {"ModelsAlone"}, "goal: at most 1.3"},
                                            {"Search", {"SearchAlone"}, "goal: at most 1.5"},
                                            {"Search", {"SearchAlone", "PageAlone"}, "the floor: 1"}});
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        // The windows go while the application still exists.
        carSelect().Unload();
        settle();
    } catch (const std::exception& error) {
        std::cerr << "bench_carlookup: " << error.what() << "\n";
        status = 1;
    }
    return status;
}
