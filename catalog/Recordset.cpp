/*
 * Runs a translated query and walks its rows for Recordset. The Impl either streams, counting the
 * rows with a separate statement and then stepping the select statement as the caller moves, or
 * reads every row into ResultRows when it opens and moves by index. Statements come from the
 * source and go back to it through recycle under their SQL text. Each public Recordset method
 * first checks for an Impl; the Impl then checks that both the result and its database are open,
 * and wraps errors with the query text and the file.
 */
#include "catalog/Recordset.h"

#include "catalog/RecordsetImpl.h"
#include "catalog/base/AsciiText.h"
#include "catalog/base/CatalogError.h"
#include "catalog/sqlite/SqliteConnection.h"

#include <limits>

namespace catalog {

Recordset::Impl::Impl(std::shared_ptr<CatalogSource> source, std::shared_ptr<const bool> databaseOpen,
                      const SqlQuery& query, std::string queryText)
    : m_source(std::move(source)), m_databaseOpen(std::move(databaseOpen)), m_parameters(query.parameters),
      m_queryText(std::move(queryText)), m_sql(query.select), m_streamed(!query.count.empty()) {
    // Any CatalogError from preparing, binding or stepping is thrown again with the query and the
    // file named.
    try {
        if (m_streamed) {
            SqliteStatement count = m_source->prepare(query.count);
            bindAll(count);
            count.step();
            const auto total = count.int64(0);
            // The count statement goes back as soon as its one row is read, under its own SQL
            // text.
            m_source->recycle(query.count, std::move(count));
            // A total beyond long is clamped: where long has 32 bits, 3000000000 rows report
            // 2147483647.
            m_count = total > static_cast<std::int64_t>(std::numeric_limits<long>::max())
                          ? std::numeric_limits<long>::max()
                          : static_cast<long>(total);
        }
        m_statement = m_source->prepare(query.select);
        bindAll(m_statement);
        // A leading rowid column serves ordering only and is left out of the names callers see.
        for (int i = query.leadingRowid ? 1 : 0; i < m_statement.columnCount(); ++i)
            m_names.push_back(m_statement.columnName(i));
        if (m_streamed)
            m_hasRow = m_statement.step();
        else
            readAllRows(query.leadingRowid);
    } catch (const CatalogError& error) {
        fail(error.what());
    }
}

Recordset::Impl::~Impl() {
    m_source->recycle(m_sql, std::move(m_statement));
}

void Recordset::Impl::readAllRows(bool leadingRowid) {
    m_rows = ResultRows(static_cast<int>(m_names.size()));
    std::vector<std::int64_t> rowids;
    // Rows count as in stored order while each rowid exceeds the one before; one step back and all
    // are put in rowid order afterwards, so rowids 3, 7, 5 come out as 3, 5, 7.
    bool inStoredOrder = true;
    while (m_statement.step()) {
        if (leadingRowid) {
            const std::int64_t rowid = m_statement.int64(0);
            inStoredOrder = inStoredOrder && (rowids.empty() || rowids.back() < rowid);
            rowids.push_back(rowid);
        }
        m_rows.append(m_statement, leadingRowid ? 1 : 0);
    }
    // An index lookup yields the rows in the index's order.
    if (!inStoredOrder)
        m_rows.sortBy(rowids);
    // Every row is stored, so the statement goes back now rather than at close.
    m_source->recycle(m_sql, std::move(m_statement));
    const size_t total = m_rows.size();
    m_count = total > static_cast<size_t>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                            : static_cast<long>(total);
    m_hasRow = total > 0;
}

void Recordset::Impl::bindAll(SqliteStatement& statement) const {
    for (size_t i = 0; i < m_parameters.size(); ++i)
        statement.bind(static_cast<int>(i) + 1, m_parameters[i]);
}

void Recordset::Impl::fail(const std::string& what) const {
    throw CatalogError("Query \"" + m_queryText + "\" on " + m_source->path() + ": " + what);
}

void Recordset::Impl::failClosed(const char* operation) const {
    // The database's state is checked first, so a closed result of a closed database reports the
    // database.
    if (!*m_databaseOpen)
        fail(std::string(operation) + " on a result whose database has been closed");
    fail(std::string(operation) + " on a closed result");
}

void Recordset::Impl::failField(std::string_view name, const char* why) const {
    fail("Fields(\"" + std::string(name) + "\"): " + why);
}

void Recordset::Impl::failPastEnd() const {
    fail("MoveNext: there is no current row (already past the last row)");
}

// Clearing the current row makes Eof true and Fields refuse after a failed step.
void Recordset::Impl::failMove(const char* operation, const CatalogError& error) {
    m_hasRow = false;
    fail(std::string(operation) + ": " + error.what());
}

long Recordset::Impl::recordCount() const {
    requireOpen("RecordCount");
    return m_count;
}

void Recordset::Impl::moveFirst() {
    requireOpen("MoveFirst");
    // m_count is the stored row total, or the count query's total for a streamed result.
    if (m_count == 0)
        fail("MoveFirst: the result has no rows");
    // Callers move first right after the open: the statement already stands
    // on the first row, and running the query again would repeat all its work.
    if (m_hasRow && m_position == 0)
        return;
    // Reset rewinds the streamed statement so the step below lands on row 0; a stored result only
    // sets the index.
    if (m_streamed)
        m_statement.reset();
    m_position = 0;
    stepOrFail("MoveFirst");
}

int Recordset::Impl::matchField(std::string_view name) const {
    const size_t known = m_known.size();
    // Known names match exactly as first asked; another spelling of the same field is matched anew
    // below and remembered too.
    for (size_t i = 0; i < known; ++i) {
        if (m_known[i].name == name) {
            // The hint moves to the entry after the match, wrapping to 0: with three known names,
            // a match at entry 2 sets it to 0.
            m_nextKnown = i + 1 < known ? static_cast<unsigned>(i + 1) : 0;
            return m_known[i].index;
        }
    }
    for (size_t i = 0; i < m_names.size(); ++i) {
        if (equalsIgnoringAsciiCase(m_names[i], name)) {
            // A few names at most are asked for; past that many, matching anew is cheap enough.
            if (known < 16)
                m_known.push_back({std::string(name), static_cast<int>(i)});
            m_nextKnown = 0;
            return static_cast<int>(i);
        }
    }
    // field() turns -1 into an error naming the field.
    return -1;
}

std::vector<std::string> Recordset::Impl::fieldNames() const {
    requireOpen("Fields");
    return m_names;
}

void Recordset::Impl::close() {
    requireOpen("Close");
    // With m_open cleared, a second Close fails in requireOpen; stored rows are freed now rather
    // than at destruction.
    m_open = false;
    m_hasRow = false;
    m_source->recycle(m_sql, std::move(m_statement));
    m_rows = ResultRows();
}

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

namespace {

[[noreturn]] void nothing(const char* operation) {
    throw CatalogError(std::string(operation) + " on a Recordset that refers to no result");
}

} // namespace

// This and each public member below except isOpen refuse a default-constructed or moved-from
// Recordset before reaching the Impl.
long Recordset::RecordCount() const {
    if (!m_impl)
        nothing("RecordCount");
    return m_impl->recordCount();
}

void Recordset::MoveFirst() {
    if (!m_impl)
        nothing("MoveFirst");
    m_impl->moveFirst();
}

void Recordset::MoveNext() {
    if (!m_impl)
        nothing("MoveNext");
    m_impl->moveNext();
}

bool Recordset::Eof() const {
    if (!m_impl)
        nothing("EOF");
    return m_impl->eof();
}

FieldValue Recordset::Fields(const std::string& name) const {
    if (!m_impl)
        nothing("Fields");
    return m_impl->field(std::string_view(name));
}

FieldValue Recordset::Fields(const char* name) const {
    if (!m_impl)
        nothing("Fields");
    // A null name is refused here because field() compares through it.
    if (!name)
        throw CatalogError("Fields without a field name");
    return m_impl->field(name);
}

void Recordset::Close() {
    if (!m_impl)
        nothing("Close");
    m_impl->close();
}

std::vector<std::string> Recordset::fieldNames() const {
    if (!m_impl)
        nothing("Fields");
    return m_impl->fieldNames();
}

bool Recordset::isOpen() const {
    // Reports false for a Recordset with no Impl instead of throwing.
    return m_impl && m_impl->isOpen();
}

} // namespace catalog
