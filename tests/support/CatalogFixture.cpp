/*
 * Writes SQLite files that serve as test catalogues. writeSqliteFile replaces the file and, in one
 * transaction, creates each Table, binds and inserts its rows, then runs its extra statements.
 * changeLeavingWal switches a file to WAL mode and runs one statement with the checkpoint on close
 * turned off, so the change stays in the -wal file. CatalogFolder makes a fresh temporary folder,
 * points VEXORIN_DRIVE_C at it, and deletes it when destroyed.
 */
#include "tests/support/CatalogFixture.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>

namespace testsupport {
namespace {

// Deleters for unique_ptr, so the handle is closed or finalized on every path, including when a
// throw leaves early.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// Any failure throws, with SQLite's message (or "unknown error" when none is given) and the SQL
// that failed. The message is freed first.
void exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("fixture: " + text + " in: " + sql);
    }
}

// Column entries are used as whole declarations, such as "PartsNo TEXT", and the table name is
// double-quoted.
void writeTable(sqlite3* db, const Table& table) {
    std::string create = "CREATE TABLE \"" + table.name + "\" (";
    for (size_t i = 0; i < table.columns.size(); ++i)
        create += (i ? ", " : "") + table.columns[i];
    exec(db, create + ")");
    if (!table.rows.empty()) {
        std::string insert = "INSERT INTO \"" + table.name + "\" VALUES (";
        // One placeholder per column: three columns give "(?,?,?)".
        for (size_t i = 0; i < table.columns.size(); ++i)
            insert += i ? ",?" : "?";
        insert += ")";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(db));
        std::unique_ptr<sqlite3_stmt, StmtFinalizer> stmt(raw);
        for (const Row& row : table.rows) {
            // A row of the wrong width throws instead of inserting a partial row.
            if (row.size() != table.columns.size())
                throw std::runtime_error("fixture: row width differs from the columns of " + table.name);
            for (size_t i = 0; i < row.size(); ++i) {
                const int index = static_cast<int>(i) + 1;
                // Indexes start at 1. Text is bound with its length and SQLITE_TRANSIENT, so
                // SQLite keeps its own copy. Any value that is neither text nor long long is bound
                // as Null.
                if (const auto* text = std::get_if<std::string>(&row[i]))
                    sqlite3_bind_text(raw, index, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
                else if (const auto* number = std::get_if<long long>(&row[i]))
                    sqlite3_bind_int64(raw, index, *number);
                else
                    sqlite3_bind_null(raw, index);
            }
            if (sqlite3_step(raw) != SQLITE_DONE)
                throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(db));
            // Resetting lets the same statement run for the next row. Every column is bound again
            // each time, so no value carries over.
            sqlite3_reset(raw);
        }
    }
    // Runs after the rows are in, for example a CREATE VIEW.
    for (const std::string& statement : table.statements)
        exec(db, statement);
}

// The file opened for writing, created when it does not exist.
std::unique_ptr<sqlite3, DbCloser> openFile(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open(file.string().c_str(), &raw);
    // Wrapped before rc is checked, because a failed sqlite3_open can still return a handle that
    // needs closing.
    std::unique_ptr<sqlite3, DbCloser> db(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("fixture: cannot open " + file.string());
    return db;
}

} // namespace

void writeSqliteFile(const std::filesystem::path& file, const std::vector<Table>& tables) {
    // Removing the file first means no tables from an earlier write remain.
    std::filesystem::remove(file);
    const auto db = openFile(file);
    exec(db.get(), "BEGIN");
    for (const Table& table : tables)
        writeTable(db.get(), table);
    exec(db.get(), "COMMIT");
}

void changeLeavingWal(const std::filesystem::path& file, const std::string& sql) {
    const auto db = openFile(file);
    exec(db.get(), "PRAGMA journal_mode = WAL");
    // As a writer that was stopped before it folded its log into the file.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    exec(db.get(), sql);
}

CatalogFolder::CatalogFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    // Draws random names until one is free.
    do
        m_driveC = base / ("vexorin-drive-" + std::to_string(random()));
    while (std::filesystem::exists(m_driveC));
    std::filesystem::create_directories(dataDir());
    m_environment.set("VEXORIN_DRIVE_C", m_driveC.c_str());
}

CatalogFolder::~CatalogFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(m_driveC, ignored);
}

void CatalogFolder::write(const std::string& fileName, const std::vector<Table>& tables) const {
    writeSqliteFile(dataDir() / fileName, tables);
}

} // namespace testsupport
