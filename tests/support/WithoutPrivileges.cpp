/*
 * Drops the effective user from root to nobody while a WithoutPrivileges object lives and restores
 * root when it is destroyed. Still as root, the constructor writes a probe file and sets its mode
 * to 000; after dropping, it tries to open that file, and if it opens, permissions are not
 * enforced and m_why says so. The destructor restores root before removing the probe.
 */
#include "tests/support/WithoutPrivileges.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

namespace testsupport {
namespace {

constexpr uid_t Nobody = 65534;

// True when a file of mode 000 opens for reading: the permissions do not hold for this process.
bool modeZeroReads(const std::filesystem::path& probe) {
    return std::ifstream(probe).is_open();
}

} // namespace

WithoutPrivileges::WithoutPrivileges() {
    if (::geteuid() != 0)
        return;
    namespace fs = std::filesystem;
    std::random_device random;
    m_probe = fs::temp_directory_path() / ("vexorin-permission-probe-" + std::to_string(random()));
    std::ofstream(m_probe) << "probe";
    fs::permissions(m_probe, fs::perms::none);
    // When seteuid fails, m_wasRoot stays false, so the destructor makes no seteuid(0) call; the
    // probe is still removed.
    if (::seteuid(Nobody) != 0) {
        m_why = std::string("root cannot become the user nobody here: ") + std::strerror(errno);
        return;
    }
    m_wasRoot = true;
    if (modeZeroReads(m_probe))
        m_why = "the user nobody still reads a file of mode 000 here: permissions cannot be tried";
}

WithoutPrivileges::~WithoutPrivileges() {
    if (m_wasRoot) {
        [[maybe_unused]] const int back = ::seteuid(0);
    }
    std::error_code ignored;
    if (!m_probe.empty())
        std::filesystem::remove(m_probe, ignored);
}

} // namespace testsupport
