// Owner of one prepared SQLite statement on a SqliteConnection.
//
// Errors: throws CatalogError naming the connection's file and SQLite's message.
#pragma once

#include "catalog/base/FieldValue.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace catalog {

class SqliteConnection;

class SqliteStatement {
public:
    SqliteStatement() = default;
    // The connection must outlive the statement.
    SqliteStatement(const SqliteConnection& connection, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1.
    // Binds a copy of the value.
    void bind(int index, const FieldValue& value);
    // Binds a copy of the size bytes at data.
    void bindBlobCopy(int index, const void* data, int size);
    // Binds the text where it stands, not copied: it must stay in place and
    // unchanged until the statement has run with it and the parameter is bound anew.
    void bindTextInPlace(int index, std::string_view text);
    // True when a row is ready, false when the statement is done.
    bool step();
    void reset();
    // Unbinds every parameter (each reads as Null until bound again).
    void clearBindings();
    // False for a statement default-made or moved from.
    bool prepared() const { return m_stmt != nullptr; }
    // The connection it was prepared on.
    const SqliteConnection* connection() const { return m_connection; }

    int columnCount() const;
    std::string columnName(int column) const;
    FieldValue value(int column) const;
    std::int64_t int64(int column) const;
    bool isNull(int column) const;
    // Text of a column of the current row; empty for Null.
    std::string text(int column) const;

private:
    // Reads the columns of a row straight from the statement, one SQLite call each.
    friend class ResultRows;

    [[noreturn]] void fail(const std::string& what) const;
    const SqliteConnection* m_connection = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace catalog
