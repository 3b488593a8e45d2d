// Fuzz target of the program's reader of the Jet helper's stream: any bytes
// in place of a helper's answer end in the reader's error or a read answer,
// never in a crash, a hang, a sanitizer report or memory beyond the limits.
// The first byte chooses the request (catalogue or rows) and how many bytes
// the stand-in pipe delivers at a time; the rest is the answer.
#include "catalog/jetwire/JetWireReader.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    namespace wire = catalog::jetwire;
    if (size < 1)
        return 0;
    const bool rows = data[0] & 1;
    const size_t chunk = 1 + (data[0] >> 1);
    const std::string answer(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t at = 0;
    wire::JetWireReader reader(
        [&](std::string& buffer) {
            if (at == answer.size())
                throw wire::StreamError("the answer ends");
            const size_t count = std::min(chunk, answer.size() - at);
            buffer.append(answer, at, count);
            at += count;
        },
        // Well above any input, so that the grammar's own limits are what is tried.
        std::uint64_t{1} << 24);
    try {
        if (rows) {
            reader.columns();
            std::vector<wire::WireValue> values;
            while (reader.nextRow(values))
                for (const wire::WireValue& value : values)
                    if (value.bytes.size() > answer.size())
                        __builtin_trap();
        } else {
            reader.catalogue();
        }
        reader.expectEnd();
    } catch (const wire::StreamError&) {
        // Malformed, said so.
    } catch (const wire::HelperFailure&) {
        // The helper's own failure, passed on.
    }
    return 0;
}
