// What a running child process has really done: the processor time it has
// spent and the bytes it has read. Both only grow with work done, never with
// waiting: a process that waits on a slow drive spends neither.
//
// Errors: none; what cannot be measured reads as zero (the process has ended,
// or the system does not say).
#pragma once

#include <chrono>
#include <cstdint>

namespace catalog {

class ProcessMeter {
public:
    // Meters the process with that id (a child of this process).
    explicit ProcessMeter(std::int64_t processId);

    // Processor time spent, user and system together.
    std::chrono::nanoseconds processorTime() const;
    // Bytes the process has read through its system calls, from files or pipes.
    std::uint64_t bytesRead() const;

private:
    std::int64_t m_processId;
};

} // namespace catalog
