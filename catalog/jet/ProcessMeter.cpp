/*
 * Reads a child process's processor time through its POSIX CPU clock and its bytes read from the
 * rchar line of /proc/<pid>/io; any failure reads as zero.
 */
#include "catalog/jet/ProcessMeter.h"

#include <fstream>
#include <string>

#include <time.h>

namespace catalog {

ProcessMeter::ProcessMeter(std::int64_t processId) : m_processId(processId) {}

std::chrono::nanoseconds ProcessMeter::processorTime() const {
    clockid_t clock;
    timespec spent{};
    // Either call fails once the process id no longer names a process.
    if (clock_getcpuclockid(static_cast<pid_t>(m_processId), &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return std::chrono::nanoseconds(0);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

std::uint64_t ProcessMeter::bytesRead() const {
    std::ifstream io("/proc/" + std::to_string(m_processId) + "/io");
    std::string key;
    std::uint64_t value = 0;
    // The file holds key and number pairs; if it cannot be opened, the loop never runs and 0 is
    // returned.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

} // namespace catalog
