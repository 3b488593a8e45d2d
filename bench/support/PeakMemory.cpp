#include "bench/support/PeakMemory.h"

#include <fstream>
#include <string>

namespace benchsupport {

void PeakMemory::reset() {
    // Writing 5 to clear_refs resets the process's VmHWM to its present size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

namespace {

// A size line of /proc/self/status ("VmHWM:", "VmRSS:") in MiB; 0 where there is none.
double statusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

} // namespace

double PeakMemory::MiB() {
    return statusMiB("VmHWM:");
}

double PeakMemory::residentMiB() {
    return statusMiB("VmRSS:");
}

double PeakMemory::bytesAbove(double idleMiB, double count) {
    return count > 0 ? (MiB() - idleMiB) * 1024.0 * 1024.0 / count : 0.0;
}

} // namespace benchsupport
