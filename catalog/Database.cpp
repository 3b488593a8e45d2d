/*
 * Gives Database its behaviour through its Impl. Each public method first refuses a Database that
 * holds no Impl, then the Impl refuses a closed database, and only then reaches the source.
 * Opening a recordset parses the query, translates it against the named table of the source, and
 * hands the new Recordset both the source and the shared open flag, so a closed database is seen
 * by every result it produced.
 */
#include "catalog/Database.h"

#include "catalog/DatabaseImpl.h"
#include "catalog/RecordsetImpl.h"
#include "catalog/base/CatalogError.h"
#include "catalog/query/QueryParser.h"
#include "catalog/query/SqlTranslator.h"

namespace catalog {

// m_path is declared before m_source, so it is initialised from source before the move empties it.
Database::Impl::Impl(std::shared_ptr<CatalogSource> source) : m_path(source->path()), m_source(std::move(source)) {}

void Database::Impl::requireOpen(const char* operation) const {
    if (!*m_open)
        throw CatalogError(std::string(operation) + " on the closed database " + m_path);
}

Recordset Database::Impl::openRecordset(const std::string& query, int type) {
    requireOpen("OpenRecordset");
    // The type is checked before the query is parsed, so a wrong type is reported even for a query
    // that would not parse.
    if (type != 2)
        throw CatalogError("OpenRecordset on " + m_path + ": type " + std::to_string(type) +
                           " is not supported; results are dynasets (type 2)");
    const SelectQuery parsed = parseQuery(query);
    const SqlQuery sql = translateQuery(parsed, m_source->table(parsed.table), m_path);
    return Recordset(std::make_unique<Recordset::Impl>(m_source, m_open, sql, query));
}

void Database::Impl::close() {
    // A second Close throws here. Resetting m_source drops only this reference: recordsets hold
    // their own, so the source lives until they go, but they fail through the shared flag.
    requireOpen("Close");
    *m_open = false;
    m_source.reset();
}

std::vector<TableListing> Database::Impl::listTables() {
    requireOpen("Listing the tables");
    return m_source->listTables();
}

std::vector<std::string> Database::Impl::notes() const {
    requireOpen("Reading the notes");
    return m_source->notes();
}

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

namespace {

[[noreturn]] void nothing(const char* operation) {
    throw CatalogError(std::string(operation) + " on a Database that refers to no database");
}

} // namespace

Recordset Database::OpenRecordset(const std::string& query, int type) {
    if (!m_impl)
        nothing("OpenRecordset");
    return m_impl->openRecordset(query, type);
}

void Database::Close() {
    if (!m_impl)
        nothing("Close");
    m_impl->close();
}

bool Database::isOpen() const {
    // Unlike the other operations, this one reports false for a Database with no Impl instead of
    // throwing.
    return m_impl && m_impl->isOpen();
}

const std::string& Database::path() const {
    if (!m_impl)
        nothing("path");
    return m_impl->path();
}

std::vector<TableListing> Database::tables() {
    if (!m_impl)
        nothing("Listing the tables");
    return m_impl->listTables();
}

std::vector<std::string> Database::notes() const {
    if (!m_impl)
        nothing("Reading the notes");
    return m_impl->notes();
}

} // namespace catalog
