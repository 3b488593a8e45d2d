/*
 * Pulls the helper's stream into one growing buffer through need(), which calls the source until
 * enough bytes lie past m_position and counts every byte received against the byte limit. The
 * small readers (byte, u32, u64, span, str) all advance m_position through need, and frame()
 * swallows progress frames on the way. A reader answers one request: catalogue() or columns()
 * first, each checking the magic once through start(). After columns(), nextRow() reads rows with
 * the width it set and clears that width at the end frame. Text and byte values stay in m_buffer
 * and are handed out as views.
 */
#include "catalog/jetwire/JetWireReader.h"

#include "catalog/jetwire/LittleEndian.h"

#include <bit>
#include <cstring>

namespace catalog::jetwire {

JetWireReader::JetWireReader(Source source, std::uint64_t byteLimit, ProgressSink progress)
    : m_source(std::move(source)), m_progress(std::move(progress)), m_byteLimit(byteLimit) {}

void JetWireReader::malformed(const std::string& what) const {
    throw StreamError(what + "; its answer is malformed");
}

const char* JetWireReader::need(size_t count) {
    // The limit is checked after each append, so a source that appends a large block is caught
    // once the total passes it: with a limit of 1000, 900 bytes received and 200 appended give
    // 1100 and throw.
    while (m_buffer.size() - m_position < count) {
        const size_t before = m_buffer.size();
        m_source(m_buffer);
        m_received += m_buffer.size() - before;
        if (m_received > m_byteLimit)
            throw StreamError("the Jet reader's answer holds more than " + std::to_string(m_byteLimit) +
                              " bytes, more than a sound file of this size gives; the file may be damaged");
    }
    // The pointer is taken only after the loop, since appending may move the buffer's storage.
    const char* data = m_buffer.data() + m_position;
    m_position += count;
    return data;
}

std::uint8_t JetWireReader::byte() {
    return static_cast<std::uint8_t>(*need(1));
}

std::uint8_t JetWireReader::frame() {
    std::uint8_t kind = byte();
    // Several progress frames may come in a row; all are consumed here, so no caller ever sees
    // one.
    while (kind == Progress) {
        const std::uint32_t pagesRead = u32();
        const std::uint32_t pages = u32();
        if (m_progress)
            m_progress(pagesRead, pages);
        kind = byte();
    }
    return kind;
}

std::uint32_t JetWireReader::u32() {
    return jetreader::le32(reinterpret_cast<const unsigned char*>(need(4)));
}

std::uint64_t JetWireReader::u64() {
    return static_cast<std::uint64_t>(jetreader::le64(reinterpret_cast<const unsigned char*>(need(8))));
}

// The length is checked before need, so an oversized claim is refused without waiting for or
// buffering its bytes; an offset is returned because later reads may move the buffer.
std::pair<size_t, size_t> JetWireReader::span(std::uint32_t maxLength, const char* what) {
    const std::uint32_t length = u32();
    if (length > maxLength)
        malformed("the Jet reader sent " + std::string(what) + " of " + std::to_string(length) + " bytes");
    need(length);
    return {m_position - length, length};
}

std::string JetWireReader::str(std::uint32_t maxLength, const char* what) {
    const auto [offset, size] = span(maxLength, what);
    return m_buffer.substr(offset, size);
}

void JetWireReader::failureFrame() {
    throw HelperFailure(str(MaxFailureLength, "a failure"));
}

void JetWireReader::start() {
    // A second call of catalogue() or columns() on the same reader is refused.
    if (m_started)
        malformed("the Jet reader's answer was asked for twice");
    m_started = true;
    if (std::memcmp(need(sizeof Magic), Magic, sizeof Magic) != 0)
        malformed("the Jet reader's answer does not begin as it must");
}

std::vector<WireColumn> JetWireReader::readColumns() {
    const std::uint32_t count = u32();
    // A table without fields is refused, since nextRow takes a width of zero to mean no fields
    // have been read.
    if (count == 0 || count > MaxColumns)
        malformed("the Jet reader sent a table of " + std::to_string(count) + " fields");
    std::vector<WireColumn> columns(count);
    for (WireColumn& column : columns) {
        column.name = str(MaxNameLength, "a field name");
        column.type = byte();
        column.size = u32();
    }
    return columns;
}

WireCatalogue JetWireReader::catalogue() {
    start();
    std::uint8_t kind = frame();
    if (kind == Failure)
        failureFrame();
    if (kind != FileInfo)
        malformed("the Jet reader's answer lacks the file's description");
    WireCatalogue catalogue;
    catalogue.jetVersion = u32();
    catalogue.codePage = u32();
    while ((kind = frame()) == Table) {
        WireTable table;
        table.name = str(MaxNameLength, "a table name");
        table.columns = readColumns();
        catalogue.tables.push_back(std::move(table));
    }
    if (kind == Failure)
        failureFrame();
    if (kind != End)
        malformed("the Jet reader sent an unknown part in the list of tables");
    return catalogue;
}

std::vector<WireColumn> JetWireReader::columns() {
    start();
    const std::uint8_t kind = frame();
    if (kind == Failure)
        failureFrame();
    if (kind != Columns)
        malformed("the Jet reader's answer lacks the table's fields");
    std::vector<WireColumn> columns = readColumns();
    m_width = columns.size();
    return columns;
}

bool JetWireReader::nextRow(std::vector<WireValue>& values) {
    if (m_width == 0)
        malformed("the Jet reader sent rows before the table's fields");
    // What the last row handed out is no longer needed: drop what lies behind.
    if (m_position >= ChunkBytes) {
        // Waiting until a whole chunk lies behind bounds the copying: the rest moves to the front
        // at most once per chunk read, and it is also why views from the last row last only until
        // this call.
        m_buffer.erase(0, m_position);
        m_position = 0;
    }
    for (;;) {
        const std::uint8_t kind = frame();
        if (kind == Row)
            break;
        if (kind == Note) {
            // The note after the hundredth makes the stream malformed.
            if (m_notes.size() == MaxNotes)
                malformed("the Jet reader sent more than " + std::to_string(MaxNotes) + " notes");
            m_notes.push_back(str(MaxNoteLength, "a note"));
            continue;
        }
        if (kind == Failure)
            failureFrame();
        if (kind != End)
            malformed("the Jet reader sent an unknown part among the rows");
        // m_rows counts the rows handed out, so a row lost or added on the way shows as a mismatch
        // with the helper's own count.
        if (u64() != m_rows)
            malformed("the Jet reader's row count differs from the rows it sent");
        // With the width cleared, a further nextRow call throws instead of reading past the
        // answer.
        m_width = 0;
        return false;
    }
    values.resize(m_width);
    m_spans.clear();
    for (WireValue& value : values) {
        // Each value is reset whole, so no integer, real or view from an earlier row lingers.
        value = WireValue{byte(), 0, 0, {}};
        switch (value.kind) {
        case Null:
            break;
        case Integer:
            value.integer = static_cast<std::int64_t>(u64());
            break;
        case Real:
            // The real travels as its eight IEEE bytes, lowest first; bit_cast reinterprets them
            // without conversion.
            value.real = std::bit_cast<double>(u64());
            break;
        case Text:
        case Bytes:
            // The buffer may still grow within the row: its views are made at the end.
            m_spans.push_back(span(MaxValueLength, "a value"));
            break;
        default:
            // The helper may give up in the middle of a row: its failure takes the value's place.
            if (value.kind == Failure)
                failureFrame();
            malformed("the Jet reader sent a value of an unknown kind");
        }
    }
    // The spans were recorded in field order, so walking the values again in that order pairs each
    // text or bytes value with its own span.
    auto next = m_spans.begin();
    for (WireValue& value : values)
        if (value.kind == Text || value.kind == Bytes) {
            value.bytes = std::string_view(m_buffer).substr(next->first, next->second);
            ++next;
        }
    ++m_rows;
    return true;
}

void JetWireReader::expectEnd() {
    if (m_position != m_buffer.size())
        throw StreamError("the Jet reader sent more than its answer");
}

} // namespace catalog::jetwire
