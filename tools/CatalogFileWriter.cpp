/*
 * Builds the catalogue in an in-memory SQLite database inside one open transaction and copies it
 * to a file with VACUUM INTO.
 */
#include "tools/CatalogFileWriter.h"

#include "catalog/base/AsciiText.h"

#include <stdexcept>

namespace tools {

CatalogFileWriter::CatalogFileWriter() : m_db(catalog::SqliteConnection::openMemory("the catalogue being written")) {
    // All rows added before writeTo() go into this single transaction.
    m_db.exec("BEGIN");
}

// Two fields give an INSERT ending in VALUES (?,?), one placeholder per field in declaration
// order.
catalog::SqliteStatement CatalogFileWriter::addTable(const catalog::TableSpec& table) {
    std::string create = "CREATE TABLE " + catalog::quoteIdentifier(table.name) + " (";
    std::string insert = "INSERT INTO " + catalog::quoteIdentifier(table.name) + " VALUES (";
    for (size_t i = 0; i < table.fields.size(); ++i) {
        create += (i ? ", " : "") + catalog::quoteIdentifier(table.fields[i].name) + " " + table.fields[i].sqlType;
        insert += i ? ",?" : "?";
    }
    m_db.exec(create + ")");
    // Index statements wait until writeTo(), after the rows.
    m_indexes.insert(m_indexes.end(), table.indexes.begin(), table.indexes.end());
    return catalog::SqliteStatement(m_db, insert + ")");
}

void CatalogFileWriter::insert(catalog::SqliteStatement& statement, const Row& row) {
    for (size_t i = 0; i < row.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, row[i]);
    statement.step();
    // Reset lets the same statement take the next row.
    statement.reset();
}

void CatalogFileWriter::writeTo(const std::filesystem::path& file) {
    if (std::filesystem::exists(file))
        throw std::runtime_error(file.string() + " exists already");
    for (const std::string& index : m_indexes)
        m_db.exec(index);
    m_indexes.clear();
    // SQLite refuses VACUUM inside a transaction, so the open one is committed first.
    m_db.exec("COMMIT");
    // Doubles each quote: a file named a'b becomes the literal 'a''b'.
    std::string literal = "'";
    for (const char c : file.string()) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    try {
        m_db.exec("VACUUM INTO " + literal + "'");
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot write " + file.string() + ": " + error.what());
    }
    // Reopens a transaction, as the constructor leaves one.
    m_db.exec("BEGIN");
}

} // namespace tools
