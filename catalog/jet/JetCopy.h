// The in-memory SQLite copy of one version of a Jet file. The file's
// catalogue is read when the copy is made; each table is read once, when a
// query first needs it, through the Jet reader helper, and gets the indexes
// that our SQLite form gives a catalogue table of that name when a second
// query needs it. A table that failed to read fails again at once; one whose
// read was stopped is read again. The copy never holds more than a small
// multiple of the bytes the file occupies: a file whose rows would need more
// is damaged.
//
// Errors: throws CatalogError naming the file, the table and what went wrong.
#pragma once

#include "catalog/base/TableListing.h"
#include "catalog/base/TableSchema.h"
#include "catalog/jetwire/JetWireReader.h"
#include "catalog/sqlite/SqliteConnection.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace catalog {

class JetReaderProcess;

class JetCopy {
public:
    // Reads the catalogue of the Jet file at path.
    JetCopy(std::string path, std::string helper);

    const std::string& path() const { return m_path; }
    // The table, copied into memory on first use; throws when the file lacks it.
    const TableSchema& table(const std::string& name);
    std::vector<TableListing> listTables() const;
    // The in-memory database that holds the copied tables; queries of them run there.
    SqliteConnection& memory() { return m_memory; }
    // What the reads so far passed over without failing, one line each.
    const std::vector<std::string>& notes() const { return m_notes; }

private:
    // A table and its fields as the helper describes them.
    using Table = jetwire::WireTable;
    using Column = jetwire::WireColumn;

    // The helper's stream carries every value with a few bytes of framing,
    // and a Jet 4 text compressed to one byte a character grows to two in
    // UTF-8: a sound file's rows never come to more than a few times its size.
    // The size is the bytes the file occupies on its drive, which a sparse tail does not raise.
    static constexpr std::uint64_t MemoryPerFileByte = 8;
    static constexpr std::uint64_t MemoryForAnyFile = 64u << 20;

    struct LoadedTable {
        TableSchema schema;
        bool indexed = false;
    };

    static std::string insertStatement(const Table& table, size_t rows);
    void load(const Table& table);
    void copyRows(const Table& table, JetReaderProcess& reader);
    void insertRows(const Table& table, jetwire::JetWireReader& stream);
    // The indexes our SQLite form gives a table of that name, where its fields are there.
    void createIndexes(const Table& table);
    std::string typeName(const Column& column) const;

    std::string m_path;
    std::string m_helper;
    // What the helper may still send for this file, in bytes of its stream.
    std::uint64_t m_budget;
    std::uint32_t m_jetVersion = 0;
    std::vector<Table> m_tables;
    SqliteConnection m_memory;
    // By the stored table name in lower case.
    std::map<std::string, LoadedTable> m_loaded;
    // The description of a table's failed read, by the same key.
    std::map<std::string, std::string> m_failed;
    std::vector<std::string> m_notes;
};

} // namespace catalog
