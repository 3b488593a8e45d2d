// The in-memory SQLite copy of one version of a Jet file. The file's
// catalogue is read when the copy is made; each table is read once, when a
// query first needs it, through the Jet reader helper, and gets the indexes
// that our SQLite form gives a catalogue table of that name when a second
// query needs it. A table that failed to read fails again at once; one whose
// read was stopped is read again.
//
// Errors: throws CatalogError naming the file, the table and what went wrong.
#pragma once

#include "catalog/base/TableListing.h"
#include "catalog/base/TableSchema.h"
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

private:
    struct Column {
        std::string name;
        std::uint8_t type = 0;
        std::uint32_t size = 0;
    };
    struct Table {
        std::string name;
        std::vector<Column> columns;
    };

    struct LoadedTable {
        TableSchema schema;
        bool indexed = false;
    };

    static std::vector<Column> readColumns(JetReaderProcess& reader);
    static std::string insertStatement(const Table& table, size_t rows);
    void load(const Table& table);
    void copyRows(const Table& table, JetReaderProcess& reader);
    // The indexes our SQLite form gives a table of that name, where its fields are there.
    void createIndexes(const Table& table);
    std::string typeName(const Column& column) const;

    std::string m_path;
    std::string m_helper;
    std::uint32_t m_jetVersion = 0;
    std::vector<Table> m_tables;
    SqliteConnection m_memory;
    // By the stored table name in lower case.
    std::map<std::string, LoadedTable> m_loaded;
    // The description of a table's failed read, by the same key.
    std::map<std::string, std::string> m_failed;
};

} // namespace catalog
