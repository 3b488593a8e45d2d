// The catalogue layer against the raw SQLite C API on a generated PartsMaster
// of 1,000,000 rows (indexed on PartsNo), in the same run: a prefix Like of
// about 100 rows, and the whole table stepped through; the goal for the ratio
// of ours to the raw API is at most 1.3. Each lookup reports the peak resident
// memory of its run; the ratios are medians with repetitions, also with
// --benchmark_report_aggregates_only.
//
// Timed: one lookup as the bearing list makes it, from the query to the last
// field of the last row read as text, on an open database. Both sides do the
// same work with statements prepared once and kept: a filtered query is read in
// one pass into a store that gives the count, then every row of the store is
// read; a whole table is counted by a count(*), then stepped through.
//
// Also the million-row Jet file of the shared test data (unpacked into the
// bench's folder): the first parts-number search on it as a whole process of
// the catalogue tool beside mdb-export of the same table and beside the same
// search on the file converted to our SQLite form; and a repeated search in
// one process beside the same on our form. The ratios are printed at the end.
// A loaded machine disturbs elapsed times: compare medians,
//
//     catalog_bench --benchmark_filter='Jet|Mdb|SqliteForm' --benchmark_repetitions=5
//                   --benchmark_enable_random_interleaving=true          (one command)
//
//     catalog_bench [benchmark flags]
//
// VEXORIN_CATALOG_BENCH_ROWS sets another size of the generated table. Each
// timed loop runs inside runTimed() after one untimed warm-up lookup, so that
// instruction counts of exactly the timed lookups can be taken:
//
//     VEXORIN_CATALOG_BENCH_ROWS=100000 valgrind --tool=callgrind --collect-atstart=no
//         --toggle-collect='*runTimed*' catalog_bench --benchmark_filter='^FullScanOurs$' --benchmark_min_time=0
//
// (one command) counts the instructions of the timed lookups alone; runs with
// the same flags make the same number of lookups, so their counts compare.
#include "bench/support/BenchReport.h"
#include "bench/support/PeakMemory.h"
#include "catalog/DBEngine.h"
#include "catalog/paths/CatalogFiles.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

long rowCount() {
    static const long rows = [] {
        const char* set = std::getenv("VEXORIN_CATALOG_BENCH_ROWS");
        const long asked = set ? std::atol(set) : 0;
        return asked >= 1000 ? asked : 1000000L;
    }();
    return rows;
}

// Five leading digits of the seven-digit parts numbers: 100 of them share it
// (at 1,000,000 rows "01234", 0123400 to 0123499).
std::string prefixPattern() {
    char number[24];
    std::snprintf(number, sizeof number, "%07ld", rowCount() * 1234 / 10000 / 100 * 100);
    return std::string(number, 5);
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// A temporary folder holding the generated catalogue, removed at exit.
class GeneratedCatalogue {
public:
    GeneratedCatalogue() {
        std::random_device random;
        m_folder = fs::temp_directory_path() / ("vexorin-catalog-bench-" + std::to_string(random()));
        fs::create_directories(m_folder);
        m_file = m_folder / catalog::PartsFileName;
        sqlite3* db = nullptr;
        sqlite3_open(m_file.string().c_str(), &db);
        exec(db, "CREATE TABLE PartsMaster (PartsNo TEXT, BearingNo TEXT, OtherMk TEXT)");
        exec(db, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO PartsMaster VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
        const long rows = rowCount();
        for (long i = 0; i < rows; ++i) {
            // Stored order differs from PartsNo order, as in a real catalogue;
            // 7919 is prime, so each number comes once unless it divides the size.
            const long number = (i * 7919) % rows;
            char partsNo[24], bearingNo[24];
            std::snprintf(partsNo, sizeof partsNo, "%07ld", number);
            std::snprintf(bearingNo, sizeof bearingNo, "B%06ld", number % 50000);
            sqlite3_bind_text(insert, 1, partsNo, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, bearingNo, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, number % 7 == 0 ? "*" : "", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db, "COMMIT");
        exec(db, "CREATE INDEX PartsMaster_PartsNo ON PartsMaster(PartsNo COLLATE NOCASE)");
        sqlite3_close(db);
    }
    ~GeneratedCatalogue() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    std::string file() const { return m_file.string(); }
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
    fs::path m_file;
};

const GeneratedCatalogue& catalogue() {
    static const GeneratedCatalogue generated;
    return generated;
}

// The timed loop, apart from the warm-up, for instruction counts (see the top).
[[gnu::noinline]] void runTimed(benchmark::State& state, const std::function<size_t()>& lookup) {
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup());
}

void timeLookups(benchmark::State& state, const std::function<size_t()>& lookup) {
    // Both sides start warm: the file's pages cached, the schema read, the statements prepared.
    benchmark::DoNotOptimize(lookup());
    benchsupport::PeakMemory::reset();
    runTimed(state, lookup);
    state.counters["peak_MiB"] = benchsupport::PeakMemory::MiB();
}

// One lookup as the bearing list makes it: the record count at once, then
// every row with its three fields read by name as texts.
size_t lookupOurs(catalog::Database& db, const std::string& query) {
    catalog::Recordset rs = db.OpenRecordset(query, 2);
    size_t bytes = static_cast<size_t>(rs.RecordCount());
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext())
        for (const char* field : {"PartsNo", "BearingNo", "OtherMk"}) {
            const catalog::FieldValue value = rs.Fields(field);
            bytes += value.isEmpty() ? 1 : value.toText().size();
        }
    rs.Close();
    return bytes;
}

void ours(benchmark::State& state, const std::string& query) {
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(catalogue().file());
    timeLookups(state, [&] { return lookupOurs(db, query); });
}

// A statement prepared once and kept for every lookup, as ours keeps its statements.
class KeptStatement {
public:
    KeptStatement(sqlite3* db, const std::string& sql, const std::string& parameter) : m_parameter(parameter) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~KeptStatement() { sqlite3_finalize(m_statement); }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    // Reset and bound anew for the next lookup.
    sqlite3_stmt* start() {
        sqlite3_reset(m_statement);
        if (!m_parameter.empty())
            sqlite3_bind_text(m_statement, 1, m_parameter.c_str(), -1, SQLITE_STATIC);
        return m_statement;
    }
    // The indexes of the three fields the lookup reads, each found by name once.
    std::vector<int> columns() const {
        std::vector<int> found;
        for (const char* name : {"PartsNo", "BearingNo", "OtherMk"})
            for (int i = 0; i < sqlite3_column_count(m_statement); ++i)
                if (sqlite3_stricmp(sqlite3_column_name(m_statement, i), name) == 0)
                    found.push_back(i);
        return found;
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    std::string m_parameter;
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// A filtered lookup written directly on the C API by a caller that needs the
// count first: one pass copies the rows into a store, whose size is the count;
// then every field of every stored row is read as text.
size_t filteredRaw(KeptStatement& rows, const std::vector<int>& columns) {
    sqlite3_stmt* statement = rows.start();
    std::vector<std::string> store;
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (const int column : columns)
            store.push_back(columnText(statement, column));
    size_t bytes = store.size() / columns.size();
    for (const std::string& stored : store) {
        const std::string value = stored;
        bytes += value.empty() ? 1 : value.size();
    }
    return bytes;
}

// A whole table on the C API: a count(*) first, then the rows stepped through
// with their fields copied out as text.
size_t wholeTableRaw(KeptStatement& count, KeptStatement& rows, const std::vector<int>& columns) {
    size_t bytes = 0;
    sqlite3_stmt* counting = count.start();
    if (sqlite3_step(counting) == SQLITE_ROW)
        bytes += static_cast<size_t>(sqlite3_column_int64(counting, 0));
    sqlite3_stmt* statement = rows.start();
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (const int column : columns) {
            const std::string value = columnText(statement, column);
            bytes += value.empty() ? 1 : value.size();
        }
    return bytes;
}

sqlite3* openRaw() {
    sqlite3* db = nullptr;
    // The same connection mode as ours: read only, one thread, no connection mutex.
    sqlite3_open_v2(catalogue().file().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    return db;
}

void PrefixLikeOurs(benchmark::State& state) {
    ours(state, "SELECT * From PartsMaster WHERE PartsNo Like \"" + prefixPattern() + "*\"");
}
void PrefixLikeRaw(benchmark::State& state) {
    sqlite3* db = openRaw();
    {
        KeptStatement rows(db, "SELECT * FROM PartsMaster WHERE PartsNo LIKE ?1", prefixPattern() + "%");
        const std::vector<int> columns = rows.columns();
        timeLookups(state, [&] { return filteredRaw(rows, columns); });
    }
    sqlite3_close(db);
}
void FullScanOurs(benchmark::State& state) {
    ours(state, "SELECT * From PartsMaster");
}
void FullScanRaw(benchmark::State& state) {
    sqlite3* db = openRaw();
    {
        KeptStatement count(db, "SELECT count(*) FROM PartsMaster", "");
        KeptStatement rows(db, "SELECT * FROM PartsMaster", "");
        const std::vector<int> columns = rows.columns();
        timeLookups(state, [&] { return wholeTableRaw(count, rows, columns); });
    }
    sqlite3_close(db);
}

// The million-row Jet file of the shared test data, unpacked once into the
// bench's folder, and the same table in our SQLite form beside it.
struct MillionRows {
    fs::path jet;
    fs::path sqlite;
    std::string failure;
};

int run(const std::string& command) {
    return std::system((command + " > /dev/null 2>&1").c_str());
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

const MillionRows& millionRows() {
    static const MillionRows files = [] {
        MillionRows made;
        const fs::path packed = fs::path(VEXORIN_TESTDATA) / "jet" / "large" / "PartsNo-1M.mdb.xz";
        if (!fs::exists(packed)) {
            made.failure = "the million-row Jet file is not in the shared test data";
            return made;
        }
        made.jet = catalogue().folder() / "PartsNo-1M.mdb";
        made.sqlite = catalogue().folder() / "PartsNo-1M.sqlite";
        if (std::system(("xz -dc " + quoted(packed.string()) + " > " + quoted(made.jet.string())).c_str()) != 0)
            made.failure = "xz cannot unpack " + packed.string();
        else if (run(quoted(VEXORIN_CATALOG_TOOL) + " convert " + quoted(made.jet.string()) + " " +
                     quoted(made.sqlite.string())) != 0)
            made.failure = "the catalogue tool cannot convert " + made.jet.string();
        return made;
    }();
    return files;
}

// The parts-number search of about a hundred rows, as the search form words it.
const std::string JetQuery = R"(SELECT * From PartsMaster WHERE PartsNo Like "90369-070*")";

// The processor time, user and system, of every process that this one started
// and waited for, with all that they started and waited for in turn.
double childrenProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1000.0 + time.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

const char* const TreeProcessorTime = "tree_cpu_ms";

// A whole process per iteration, from its start to its last line: the first
// answer from a file that no earlier search of that process has read.
void timeProcess(benchmark::State& state, const std::function<std::string(const MillionRows&)>& command) {
    const MillionRows& files = millionRows();
    if (!files.failure.empty()) {
        state.SkipWithError(files.failure.c_str());
        return;
    }
    const std::string line = command(files);
    const double before = childrenProcessorMs();
    for (auto _ : state)
        if (run(line) != 0) {
            state.SkipWithError(("failed: " + line).c_str());
            return;
        }
    state.counters[TreeProcessorTime] =
        benchmark::Counter(childrenProcessorMs() - before, benchmark::Counter::kAvgIterations);
}

void JetFirstQuery(benchmark::State& state) {
    timeProcess(state, [](const MillionRows& files) {
        return quoted(VEXORIN_CATALOG_TOOL) + " query " + quoted(files.jet.string()) + " " + quoted(JetQuery);
    });
}
void MdbExportOfTheTable(benchmark::State& state) {
    if (run("command -v mdb-export") != 0) {
        state.SkipWithError("mdb-export is not installed");
        return;
    }
    timeProcess(state,
                [](const MillionRows& files) { return "mdb-export " + quoted(files.jet.string()) + " PartsMaster"; });
}
void SqliteFormFirstQuery(benchmark::State& state) {
    timeProcess(state, [](const MillionRows& files) {
        return quoted(VEXORIN_CATALOG_TOOL) + " query " + quoted(files.sqlite.string()) + " " + quoted(JetQuery);
    });
}

// A repeated search in one process, on a file unchanged since an earlier search.
void repeatedQuery(benchmark::State& state, fs::path MillionRows::*form) {
    const MillionRows& files = millionRows();
    if (!files.failure.empty()) {
        state.SkipWithError(files.failure.c_str());
        return;
    }
    const std::string file = (files.*form).string();
    const auto search = [&file] {
        catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(file);
        return lookupOurs(db, JetQuery);
    };
    // The first search reads the file; the one after it makes the indexes a repeated search uses.
    search();
    timeLookups(state, search);
}
void JetRepeatedQuery(benchmark::State& state) {
    repeatedQuery(state, &MillionRows::jet);
}
void SqliteFormRepeatedQuery(benchmark::State& state) {
    repeatedQuery(state, &MillionRows::sqlite);
}

BENCHMARK(PrefixLikeRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefixLikeOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullScanRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScanOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(MdbExportOfTheTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JetFirstQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SqliteFormFirstQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JetRepeatedQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteFormRepeatedQuery)->Unit(benchmark::kMicrosecond);

} // namespace

// The ratios of elapsed times, and for the whole processes also the ratio of
// the processor time of their process trees (the Jet reader helper included),
// which a loaded machine disturbs less.
class CatalogReport : public benchsupport::BenchReport {
public:
    using BenchReport::BenchReport;

    void ReportRuns(const std::vector<Run>& runs) override {
        BenchReport::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find(TreeProcessorTime);
            if (run.error_occurred || counter == run.counters.end())
                continue;
            if (run.run_type == Run::RT_Iteration && !m_medians.contains(run.run_name.function_name))
                m_times[run.run_name.function_name] = counter->second.value;
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.function_name] = counter->second.value;
        }
    }

    void Finalize() override {
        BenchReport::Finalize();
        const auto time = [this](const std::string& name) {
            const auto median = m_medians.find(name);
            const auto single = m_times.find(name);
            return median != m_medians.end() ? median->second : single != m_times.end() ? single->second : 0.0;
        };
        const double jet = time("JetFirstQuery");
        const double export_ = time("MdbExportOfTheTable");
        if (jet > 0 && export_ > 0)
            GetOutputStream() << "ratio JetFirstQuery to MdbExportOfTheTable: " << jet / export_
                              << " processor of the process trees\n";
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // A process's time is its elapsed time: the processor time of the bench itself says nothing of it.
    CatalogReport report({
        {"PrefixLikeOurs", {"PrefixLikeRaw"}, "goal: at most 1.3"},
        {"FullScanOurs", {"FullScanRaw"}, "goal: at most 1.3"},
        {"JetFirstQuery", {"MdbExportOfTheTable"}, "goal: at most 1.5, aim 1.0", false},
        {"JetFirstQuery", {"SqliteFormFirstQuery"}, "", false},
        {"JetRepeatedQuery", {"SqliteFormRepeatedQuery"}, "goal: about 1.0"},
    });
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
