#include "catalog/jetreader/JetRowWalker.h"

#include "catalog/jetwire/LittleEndian.h"

#include <algorithm>
#include <stdexcept>

namespace jetreader {
namespace {

const unsigned char DataPage = 0x01;
// Flags of a row's slot: the row is deleted (or is the moved data of another
// row), or the slot holds a pointer to where the row's data now lies.
const std::uint16_t Deleted = 0x8000;
const std::uint16_t Pointer = 0x4000;
const std::uint16_t OffsetMask = 0x1FFF;
// Far more than any file holds; a longer chain is a loop.
const int MaxHops = 16;
const size_t LongValueHeader = 12;

// Where a data page keeps its count of rows; its table of row offsets follows.
size_t rowCountAt(bool jet4) {
    return jet4 ? 12 : 8;
}

} // namespace

JetRowWalker::JetRowWalker(bool jet4, PageReader reader, std::uint32_t tablePage, std::vector<Column> columns)
    : m_jet4(jet4), m_pageSize(jet4 ? 4096 : 2048), m_reader(std::move(reader)), m_tablePage(tablePage),
      m_columns(std::move(columns)), m_fields(m_columns.size()) {
    m_hasVariable = std::any_of(m_columns.begin(), m_columns.end(), [](const Column& c) { return !c.fixed; });
}

void JetRowWalker::damaged(const std::string& what) const {
    throw std::runtime_error("row " + std::to_string(m_rowNumber + 1) + " is damaged: " + what);
}

bool JetRowWalker::load(std::uint32_t page, std::vector<unsigned char>& buffer) {
    buffer.resize(m_pageSize);
    return m_reader(page, buffer.data());
}

bool JetRowWalker::isTableDataPage(const std::vector<unsigned char>& page) const {
    return page[0] == DataPage && le32(&page[4]) == m_tablePage;
}

unsigned JetRowWalker::slotCount(const std::vector<unsigned char>& page) const {
    const size_t countAt = rowCountAt(m_jet4);
    const unsigned count = le16(&page[countAt]);
    if (countAt + 2 + 2 * size_t{count} > m_pageSize)
        damaged("a data page claims " + std::to_string(count) + " rows");
    return count;
}

std::uint16_t JetRowWalker::slotOffset(const std::vector<unsigned char>& page, unsigned slot) const {
    return le16(&page[rowCountAt(m_jet4) + 2 + 2 * size_t{slot}]);
}

JetRowWalker::Slot JetRowWalker::slotAt(const std::vector<unsigned char>& page, unsigned slot,
                                        std::uint32_t pageNumber) const {
    // Rows fill a page from its end: a row ends where the row before it starts.
    const size_t start = slotOffset(page, slot) & OffsetMask;
    const size_t end = slot == 0 ? m_pageSize : slotOffset(page, slot - 1) & OffsetMask;
    const size_t countAt = rowCountAt(m_jet4);
    const size_t header = countAt + 2 + 2 * size_t{le16(&page[countAt])};
    if (start < header || start >= end || end > m_pageSize)
        damaged("its place on page " + std::to_string(pageNumber) + " lies outside the page");
    return {page.data() + start, end - start};
}

JetRowWalker::Slot JetRowWalker::follow(Slot pointer, std::uint32_t pageNumber, unsigned slot) {
    std::vector<std::uint64_t> chain;
    for (int hop = 0; hop < MaxHops; ++hop) {
        if (pointer.size < 4)
            damaged("the pointer to its moved data on page " + std::to_string(pageNumber) + " is cut short");
        slot = pointer.data[0];
        pageNumber = pointer.data[1] | (pointer.data[2] << 8) | (static_cast<std::uint32_t>(pointer.data[3]) << 16);
        // A moved row belongs to the one pointer that leads to it.
        const std::uint64_t key = std::uint64_t{pageNumber} * 256 + slot;
        if (std::find(chain.begin(), chain.end(), key) != chain.end())
            break;
        if (!m_movedRows.insert(key).second)
            damaged("its moved data, row " + std::to_string(slot) + " of page " + std::to_string(pageNumber) +
                    ", is already another row's");
        chain.push_back(key);
        if (!load(pageNumber, m_moved) || !isTableDataPage(m_moved))
            damaged("its moved data is said to lie on page " + std::to_string(pageNumber) +
                    ", which is no data page of the table");
        if (slot >= slotCount(m_moved))
            damaged("its moved data is said to be row " + std::to_string(slot) + " of page " +
                    std::to_string(pageNumber) + ", which has fewer rows");
        const std::uint16_t offset = slotOffset(m_moved, slot);
        // The moved data is marked deleted, so that a scan passes it over: that mark is expected here.
        const Slot target = slotAt(m_moved, slot, pageNumber);
        if (!(offset & Pointer))
            return target;
        pointer = target;
    }
    damaged("the pointers to its moved data go round in a loop");
}

void JetRowWalker::crack(Slot row) {
    const unsigned char* p = row.data;
    const size_t n = row.size;
    const size_t countSize = m_jet4 ? 2 : 1;
    if (n < countSize)
        damaged("it is too short to hold its field count");
    const unsigned rowColumns = m_jet4 ? le16(p) : p[0];
    const size_t maskSize = (size_t{rowColumns} + 7) / 8;
    if (maskSize + countSize > n)
        damaged("its null mask does not fit in it");
    const unsigned char* nullMask = p + n - maskSize;

    unsigned rowVariable = 0;
    m_varOffsets.clear();
    if (m_hasVariable) {
        if (m_jet4) {
            // From the end: the null mask, the count of variable fields, their offsets (one more than the count).
            if (n < maskSize + 2 + countSize)
                damaged("its table of variable fields does not fit in it");
            rowVariable = le16(p + n - maskSize - 2);
            if (n < maskSize + 2 + 2 * (size_t{rowVariable} + 1) + countSize)
                damaged("its table of variable fields does not fit in it");
            for (size_t i = 0; i <= rowVariable; ++i)
                m_varOffsets.push_back(le16(p + n - maskSize - 4 - 2 * i));
        } else {
            // Jet 3 keeps one byte per offset; a jump table says where an offset passes another 256.
            if (n < maskSize + 1 + countSize)
                damaged("its table of variable fields does not fit in it");
            rowVariable = p[n - maskSize - 1];
            size_t jumps = (n - 1) / 256;
            if (n < maskSize + jumps + 2 + rowVariable + countSize)
                damaged("its table of variable fields does not fit in it");
            const size_t last = n - maskSize - jumps - 2; // where the offsets start, going down
            if ((last - rowVariable) / 256 < jumps)
                --jumps; // the last jump is a filler
            size_t used = 0;
            for (size_t i = 0; i <= rowVariable; ++i) {
                while (used < jumps && i == p[n - maskSize - used - 2])
                    ++used;
                m_varOffsets.push_back(static_cast<unsigned>(p[last - i] + used * 256));
            }
        }
    }
    if (rowVariable > rowColumns)
        damaged("it claims more variable fields than fields");
    const unsigned rowFixed = rowColumns - rowVariable;

    unsigned fixedFound = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column& column = m_columns[i];
        Field& field = m_fields[i];
        // A field added after the row was written is not stored in it: Null.
        field.null =
            column.rowNumber >= rowColumns || !(nullMask[column.rowNumber / 8] & (1u << (column.rowNumber % 8)));
        field.data = nullptr;
        field.size = 0;
        size_t start = 0;
        size_t size = 0;
        if (column.fixed && fixedFound < rowFixed) {
            start = countSize + column.fixedOffset;
            size = column.size;
            ++fixedFound;
        } else if (!column.fixed && column.varNumber < rowVariable) {
            start = m_varOffsets[column.varNumber];
            const size_t end = m_varOffsets[column.varNumber + 1];
            if (end < start)
                damaged("the field " + column.name + " ends before it starts");
            size = end - start;
        } else {
            field.null = true;
            continue;
        }
        if (start + size > n)
            damaged("the field " + column.name + " reaches beyond the row");
        field.data = p + start;
        field.size = size;
    }
}

std::uint64_t JetRowWalker::walk(const std::vector<std::uint32_t>& pages, const RowHandler& row) {
    m_rowNumber = 0;
    m_passedOver.clear();
    m_movedRows.clear();
    m_longParts.clear();
    for (const std::uint32_t pageNumber : pages) {
        if (!load(pageNumber, m_page))
            damaged("its page " + std::to_string(pageNumber) + " lies beyond the end of the file");
        if (!isTableDataPage(m_page)) {
            m_passedOver.push_back(pageNumber);
            continue;
        }
        const unsigned slots = slotCount(m_page);
        for (unsigned slot = 0; slot < slots; ++slot) {
            const std::uint16_t offset = slotOffset(m_page, slot);
            if (offset & Deleted)
                continue;
            Slot data = slotAt(m_page, slot, pageNumber);
            if (offset & Pointer)
                data = follow(data, pageNumber, slot);
            crack(data);
            row(m_fields);
            ++m_rowNumber;
        }
    }
    return m_rowNumber;
}

std::string JetRowWalker::longValue(const Field& field, const std::string& columnName) {
    const auto fail = [&columnName](const std::string& why = {}) -> void {
        throw std::runtime_error("a value of field " + columnName + " is damaged" + why);
    };
    if (field.size < LongValueHeader)
        fail();
    const std::uint32_t header = le32(field.data);
    const size_t length = header & 0x3FFFFFFF;
    std::uint32_t pageRow = le32(field.data + 4);
    if (header & 0x80000000) {
        if (length > field.size - LongValueHeader)
            fail();
        return std::string(reinterpret_cast<const char*>(field.data + LongValueHeader), length);
    }
    const bool singlePage = header & 0x40000000;
    std::string data;
    while (data.size() < length) {
        // A link names its page and its row there. A stored part belongs to one
        // value: met twice, it is a loop or a part shared with another value.
        if (!m_longParts.insert(pageRow).second)
            fail(": its part, row " + std::to_string(pageRow & 0xFF) + " of page " + std::to_string(pageRow >> 8) +
                 ", is already part of a value");
        const std::uint32_t pageNumber = pageRow >> 8;
        const unsigned slot = pageRow & 0xFF;
        if (!load(pageNumber, m_long) || m_long[0] != DataPage || slot >= slotCount(m_long))
            fail();
        const Slot row = slotAt(m_long, slot, pageNumber);
        if (singlePage) {
            data.assign(reinterpret_cast<const char*>(row.data), std::min(row.size, length));
            break;
        }
        if (row.size <= 4)
            fail();
        pageRow = le32(row.data);
        data.append(reinterpret_cast<const char*>(row.data + 4), std::min(row.size - 4, length - data.size()));
        if (pageRow == 0)
            break;
    }
    if (data.size() != length)
        fail();
    return data;
}

} // namespace jetreader
