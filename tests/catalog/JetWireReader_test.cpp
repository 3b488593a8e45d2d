// The reader of the Jet helper's stream on streams built here: an answer
// read whole, notes among the rows, and every way a stream can break its
// grammar or its limits ending in the reader's error, never in more memory.
#include "catalog/jetwire/JetWireReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace wire = catalog::jetwire;

// A stream as the helper writes it.
class Stream {
public:
    // Every stream starts with the same four-byte beginning that the reader checks first. The
    // "another beginning" case keeps the rest of a stream and swaps only these four bytes.
    Stream() { m_bytes.append("VXJ1"); }
    Stream& byte(std::uint8_t value) {
        m_bytes += static_cast<char>(value);
        return *this;
    }
    // Values go out low byte first, so 2 becomes 02 00 00 00. u64 does the same over eight bytes.
    Stream& u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    Stream& u64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    // A text is its byte length as a u32 followed by its raw bytes, with no terminator. So "Id" is
    // 02 00 00 00 'I' 'd'.
    Stream& str(const std::string& text) {
        u32(static_cast<std::uint32_t>(text.size()));
        m_bytes += text;
        return *this;
    }
    // The Columns frame of a table of one text field and one number.
    Stream& columns() {
        // The frame holds the field count and then, for each field, a name, a type byte and a size
        // (40 for the text, 4 for the number). row() must send its values in this same order: a
        // Text, then an Integer.
        return byte(wire::Columns)
            .u32(2)
            .str("PartsNo")
            .byte(wire::TextType)
            .u32(40)
            .str("Id")
            .byte(wire::LongInt)
            .u32(4);
    }
    Stream& row(const std::string& text, std::int64_t id) {
        // A row is the Row tag followed by one tagged value per declared field. The id is written
        // as the bit pattern of its unsigned cast, so a negative id keeps its bits.
        return byte(wire::Row).byte(wire::Text).str(text).byte(wire::Integer).u64(static_cast<std::uint64_t>(id));
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A source that hands out the bytes chunk at a time, as a pipe may.
wire::JetWireReader::Source source(const std::string& bytes, size_t chunk = 3) {
    // The lambda owns a copy of the bytes and its own position, so each call continues where the
    // last one stopped. Each call appends at most chunk bytes, which splits frames across calls:
    // with chunk 3, the four-byte beginning alone takes two calls. A call after the last byte
    // throws StreamError, which is how a stream cut short reaches the reader.
    return [bytes, chunk, at = size_t{0}](std::string& buffer) mutable {
        if (at == bytes.size())
            throw wire::StreamError("the stream ended");
        const size_t count = std::min(chunk, bytes.size() - at);
        buffer.append(bytes, at, count);
        at += count;
    };
}

// The rows as "text/id" lines and the notes, or the error's text.
std::string readRows(const std::string& bytes, std::uint64_t limit = 1 << 20, size_t chunk = 3) {
    wire::JetWireReader reader(source(bytes, chunk), limit);
    std::string out;
    try {
        reader.columns();
        std::vector<wire::WireValue> values;
        while (reader.nextRow(values))
            out += std::string(values[0].bytes) + "/" + std::to_string(values[1].integer) + " ";
        for (const std::string& note : reader.notes())
            out += "note: " + note + " ";
        // This runs only when rows and notes were read without a throw, and it is the step that
        // finds bytes after the End frame.
        reader.expectEnd();
    } catch (const wire::HelperFailure& failure) {
        out += std::string("failure: ") + failure.what();
    } catch (const wire::StreamError& error) {
        out += std::string("error: ") + error.what();
    }
    return out;
}

struct Case {
    const char* name;
    std::string stream;
    std::string expected;
    size_t chunk = 3;
};

TEST(JetWireReader, ReadsRowsAndNotesAndRefusesWhatBreaksTheStream) {
    // In the limit cases each expected text names the limit plus one, so these strings pin the
    // limit values as well as the wording. In "the helper gives up in the middle of a row", the
    // half-sent row "B" is never yielded and the Failure text surfaces as HelperFailure. In "a
    // count that differs", End announces 5 rows after only one was sent. In "more after the end",
    // one chunk of 1 << 20 bytes puts the second End byte in the reader's buffer before expectEnd
    // runs.
    const Case cases[] = {
        {"rows and a note",
         Stream().columns().row("A-1", 1).byte(wire::Note).str("page 9").row("B-2", 2).byte(wire::End).u64(2).bytes(),
         "A-1/1 B-2/2 note: page 9 "},
        {"the helper gives up in the middle of a row",
         Stream()
             .columns()
             .row("A-1", 1)
             .byte(wire::Row)
             .byte(wire::Text)
             .str("B")
             .byte(wire::Failure)
             .str("table T: row 2 is damaged")
             .bytes(),
         "A-1/1 failure: table T: row 2 is damaged"},
        {"another beginning", "VXJ2" + Stream().columns().bytes().substr(4),
         "error: the Jet reader's answer does not begin as it must; its answer is malformed"},
        {"too many fields", Stream().byte(wire::Columns).u32(wire::MaxColumns + 1).bytes(),
         "error: the Jet reader sent a table of 4097 fields; its answer is malformed"},
        {"a name over its limit", Stream().byte(wire::Columns).u32(1).u32(wire::MaxNameLength + 1).bytes(),
         "error: the Jet reader sent a field name of 4097 bytes; its answer is malformed"},
        {"a value of an unknown kind", Stream().columns().byte(wire::Row).byte(9).bytes(),
         "error: the Jet reader sent a value of an unknown kind; its answer is malformed"},
        {"a value over its limit",
         Stream().columns().byte(wire::Row).byte(wire::Text).u32(wire::MaxValueLength + 1).bytes(),
         "error: the Jet reader sent a value of 1073741825 bytes; its answer is malformed"},
        {"a count that differs", Stream().columns().row("A-1", 1).byte(wire::End).u64(5).bytes(),
         "A-1/1 error: the Jet reader's row count differs from the rows it sent; its answer is malformed"},
        {"more after the end", Stream().columns().byte(wire::End).u64(0).byte(wire::End).bytes(),
         "error: the Jet reader sent more than its answer",
         // What the source has not yet handed out is the helper process's to refuse.
         1 << 20},
        {"cut short", Stream().columns().row("A-1", 1).bytes(), "A-1/1 error: the stream ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readRows(c.stream, 1 << 20, c.chunk), c.expected);
    }
}

TEST(JetWireReader, NotesAndBytesStayWithinTheirLimits) {
    Stream notes;
    notes.columns();
    // Because i runs from 0 through MaxNotes inclusive, the stream holds MaxNotes + 1 notes,
    // exactly one over the limit that the message names as 100.
    for (std::uint32_t i = 0; i <= wire::MaxNotes; ++i)
        notes.byte(wire::Note).str("page");
    EXPECT_EQ(readRows(notes.bytes()), "error: the Jet reader sent more than 100 notes; its answer is malformed");

    // A value that the limits of the stream allow, but not the limit of this answer.
    const std::string value = Stream().columns().byte(wire::Row).byte(wire::Text).u32(1 << 20).bytes();
    // The value announces 1 << 20 = 1048576 bytes, under MaxValueLength, but this answer's limit
    // is 4096. The reader must refuse before gathering the megabyte. rfind(..., 0) == 0 checks
    // only that the message begins with this text.
    EXPECT_EQ(readRows(value + std::string(1 << 20, 'x'), 4096)
                  .rfind("error: the Jet reader's answer holds more than 4096 bytes", 0),
              0u);
}

TEST(JetWireReader, ReadsTheCatalogue) {
    // A catalogue answer is a FileInfo frame carrying the version (1) and a second u32, then one
    // Table frame per table, each with its name, field count and fields in the Columns layout. It
    // ends with an End byte that, unlike the rows answer, carries no count.
    const std::string bytes = Stream()
                                  .byte(wire::FileInfo)
                                  .u32(1)
                                  .u32(1252)
                                  .byte(wire::Table)
                                  .str("PartsMaster")
                                  .u32(1)
                                  .str("PartsNo")
                                  .byte(wire::TextType)
                                  .u32(40)
                                  .byte(wire::End)
                                  .bytes();
    wire::JetWireReader reader(source(bytes), 1 << 20);
    // catalogue() consumes everything through End, so expectEnd can then confirm that nothing
    // follows.
    const wire::WireCatalogue catalogue = reader.catalogue();
    reader.expectEnd();
    EXPECT_EQ(catalogue.jetVersion, 1u);
    ASSERT_EQ(catalogue.tables.size(), 1u);
    EXPECT_EQ(catalogue.tables[0].name, "PartsMaster");
    ASSERT_EQ(catalogue.tables[0].columns.size(), 1u);
    EXPECT_EQ(catalogue.tables[0].columns[0].name, "PartsNo");
    EXPECT_EQ(catalogue.tables[0].columns[0].size, 40u);
}

} // namespace
