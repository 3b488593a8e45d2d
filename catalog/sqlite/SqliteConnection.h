// Owner of one SQLite connection: a catalogue file opened read-only, or the
// in-memory database that holds the copies of a Jet file's tables. A file
// comes from outside: each statement on it is bounded in steps and time, each
// value in length, so that no file makes a query run or grow without end.
//
// Errors: throws CatalogError naming the file and SQLite's own description.
#pragma once

#include "catalog/sqlite/SqliteStatement.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace catalog {

class SqliteConnection {
public:
    // Opens an existing SQLite file read-only without ever creating a journal,
    // WAL, shared-memory or lock file beside it. Refuses a file whose -wal
    // file holds committed changes, which reading the file alone would miss.
    static SqliteConnection openReadOnly(const std::string& path);
    // A new, empty in-memory database, writable, for copies of Jet tables.
    static SqliteConnection openMemory(const std::string& description);

    ~SqliteConnection();
    // Neither copied nor moved: statements keep the address of the connection
    // they were prepared on, and SQLite the address of its statement bound.
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // What the connection reads, for messages: the file's path.
    const std::string& description() const { return m_description; }
    // Runs statements without results; throws on failure.
    void exec(const std::string& sql);
    // A prepared statement of that SQL: one kept from an earlier query when
    // there is one, so that repeated queries are not prepared again.
    SqliteStatement prepare(const std::string& sql);
    // Keeps a statement for prepare() to hand out again (reset, unbound).
    void recycle(const std::string& sql, SqliteStatement statement) noexcept;
    // Throws CatalogError: what + the connection's last SQLite message.
    [[noreturn]] void fail(const std::string& what) const;

private:
    // Statements are prepared on the connection's handle, and start the bound.
    friend class SqliteStatement;

    // The bound of one statement on a file (see the top of this file).
    struct StatementBound {
        std::uint64_t maxSteps = 0;
        std::chrono::milliseconds maxTime{0};
        std::uint64_t steps = 0;
        std::chrono::steady_clock::time_point deadline;
        bool passed = false;
    };

    // Opens uri with the sqlite3_open_v2 flags, its statements held within
    // bound when it has one; throws CatalogError "<failure>: <SQLite's message>".
    SqliteConnection(const std::string& uri, int flags, std::string description, const std::string& failure,
                     std::unique_ptr<StatementBound> bound = nullptr);
    // Starts the bound anew for a statement that is about to run.
    void startStatement() const;
    static int checkBound(void* bound);

    sqlite3* m_db = nullptr;
    // Only on a file.
    std::unique_ptr<StatementBound> m_bound;
    std::string m_description;
    std::multimap<std::string, SqliteStatement> m_statements;
};

} // namespace catalog
