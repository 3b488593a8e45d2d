// One run of the Jet reader helper (vexorin-jet-reader, found from the
// running executable's folder), whose answer a JetWireReader reads, with a
// time bound on the whole run: a helper that overruns is killed, and one that
// dies or sends malformed data is a failure, never a hang. While it waits for
// the helper, the program's windows keep painting (see PaintingWait).
//
// Errors: every read throws CatalogError naming the file and what went wrong.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace catalog {

class JetReaderProcess {
public:
    // Starts helper with the arguments; description names the file in messages.
    JetReaderProcess(const std::string& helper, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds timeout, std::string description);
    // Kills the helper when it is still running.
    ~JetReaderProcess();
    JetReaderProcess(JetReaderProcess&&) noexcept;
    JetReaderProcess& operator=(JetReaderProcess&&) noexcept;
    JetReaderProcess(const JetReaderProcess&) = delete;
    JetReaderProcess& operator=(const JetReaderProcess&) = delete;

    // The helper beside the running executable (the build tree), else in the
    // helper folder of the installed layout, found from the executable's folder.
    static std::string helperPath();
    // The time bound for reading a file of that size: it grows with the size.
    static std::chrono::milliseconds timeoutFor(std::uintmax_t fileSize);

    // Appends at least one more byte of the helper's answer to buffer, waiting
    // for it within the time bound (the source of a jetwire::JetWireReader);
    // throws when the helper has ended or overruns.
    void receive(std::string& buffer);
    // Expects the helper to have no more to say and to exit cleanly.
    void finish();
    // Kills the helper and throws what, after the file's description.
    [[noreturn]] void fail(const std::string& what);

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace catalog
