// One run of the Jet reader helper (vexorin-jet-reader, found from the
// running executable's folder), whose answer a JetWireReader reads (see
// JetWire.h). Two bounds keep a damaged file from holding the caller for good,
// and neither counts the time a slow drive takes: the helper's processor time
// (a helper that loops spends it, one that waits on its drive does not), and a
// longest time in which nothing moves (no byte read from the file, none sent).
// A helper that overruns a bound is killed, and one that dies or sends
// malformed data is a failure, never a hang. While the helper works the read is
// shown and may be stopped through the installed ReadWatch; the helper ends
// with this object.
//
// Errors: every read throws CatalogError naming the file and what went wrong;
// JetReadStopped when the read was stopped, by the person or for lack of progress.
#pragma once

#include "catalog/jetwire/JetWireReader.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace catalog {

class JetReaderProcess {
public:
    struct Bounds {
        // The most processor time the helper may spend.
        std::chrono::milliseconds processorTime;
        // The longest time in which the helper may read nothing from the file and send nothing.
        std::chrono::milliseconds stall;
    };

    // Starts helper with the arguments, the first of which is the file it reads;
    // description names the file in messages.
    JetReaderProcess(const std::string& helper, const std::vector<std::string>& arguments, Bounds bounds,
                     std::string description);
    // Kills the helper when it is still running.
    ~JetReaderProcess();
    JetReaderProcess(JetReaderProcess&&) noexcept;
    JetReaderProcess& operator=(JetReaderProcess&&) noexcept;
    JetReaderProcess(const JetReaderProcess&) = delete;
    JetReaderProcess& operator=(const JetReaderProcess&) = delete;

    // The helper beside the running executable (the build tree), else in the
    // helper folder of the installed layout, found from the executable's folder.
    static std::string helperPath();
    // The bounds for reading the file at path: the processor time grows with the
    // bytes the file really occupies on its drive, never with its declared length.
    static Bounds boundsFor(const std::string& path);

    // A reader of the helper's answer of at most byteLimit bytes, which waits
    // for them within the bounds and shows the read's progress. It refers to
    // this object, which must outlive it.
    jetwire::JetWireReader answer(std::uint64_t byteLimit);
    // Expects the helper to have no more to say and to exit cleanly.
    void finish();
    // Kills the helper and throws what, after the file's description.
    [[noreturn]] void fail(const std::string& what);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace catalog
