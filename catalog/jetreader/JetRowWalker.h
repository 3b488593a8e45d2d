// The rows of one Jet table, read from its data pages in stored order: a moved
// row (its slot holds a pointer to where its data now lies) comes at its
// original place, deleted rows are skipped, and a row written before fields
// were added reads those fields as Null. Also the long values (memo, OLE) that
// a row points to. Reads untrusted bytes: every offset is checked against its
// page, chains of pointers are bounded, and no stored row is read for two
// rows or two long values, so that what a walk yields never outgrows the file.
//
// Errors: throws std::runtime_error with a description of the damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace jetreader {

class JetRowWalker {
public:
    // Where a field of the table lies in a row, from the table's definition.
    struct Column {
        std::string name;       // for messages
        unsigned rowNumber = 0; // the field's bit in the null mask, and whether the row holds it
        bool fixed = false;
        unsigned fixedOffset = 0; // fixed fields: where in the fixed part
        unsigned varNumber = 0;   // variable fields: which entry of the offset table
        unsigned size = 0;        // fixed fields: the size
    };
    // One field of a row. Null is the null mask's verdict (for a yes/no
    // field it is the value: not Null is yes); data is valid until the next row.
    struct Field {
        const unsigned char* data = nullptr;
        size_t size = 0;
        bool null = true;
    };
    // Copies page number into the buffer (pageSize bytes); false past the end of the file.
    using PageReader = std::function<bool(std::uint32_t page, unsigned char* into)>;
    using RowHandler = std::function<void(const std::vector<Field>& fields)>;

    JetRowWalker(bool jet4, PageReader reader, std::uint32_t tablePage, std::vector<Column> columns);

    size_t pageSize() const { return m_pageSize; }
    // Calls row for each row of the table's data pages, taken in the order given;
    // pages of other tables or kinds are passed over. Returns the number of rows.
    std::uint64_t walk(const std::vector<std::uint32_t>& pages, const RowHandler& row);
    // The pages the last walk was given that are no data pages of the table, in order.
    const std::vector<std::uint32_t>& passedOver() const { return m_passedOver; }
    // The whole value of a memo or OLE field whose row part is field.
    std::string longValue(const Field& field, const std::string& columnName);

private:
    struct Slot {
        const unsigned char* data;
        size_t size;
    };

    bool load(std::uint32_t page, std::vector<unsigned char>& buffer);
    bool isTableDataPage(const std::vector<unsigned char>& page) const;
    unsigned slotCount(const std::vector<unsigned char>& page) const;
    std::uint16_t slotOffset(const std::vector<unsigned char>& page, unsigned slot) const;
    Slot slotAt(const std::vector<unsigned char>& page, unsigned slot, std::uint32_t pageNumber) const;
    // The row a pointer slot leads to, following further pointers a bounded number of times.
    Slot follow(Slot pointer, std::uint32_t pageNumber, unsigned slot);
    void crack(Slot row);
    [[noreturn]] void damaged(const std::string& what) const;

    bool m_jet4;
    size_t m_pageSize;
    PageReader m_reader;
    std::uint32_t m_tablePage;
    std::vector<Column> m_columns;
    bool m_hasVariable = false;
    std::vector<unsigned char> m_page;
    std::vector<unsigned char> m_moved;
    std::vector<unsigned char> m_long;
    std::vector<Field> m_fields;
    std::vector<unsigned> m_varOffsets;
    std::uint64_t m_rowNumber = 0;
    std::vector<std::uint32_t> m_passedOver;
    // The stored rows read so far as moved rows or as parts of long values,
    // each as page * 256 + row.
    std::unordered_set<std::uint64_t> m_movedRows;
    std::unordered_set<std::uint64_t> m_longParts;
};

} // namespace jetreader
