#include "catalog/sqlite/SqliteConnection.h"

#include "catalog/base/CatalogError.h"
#include "catalog/base/OccupiedBytes.h"
#include "catalog/base/SecondsText.h"
#include "catalog/sqlite/SqlFunctions.h"
#include "catalog/sqlite/WalFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace catalog {
namespace {

// A file URI for sqlite3_open_v2, every character that a URI reserves
// percent-encoded, so that any path names exactly that file.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    std::string normalised = path;
#ifdef _WIN32
    for (char& c : normalised)
        if (c == '\\')
            c = '/';
    if (normalised.size() > 1 && normalised[1] == ':')
        uri += "///";
#endif
    for (const unsigned char c : normalised) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// True when the file's header marks it as a WAL database (read and write
// versions 2): reading such a file through the ordinary path would create
// its -shm file beside it.
bool isWalFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header))
        return false;
    return header[18] == 2 || header[19] == 2;
}

// The longest text or blob a catalogue file's statement may make: far more
// than any catalogue value, far less than memory.
const int MaxValueBytes = 16 << 20;
// How often SQLite asks whether a statement may go on, in virtual machine steps.
const int StepsPerCheck = 1000;

} // namespace

SqliteConnection::SqliteConnection(const std::string& uri, int flags, std::string description,
                                   const std::string& failure, std::unique_ptr<StatementBound> bound)
    : m_bound(std::move(bound)), m_description(std::move(description)) {
    const int rc = sqlite3_open_v2(uri.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A constructor that throws runs no destructor: the handle SQLite made for its message closes here.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close_v2(m_db);
        throw CatalogError(failure + ": " + message);
    }
    if (m_bound) {
        sqlite3_progress_handler(m_db, StepsPerCheck, &SqliteConnection::checkBound, m_bound.get());
        sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, MaxValueBytes);
    }
    registerSqlFunctions(m_db);
}

SqliteConnection SqliteConnection::openReadOnly(const std::string& path) {
    // Changes committed to the -wal file and not yet folded into the file
    // cannot be read without writing beside it; the file alone would give old rows.
    if (walHoldsCommits(walPath(path)))
        throw CatalogError("Cannot open the catalogue database " + path + ": its changes in " + walPath(path) +
                           " are not yet folded into it; fold them in with: sqlite3 '" + path +
                           "' 'PRAGMA wal_checkpoint(TRUNCATE)'");
    // mode=ro never writes and, for an ordinary (rollback-journal) file, never
    // creates anything. A WAL file, or any file with a -wal file beside it,
    // would still get its shared-memory file, so it is read as immutable: the
    // program never writes a catalogue, and a catalogue is not changed while
    // the program reads it.
    std::string uri = fileUri(path) + "?mode=ro";
    std::error_code error;
    if (isWalFile(path) || std::filesystem::exists(walPath(path), error))
        uri += "&immutable=1";
    // A sound query of a catalogue file takes a few steps for each byte it
    // occupies; a view or a generated field could ask for any number, or any length.
    const std::uint64_t size = occupiedBytes(path);
    auto bound = std::make_unique<StatementBound>();
    bound->maxSteps = (std::uint64_t{16} << 20) + 256 * size;
    bound->maxTime = std::chrono::milliseconds(5000 + 500 * (size >> 20));
    return SqliteConnection(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, path,
                            "Cannot open the catalogue database " + path, std::move(bound));
}

SqliteConnection SqliteConnection::openMemory(const std::string& description) {
    return SqliteConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, description,
                            "Cannot create the in-memory copy of " + description);
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close_v2 defers the close until every statement is finalized,
    // and never fails in a way a destructor could report.
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

SqliteStatement SqliteConnection::prepare(const std::string& sql) {
    const auto kept = m_statements.find(sql);
    if (kept == m_statements.end())
        return SqliteStatement(*this, sql);
    SqliteStatement statement = std::move(kept->second);
    m_statements.erase(kept);
    return statement;
}

void SqliteConnection::recycle(const std::string& sql, SqliteStatement statement) noexcept {
    // A few shapes of query recur; beyond that many, keeping more only costs memory.
    const size_t Kept = 32;
    if (!statement.prepared() || m_statements.size() >= Kept)
        return;
    statement.reset();
    statement.clearBindings();
    try {
        m_statements.emplace(sql, std::move(statement));
    } catch (...) {
        // Out of memory: the statement is simply finalized.
    }
}

void SqliteConnection::exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw CatalogError("SQLite failed on " + m_description + ": " + text);
    }
}

void SqliteConnection::startStatement() const {
    if (!m_bound)
        return;
    m_bound->steps = 0;
    m_bound->deadline = std::chrono::steady_clock::now() + m_bound->maxTime;
    m_bound->passed = false;
}

int SqliteConnection::checkBound(void* context) {
    auto* bound = static_cast<StatementBound*>(context);
    bound->steps += StepsPerCheck;
    bound->passed = bound->steps > bound->maxSteps || std::chrono::steady_clock::now() > bound->deadline;
    return bound->passed ? 1 : 0;
}

void SqliteConnection::fail(const std::string& what) const {
    if (m_bound && m_bound->passed && m_db && sqlite3_errcode(m_db) == SQLITE_INTERRUPT)
        throw CatalogError(what + ": the query was stopped after " + std::to_string(m_bound->steps) +
                           " steps, past the bound of " + std::to_string(m_bound->maxSteps) + " steps or " +
                           secondsText(m_bound->maxTime) +
                           " for a file of this size; the file may hold a runaway query or be damaged");
    const char* message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
    throw CatalogError(what + ": " + message);
}

} // namespace catalog
