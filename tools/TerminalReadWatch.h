// The tool's side of a long catalogue read: when standard error is a terminal
// and a read has lasted a second, one line there shows the file and how far the
// read has come, and is wiped when it ends; Ctrl+C during a read stops it (the
// helper ends, and the command fails as when the read fails).
#pragma once

#include "catalog/base/ReadWatch.h"

#include <chrono>
#include <csignal>
#include <string>

namespace tools {

class TerminalReadWatch : public catalog::ReadWatch {
public:
    TerminalReadWatch();

    void begin(const std::string& path) override;
    bool proceed(double share) override;
    void end() override;

private:
    bool m_terminal;
    std::string m_file;
    std::chrono::steady_clock::time_point m_started;
    // The line on the terminal, empty while none shows.
    std::string m_line;
    struct sigaction m_previous {};
};

} // namespace tools
