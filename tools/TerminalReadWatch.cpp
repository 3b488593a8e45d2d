#include "tools/TerminalReadWatch.h"

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace tools {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void noteInterrupt(int) {
    interrupted = 1;
}

} // namespace

TerminalReadWatch::TerminalReadWatch() : m_terminal(isatty(STDERR_FILENO) == 1) {}

void TerminalReadWatch::begin(const std::string& path) {
    m_file = std::filesystem::path(path).filename().string();
    m_started = std::chrono::steady_clock::now();
    m_shown = false;
    interrupted = 0;
    struct sigaction stop {};
    stop.sa_handler = noteInterrupt;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &m_previous);
}

bool TerminalReadWatch::proceed(double share) {
    if (m_terminal && std::chrono::steady_clock::now() - m_started >= std::chrono::seconds(1)) {
        if (share < 0)
            std::fprintf(stderr, "\rvexorin-catalog: reading %s ...\033[K", m_file.c_str());
        else
            std::fprintf(stderr, "\rvexorin-catalog: reading %s %3d%%\033[K", m_file.c_str(),
                         static_cast<int>(share * 100));
        m_shown = true;
    }
    return interrupted == 0;
}

void TerminalReadWatch::end() {
    sigaction(SIGINT, &m_previous, nullptr);
    if (m_shown)
        std::fputs("\r\033[K", stderr);
    m_shown = false;
}

} // namespace tools
