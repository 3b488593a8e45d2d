/*
 * Builds the helper's output stream in memory and writes it to a FILE in chunks. Integers are
 * little-endian, and strings and byte blocks carry a u32 length prefix. byte and bytes flush once
 * the buffer reaches ChunkBytes. u32, u64 and raw only append, so the buffer can run past that
 * size until the next byte or bytes call. The destructor flushes whatever is left.
 */
#include "catalog/jetreader/WireWriter.h"

#include "catalog/jetwire/JetWire.h"

#include <bit>

namespace jetreader {

WireWriter::WireWriter(std::FILE* out) : m_out(out) {
    m_buffer.reserve(catalog::jetwire::ChunkBytes);
}

WireWriter::~WireWriter() {
    flush();
}

void WireWriter::byte(std::uint8_t value) {
    m_buffer += static_cast<char>(value);
    if (m_buffer.size() >= catalog::jetwire::ChunkBytes)
        flush();
}

void WireWriter::u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        m_buffer += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void WireWriter::u64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        m_buffer += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void WireWriter::f64(double value) {
    u64(std::bit_cast<std::uint64_t>(value));
}

void WireWriter::str(const std::string& value) {
    bytes(value.data(), value.size());
}

void WireWriter::bytes(const void* data, size_t size) {
    // The length prefix comes before the data.
    u32(static_cast<std::uint32_t>(size));
    m_buffer.append(static_cast<const char*>(data), size);
    if (m_buffer.size() >= catalog::jetwire::ChunkBytes)
        flush();
}

void WireWriter::raw(const void* data, size_t size) {
    m_buffer.append(static_cast<const char*>(data), size);
}

void WireWriter::flush() {
    if (!m_buffer.empty())
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_out);
    m_buffer.clear();
    // Flushes the stream even when the buffer was empty.
    std::fflush(m_out);
}

void WireWriter::progress(std::uint32_t pagesRead, std::uint32_t pages) {
    // A Progress frame is written only when the count has changed and at least 100 ms have passed
    // since the last one. It is flushed at once so the reading side sees it without waiting for a
    // full chunk.
    if (pagesRead == m_reported)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastReport < std::chrono::milliseconds(100))
        return;
    m_reported = pagesRead;
    m_lastReport = now;
    byte(catalog::jetwire::Progress);
    u32(pagesRead);
    u32(pages);
    flush();
}

} // namespace jetreader
