#include "catalog/jet/JetCopy.h"

#include "catalog/base/AsciiText.h"
#include "catalog/base/CatalogError.h"
#include "catalog/base/CatalogSchema.h"
#include "catalog/base/OccupiedBytes.h"
#include "catalog/jet/JetReadStopped.h"
#include "catalog/jet/JetReaderProcess.h"
#include "catalog/jetwire/JetWire.h"
#include "catalog/sqlite/SqliteSchema.h"
#include "catalog/sqlite/SqliteStatement.h"

#include <algorithm>
#include <string_view>

namespace catalog {
namespace {

namespace wire = jetwire;

// SQLite's least limit on the parameters of one statement.
const size_t MaxParameters = 999;

// The SQLite type of a copied field (see ListedField::heldAs).
const char* sqlType(std::uint8_t jetType) {
    switch (jetType) {
    case wire::Boolean:
    case wire::Byte:
    case wire::Int:
    case wire::LongInt:
    case wire::Complex:
        return "INTEGER";
    case wire::Money:
    case wire::Float:
    case wire::Double:
        return "REAL";
    case wire::Numeric:
        return "NUMERIC";
    case wire::Binary:
    case wire::Ole:
        return "BLOB";
    default:
        return "TEXT";
    }
}

// Reads the helper's answer with read(stream), counting it against budget,
// and expects the helper to end cleanly after it. What the stream or the
// helper reports fails the run with its description.
template <typename Read> void readAnswer(JetReaderProcess& process, std::uint64_t& budget, Read read) {
    jetwire::JetWireReader stream = process.answer(budget);
    try {
        read(stream);
        stream.expectEnd();
    } catch (const jetwire::StreamError& error) {
        process.fail(error.what());
    } catch (const jetwire::HelperFailure& error) {
        process.fail(error.what());
    }
    budget -= stream.bytesReceived();
    process.finish();
}

} // namespace

JetCopy::JetCopy(std::string path, std::string helper)
    : m_path(std::move(path)), m_helper(std::move(helper)),
      m_budget(MemoryPerFileByte * occupiedBytes(m_path) + MemoryForAnyFile),
      m_memory(SqliteConnection::openMemory(m_path)) {
    // An index of a large table is sorted in memory, never in a temporary file.
    m_memory.exec("PRAGMA temp_store = MEMORY");
    JetReaderProcess reader(m_helper, {m_path}, JetReaderProcess::boundsFor(m_path),
                            "Cannot open the catalogue database " + m_path);
    readAnswer(reader, m_budget, [this](jetwire::JetWireReader& stream) {
        jetwire::WireCatalogue catalogue = stream.catalogue();
        m_jetVersion = catalogue.jetVersion;
        // The code page is not needed: the helper has already decoded every text.
        m_tables = std::move(catalogue.tables);
    });
}

const TableSchema& JetCopy::table(const std::string& name) {
    const Table* wanted = nullptr;
    for (const Table& candidate : m_tables)
        if (equalsIgnoringAsciiCase(candidate.name, name))
            wanted = &candidate;
    if (!wanted)
        throw CatalogError("Table \"" + name + "\" not found in " + m_path);
    const std::string key = asciiLower(wanted->name);
    // A table that failed to read fails again at once: this version of the file will not read better.
    if (const auto failed = m_failed.find(key); failed != m_failed.end())
        throw CatalogError(failed->second);
    auto loaded = m_loaded.find(key);
    if (loaded == m_loaded.end()) {
        try {
            load(*wanted);
        } catch (const JetReadStopped&) {
            // A stopped read says nothing of the file: the next use reads it again.
            throw;
        } catch (const CatalogError& error) {
            m_failed.emplace(key, error.what());
            throw;
        }
        auto schema = readTableSchema(m_memory, wanted->name);
        if (!schema)
            throw CatalogError("Table \"" + name + "\" of " + m_path + " could not be copied into memory");
        loaded = m_loaded.emplace(key, LoadedTable{std::move(*schema), false}).first;
    } else if (!loaded->second.indexed) {
        // The first query on a fresh copy scans the table, which costs less than indexing it
        // first; from the second query on, the indexes pay for themselves.
        createIndexes(*wanted);
        loaded->second.indexed = true;
    }
    return loaded->second.schema;
}

void JetCopy::createIndexes(const Table& table) {
    for (const TableSpec& spec : catalogTables()) {
        if (!equalsIgnoringAsciiCase(spec.name, table.name))
            continue;
        for (const std::string& index : spec.indexes) {
            try {
                m_memory.exec(index);
            } catch (const CatalogError&) {
                // A Jet table that lacks a field of the index is still read, only slower.
            }
        }
    }
}

void JetCopy::load(const Table& table) {
    const std::string what = "Cannot read table " + table.name + " of " + m_path;
    std::string create = "CREATE TABLE " + quoteIdentifier(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i)
        create += (i ? ", " : "") + quoteIdentifier(table.columns[i].name) + " " + sqlType(table.columns[i].type);
    m_memory.exec("BEGIN");
    try {
        m_memory.exec(create + ")");
        JetReaderProcess reader(m_helper, {m_path, table.name}, JetReaderProcess::boundsFor(m_path), what);
        copyRows(table, reader);
        m_memory.exec("COMMIT");
    } catch (...) {
        try {
            m_memory.exec("ROLLBACK");
        } catch (const CatalogError&) {
            // Nothing more can be undone; the first failure is the one to report.
        }
        throw;
    }
}

void JetCopy::copyRows(const Table& table, JetReaderProcess& reader) {
    readAnswer(reader, m_budget, [&](jetwire::JetWireReader& stream) {
        const size_t width = stream.columns().size();
        if (width != table.columns.size())
            throw jetwire::StreamError("the Jet reader sent " + std::to_string(width) + " fields, not " +
                                       std::to_string(table.columns.size()));
        insertRows(table, stream);
        for (const std::string& note : stream.notes())
            m_notes.push_back("table " + table.name + ": " + note);
    });
}

void JetCopy::insertRows(const Table& table, jetwire::JetWireReader& stream) {
    // Rows go in by the batch, many to one step of a statement, their values
    // gathered in one buffer that SQLite reads in place.
    const size_t width = table.columns.size();
    const size_t batchRows = std::max<size_t>(1, std::min<size_t>(64, MaxParameters / width));
    SqliteStatement batch(m_memory, insertStatement(table, batchRows));
    struct Value {
        std::uint8_t kind;
        std::int64_t integer;
        double real;
        size_t offset;
        size_t size;
    };
    std::vector<Value> values;
    values.reserve(batchRows * width);
    std::string bytes;
    const auto insert = [&](SqliteStatement& statement) {
        for (size_t i = 0; i < values.size(); ++i) {
            const Value& value = values[i];
            const int parameter = static_cast<int>(i) + 1;
            switch (value.kind) {
            case wire::Null:
                statement.bind(parameter, FieldValue::null());
                break;
            case wire::Integer:
                statement.bind(parameter, FieldValue::integer(value.integer));
                break;
            case wire::Real:
                statement.bind(parameter, FieldValue::real(value.real));
                break;
            case wire::Text:
                statement.bindTextInPlace(parameter, std::string_view(bytes).substr(value.offset, value.size));
                break;
            default:
                statement.bindBlobCopy(parameter, bytes.data() + value.offset, static_cast<int>(value.size));
                break;
            }
        }
        statement.step();
        statement.reset();
        values.clear();
        bytes.clear();
    };
    std::vector<jetwire::WireValue> row;
    while (stream.nextRow(row)) {
        for (const jetwire::WireValue& value : row) {
            values.push_back({value.kind, value.integer, value.real, bytes.size(), value.bytes.size()});
            bytes += value.bytes;
        }
        if (values.size() == batchRows * width)
            insert(batch);
    }
    if (!values.empty()) {
        SqliteStatement rest(m_memory, insertStatement(table, values.size() / width));
        insert(rest);
    }
}

std::string JetCopy::insertStatement(const Table& table, size_t rows) {
    std::string row = "(";
    for (size_t i = 0; i < table.columns.size(); ++i)
        row += i ? ", ?" : "?";
    row += ")";
    std::string insert = "INSERT INTO " + quoteIdentifier(table.name) + " VALUES ";
    for (size_t i = 0; i < rows; ++i)
        insert += (i ? ", " : "") + row;
    return insert;
}

std::string JetCopy::typeName(const Column& column) const {
    switch (column.type) {
    case wire::Boolean:
        return "Boolean";
    case wire::Byte:
        return "Byte";
    case wire::Int:
        return "Integer";
    case wire::LongInt:
        return "Long Integer";
    case wire::Money:
        return "Currency";
    case wire::Float:
        return "Single";
    case wire::Double:
        return "Double";
    case wire::DateTime:
        return "DateTime";
    case wire::Binary:
        return "Binary";
    case wire::TextType:
        // Jet 4 counts the size of a text field in bytes of UCS-2.
        return "Text (" + std::to_string(m_jetVersion == 0 ? column.size : column.size / 2) + ")";
    case wire::Ole:
        return "OLE";
    case wire::Memo:
        return "Memo";
    case wire::ReplicationId:
        return "Replication ID";
    case wire::Numeric:
        return "Numeric";
    case wire::Complex:
        return "Complex";
    default:
        return "Unknown type " + std::to_string(column.type);
    }
}

std::vector<TableListing> JetCopy::listTables() const {
    std::vector<TableListing> listings;
    for (const Table& table : m_tables) {
        TableListing listing{table.name, {}};
        for (const Column& column : table.columns)
            listing.fields.push_back({column.name, typeName(column), sqlType(column.type)});
        listings.push_back(std::move(listing));
    }
    return listings;
}

} // namespace catalog
