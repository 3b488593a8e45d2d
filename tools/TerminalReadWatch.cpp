/*
 * Shows the progress of a catalogue read on standard error and turns Ctrl+C into a stop request.
 * begin() installs a SIGINT handler that only sets a flag. proceed(), called again and again
 * during the read, redraws the line and returns false once the flag is set. end() puts back the
 * earlier handler and wipes the line, so begin() and end() must be paired around each read.
 */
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
    m_line.clear();
    interrupted = 0;
    struct sigaction stop {};
    stop.sa_handler = noteInterrupt;
    sigemptyset(&stop.sa_mask);
    // The earlier handler is kept in m_previous for end() to restore.
    sigaction(SIGINT, &stop, &m_previous);
}

bool TerminalReadWatch::proceed(double share) {
    if (m_terminal && std::chrono::steady_clock::now() - m_started >= std::chrono::seconds(1)) {
        const std::string line = "vexorin-catalog: reading " + m_file +
                                 (share < 0 ? std::string(" ...") : " " + std::to_string(static_cast<int>(share * 100)) + "%");
        // Written when it changes: a terminal far away need not hear the same line forty times a second.
        if (line != m_line)
            std::fprintf(stderr, "\r%s\033[K", line.c_str());
        m_line = line;
    }
    return interrupted == 0;
}

void TerminalReadWatch::end() {
    sigaction(SIGINT, &m_previous, nullptr);
    if (!m_line.empty())
        std::fputs("\r\033[K", stderr);
    m_line.clear();
}

} // namespace tools
