// The catalogue layer against the raw SQLite C API on a generated PartsMaster
// of 1,000,000 rows (indexed on PartsNo), in the same run: a prefix Like of
// about 100 rows, and the whole table stepped through. Also the first and a
// repeated query on the largest Jet file of the shared test data. Prints each
// ratio of ours to the raw API at the end (medians with repetitions, also with
// --benchmark_report_aggregates_only); the goal is at most 1.3. Each lookup
// reports the peak resident memory of its run.
//
// Timed: one lookup as the bearing list makes it, from the query to the last
// field of the last row read as text, on an open database. Both sides do the
// same work with statements prepared once and kept: a filtered query is read in
// one pass into a store that gives the count, then every row of the store is
// read; a whole table is counted by a count(*), then stepped through.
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

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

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
        m_file = m_folder / "PartsNo.MDB";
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

fs::path largestJetFile() {
    fs::path largest;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(VEXORIN_TESTDATA) / "jet", error), end; !error && it != end; ++it)
        if (it->path().extension() == ".mdb" && (largest.empty() || it->file_size() > fs::file_size(largest)))
            largest = it->path();
    return largest;
}

std::string firstTable(catalog::Database& db) {
    return "SELECT * From [" + db.tables().front().name + "]";
}

// Each iteration reads a fresh copy, so that no earlier read can serve it.
void JetFirstQuery(benchmark::State& state) {
    const fs::path source = largestJetFile();
    if (source.empty()) {
        state.SkipWithError("no Jet test files");
        return;
    }
    static int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path file = catalogue().folder() / ("jet-" + std::to_string(copy++) + ".mdb");
        fs::copy_file(source, file);
        state.ResumeTiming();
        catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(file.string());
        catalog::Recordset rs = db.OpenRecordset(firstTable(db), 2);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

void JetRepeatedQuery(benchmark::State& state) {
    const fs::path source = largestJetFile();
    if (source.empty()) {
        state.SkipWithError("no Jet test files");
        return;
    }
    {
        catalog::Database first = catalog::DBEngine::Workspaces(0).OpenDatabase(source.string());
        first.OpenRecordset(firstTable(first), 2);
    }
    for (auto _ : state) {
        catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(source.string());
        catalog::Recordset rs = db.OpenRecordset(firstTable(db), 2);
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}

BENCHMARK(PrefixLikeRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrefixLikeOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullScanRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(FullScanOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(JetFirstQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(JetRepeatedQuery)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::BenchReport reporter({{"PrefixLikeOurs", {"PrefixLikeRaw"}, "goal: at most 1.3"},
                                        {"FullScanOurs", {"FullScanRaw"}, "goal: at most 1.3"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
