// A stretch of a test run as a user without special rights, so that file
// permissions hold as they hold for a user: a test can then see what a folder
// or file of mode 000 does. Tests run as root, for whom no permission holds.
//
//     testsupport::WithoutPrivileges user;
//     if (!user.dropped())
//         GTEST_SKIP() << user.why();
//     ... // files of mode 000 cannot be read here, also by the processes started here
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class WithoutPrivileges {
public:
    // Under root the effective user becomes nobody (65534) for the whole process,
    // and with it for every process it starts; any other user has no rights to drop.
    WithoutPrivileges();
    // Root again.
    ~WithoutPrivileges();
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

    // True when a file of mode 000 cannot be read now; else why() says why not.
    bool dropped() const { return m_why.empty(); }
    const std::string& why() const { return m_why; }

private:
    bool m_wasRoot = false;
    std::filesystem::path m_probe; // a file of mode 000, removed as root
    std::string m_why;
};

} // namespace testsupport
