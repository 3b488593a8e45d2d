/*
 * Wraps one sqlite3_stmt prepared on a connection's handle: binding, stepping and column reads are
 * thin calls on it. step() starts the connection's step and time bound afresh whenever the
 * statement is not already part-way through a run, so one bound covers a run from its first step
 * to its last row. Every failure throws through the connection's fail, which names the file and
 * tells a stop by the bound apart from other errors. Moving hands the handle over and leaves the
 * source unprepared.
 */
#include "catalog/sqlite/SqliteStatement.h"

#include "catalog/base/CatalogError.h"
#include "catalog/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

namespace catalog {

SqliteStatement::SqliteStatement(const SqliteConnection& connection, const std::string& sql)
    : m_connection(&connection) {
    // Only the first statement in sql is compiled; SQL of only whitespace or comments succeeds
    // with m_stmt left null, so prepared() reads false.
    if (sqlite3_prepare_v2(connection.m_db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
        connection.fail("Cannot prepare a query on " + connection.description());
}

SqliteStatement::~SqliteStatement() {
    // sqlite3_finalize on a null handle does nothing, so default-made and moved-from statements
    // destroy cleanly.
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_connection(other.m_connection), m_stmt(std::exchange(other.m_stmt, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held until now is finalized before the other's handle is taken over.
        sqlite3_finalize(m_stmt);
        m_connection = other.m_connection;
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void SqliteStatement::fail(const std::string& what) const {
    m_connection->fail(what + " on " + m_connection->description());
}

void SqliteStatement::bind(int index, const FieldValue& value) {
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else if (value.isText()) {
        const std::string text = value.toText();
        // The text is a local copy, so SQLITE_TRANSIENT makes SQLite copy it before it goes out of
        // scope.
        rc = sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto integer = value.integerValue()) {
        rc = sqlite3_bind_int64(m_stmt, index, *integer);
    } else {
        // A value that is neither Null, text nor an integer is bound as a double.
        rc = sqlite3_bind_double(m_stmt, index, *value.realValue());
    }
    if (rc != SQLITE_OK)
        fail("Cannot bind a query parameter");
}

void SqliteStatement::bindBlobCopy(int index, const void* data, int size) {
    if (sqlite3_bind_blob(m_stmt, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK)
        fail("Cannot bind a query parameter");
}

void SqliteStatement::bindTextInPlace(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite read the caller's bytes at each step, which is why they must stay
    // in place.
    if (sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        fail("Cannot bind a query parameter");
}

bool SqliteStatement::step() {
    // sqlite3_stmt_busy is false before the first step and after a run ends or is reset, so only a
    // fresh run restarts the bound.
    if (!sqlite3_stmt_busy(m_stmt))
        m_connection->startStatement();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A stop by checkBound arrives here as SQLITE_INTERRUPT, which the connection's fail reports
    // as a passed bound.
    fail("Cannot read the rows of a query");
}

void SqliteStatement::reset() {
    // The return code is ignored: it only repeats the last step's error, which step has already
    // thrown.
    sqlite3_reset(m_stmt);
}

void SqliteStatement::clearBindings() {
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

std::string SqliteStatement::columnName(int column) const {
    const char* name = sqlite3_column_name(m_stmt, column);
    // A null name, from a failed allocation, reads as empty.
    return name ? name : "";
}

FieldValue SqliteStatement::value(int column) const {
    // One call to SQLite for the column, not one per question about it: the
    // statement belongs to one thread, so its unprotected value is safe to read.
    sqlite3_value* const value = sqlite3_column_value(m_stmt, column);
    // The type is taken once, before any conversion, and chooses how the value is read.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return FieldValue::null();
    case SQLITE_INTEGER:
        return FieldValue::integer(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return FieldValue::real(sqlite3_value_double(value));
    default: {
        // Text, and a blob read as its bytes.
        const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // A blob comes through sqlite3_value_text, and its size is read after that call so that it
        // measures the same bytes; the explicit length keeps embedded NUL bytes.
        return FieldValue::text(data ? data : "", data ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0);
    }
    }
}

std::int64_t SqliteStatement::int64(int column) const {
    // A Null column reads as 0.
    return sqlite3_column_int64(m_stmt, column);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::string SqliteStatement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // The size is read after the text call, so both describe the same form; for Null the pointer
    // is null and the size 0, which gives empty text.
    return std::string(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
}

} // namespace catalog
