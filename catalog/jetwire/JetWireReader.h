// The program's reader of the Jet reader helper's stream (see JetWire.h): it
// takes the bytes as they come and hands out the helper's answer frame by
// frame. Every length and count is checked against the stream's limits, and
// the whole stream against a limit of bytes, so that no answer, however
// malformed, makes the reader hold more than one value and one chunk besides.
//
//     JetWireReader stream(receive, byteLimit);
//     for (const auto& columns = stream.columns(); stream.nextRow(fields);) ...
//     stream.expectEnd();
//
// Errors: a stream that breaks the grammar or a limit throws StreamError; the
// helper's own failure frame throws HelperFailure with its description.
// Whatever the source throws passes through.
#pragma once

#include "catalog/jetwire/JetWire.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace catalog::jetwire {

class StreamError : public std::runtime_error {
public:
    explicit StreamError(const std::string& what) : std::runtime_error(what) {}
};

class HelperFailure : public std::runtime_error {
public:
    explicit HelperFailure(const std::string& description) : std::runtime_error(description) {}
};

struct WireColumn {
    std::string name;
    std::uint8_t type = 0; // a JetType
    std::uint32_t size = 0;
};

struct WireTable {
    std::string name;
    std::vector<WireColumn> columns;
};

// The answer to a request for the file's catalogue.
struct WireCatalogue {
    std::uint32_t jetVersion = 0;
    std::uint32_t codePage = 0;
    std::vector<WireTable> tables;
};

// One value of a row: bytes is valid until the next call of nextRow.
struct WireValue {
    std::uint8_t kind = Null; // a Value
    std::int64_t integer = 0;
    double real = 0;
    std::string_view bytes;
};

class JetWireReader {
public:
    // Appends at least one more byte of the stream to buffer, waiting for it;
    // throws when the stream has ended.
    using Source = std::function<void(std::string& buffer)>;
    // Told of each progress frame: how many of the table's pages the helper has read.
    using ProgressSink = std::function<void(std::uint32_t pagesRead, std::uint32_t pages)>;

    // byteLimit: the most bytes the whole stream may hold.
    JetWireReader(Source source, std::uint64_t byteLimit, ProgressSink progress = {});

    // The whole answer to a catalogue request.
    WireCatalogue catalogue();
    // The fields that begin the answer to a request for a table's rows.
    std::vector<WireColumn> columns();
    // The next row's values, one per field of columns(); false once the end
    // has come and the helper's count of rows agrees with the rows read.
    bool nextRow(std::vector<WireValue>& values);
    // The notes sent among the rows so far.
    const std::vector<std::string>& notes() const { return m_notes; }
    // Throws StreamError when anything follows the answer that has been read.
    void expectEnd();
    // The bytes received so far.
    std::uint64_t bytesReceived() const { return m_received; }

private:
    void start();
    // Makes count bytes available and returns where they begin; the pointer
    // is valid until the next read.
    const char* need(size_t count);
    std::uint8_t byte();
    // The kind of the next frame; the progress frames on the way are handed to m_progress.
    std::uint8_t frame();
    std::uint32_t u32();
    std::uint64_t u64();
    // A length-prefixed string of at most maxLength bytes, as an offset and a
    // size in m_buffer.
    std::pair<size_t, size_t> span(std::uint32_t maxLength, const char* what);
    std::string str(std::uint32_t maxLength, const char* what);
    std::vector<WireColumn> readColumns();
    // Reads the failure frame's description and throws it.
    [[noreturn]] void failureFrame();
    [[noreturn]] void malformed(const std::string& what) const;

    Source m_source;
    ProgressSink m_progress;
    std::uint64_t m_byteLimit;
    std::uint64_t m_received = 0;
    std::string m_buffer;
    size_t m_position = 0;
    bool m_started = false;
    size_t m_width = 0;
    std::uint64_t m_rows = 0;
    std::vector<std::string> m_notes;
    std::vector<std::pair<size_t, size_t>> m_spans;
};

} // namespace catalog::jetwire
