// The Jet reader helper's confinement: a stand-in helper built on the same
// code tries each forbidden act after confining itself, the real helper is
// looked at from outside while it reads, and a helper that the filter kills
// is a damaged read.
#include "catalog/base/CatalogError.h"
#include "catalog/jet/JetCopy.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawn so children inherit the VEXORIN_PROBE_* variables set for each case.
extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path binFolder() {
    const char* bin = std::getenv("VEXORIN_BIN_DIR");
    return bin ? bin : ".";
}

// A program started with its standard output on a pipe of at most pipeSize
// bytes (the system's default when 0), its standard input and error on /dev/null.
class Child {
public:
    // Builds a pipe and, when pipeSize is set, shrinks it with F_SETPIPE_SZ; a failure of that
    // call is ignored. The child gets the write end as standard output and neither original end.
    // posix_spawn does not search PATH, so arguments[0] must be a path to the program.
    Child(const std::vector<std::string>& arguments, int pipeSize = 0) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        if (pipeSize > 0)
            fcntl(ends[0], F_SETPIPE_SZ, pipeSize);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end, so readAll sees EOF once the child's standard output is
        // closed.
        close(ends[1]);
        m_out = ends[0];
        if (rc != 0)
            throw std::runtime_error("cannot start " + arguments[0]);
    }
    // A child not yet waited for is killed with SIGKILL and reaped. wait() sets m_pid to 0, so a
    // reaped child is never signalled here.
    ~Child() {
        if (m_out >= 0)
            close(m_out);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    // Everything it writes, then its wait status.
    std::string readAll() {
        std::string out;
        char buffer[4096];
        // Reads until EOF or a read error.
        for (ssize_t got; (got = read(m_out, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<size_t>(got));
        return out;
    }
    int wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return status;
    }

private:
    pid_t m_pid = 0;
    int m_out = -1;
};

class ScratchFolder {
public:
    // The folder name holds this process's pid, so concurrent test processes use separate folders.
    ScratchFolder() {
        m_path = fs::temp_directory_path() / ("vexorin-confinement-" + std::to_string(getpid()));
        fs::create_directories(m_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        // The error_code form keeps the destructor from throwing.
        fs::remove_all(m_path, error);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Refused means the probe reports the error itself and exits 0. Killed means the filter ends it
// with SIGSYS.
enum class Outcome { Refused, Killed };

struct ForbiddenAct {
    const char* act;
    const char* target; // a file of the scratch folder, or empty
    Outcome outcome;
};

TEST(Confinement, EachForbiddenActIsRefusedAfterConfinement) {
    ScratchFolder scratch;
    const fs::path catalogue = scratch.path() / "catalogue.mdb";
    // The probe only opens this file and passes its size to confine(), so its contents do not
    // matter.
    std::ofstream(catalogue) << std::string(8192, 'x');
    std::ofstream(scratch.path() / "secret.txt") << "the user's own data";
    const ForbiddenAct acts[] = {
        {"open-read", "secret.txt", Outcome::Refused},
        {"open-write", "written.txt", Outcome::Refused},
        {"socket", "", Outcome::Refused},
        {"local-socket", "", Outcome::Refused},
        {"raise-limit", "", Outcome::Refused},
        {"executable-memory", "", Outcome::Refused},
        {"start-program", "started.txt", Outcome::Killed},
        {"signal-parent", "", Outcome::Killed},
    };
    for (const ForbiddenAct& forbidden : acts) {
        SCOPED_TRACE(forbidden.act);
        testsupport::ScopedEnvironment environment;
        environment.set("VEXORIN_PROBE_ACT", forbidden.act);
        // An empty target yields the scratch folder's own path, which the acts that need no path
        // ignore.
        environment.set("VEXORIN_PROBE_PATH", (scratch.path() / forbidden.target).c_str());
        Child probe({(binFolder() / "jet_confinement_probe").string(), catalogue.string()});
        const std::string out = probe.readAll();
        const int status = probe.wait();
        if (forbidden.outcome == Outcome::Refused) {
            // VXJ1 is flushed before confinement, so the refusal line must follow it directly.
            EXPECT_EQ(out, "VXJ1refused Operation not permitted\n");
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            // A killed probe prints nothing after the bytes it flushed before confining itself.
            EXPECT_EQ(out, "VXJ1");
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS) << status;
        }
    }
    // Neither file may exist, which shows the write and the started program had no effect.
    EXPECT_FALSE(fs::exists(scratch.path() / "written.txt"));
    EXPECT_FALSE(fs::exists(scratch.path() / "started.txt"));
}

TEST(Confinement, AHelperKilledByItsFilterIsADamagedRead) {
    ScratchFolder scratch;
    const fs::path catalogue = scratch.path() / "catalogue.mdb";
    std::ofstream(catalogue) << std::string(8192, 'x');
    testsupport::ScopedEnvironment environment;
    environment.set("VEXORIN_PROBE_ACT", "start-program");
    environment.set("VEXORIN_PROBE_PATH", (scratch.path() / "started.txt").c_str());
    try {
        // JetCopy runs the probe as its helper, so the read dies by the filter. This must surface
        // as a CatalogError that reports a possibly damaged file.
        catalog::JetCopy copy(catalogue.string(), (binFolder() / "jet_confinement_probe").string());
        ADD_FAILURE() << "the read succeeded";
    } catch (const catalog::CatalogError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("Cannot open the catalogue database"), std::string::npos) << what;
        EXPECT_NE(what.find("crashed before the end of its answer; the file may be damaged"), std::string::npos)
            << what;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "started.txt"));
}

// The lines of a /proc file of the process that begin with prefix.
std::string procLine(pid_t pid, const char* file, const std::string& prefix) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            return line;
    return {};
}

TEST(Confinement, TheHelperIsConfinedWhileItReads) {
    const char* testdata = std::getenv("VEXORIN_TESTDATA");
    const fs::path file = fs::path(testdata ? testdata : "") / "jet" / "overflow" / "movedRowsV2000.mdb";
    if (!fs::exists(file))
        GTEST_SKIP() << "the shared Jet test files are not at " << file.parent_path() << "; skipped";
    // A file the program left open, without closing it on exec: the helper does not keep it.
    ScratchFolder scratch;
    std::ofstream(scratch.path() / "secret.txt") << "the user's own data";
    // Opened without O_CLOEXEC, so the spawned helper inherits it unless the helper closes it
    // itself.
    const int leaked = open((scratch.path() / "secret.txt").c_str(), O_RDONLY);
    // A pipe of one page, which the answer (about 15 KB) overfills: the helper
    // waits in the middle of it until the test reads.
    Child helper({(binFolder() / "vexorin-jet-reader").string(), file.string(), "PartsMaster"}, 4096);
    std::string seccomp;
    // Polls every 10 ms, for up to 5 s, until the kernel reports seccomp filter mode 2.
    for (int i = 0; i < 500 && seccomp != "Seccomp:\t2"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seccomp = procLine(helper.pid(), "status", "Seccomp:");
    }
    EXPECT_EQ(seccomp, "Seccomp:\t2");
    EXPECT_EQ(procLine(helper.pid(), "status", "NoNewPrivs:"), "NoNewPrivs:\t1");
    // Both the soft and hard limits must be 0 bytes for file size and core size, and 8 for open
    // files. The address space must have some limit.
    const std::pair<const char*, const char*> limits[] = {
        {"Max file size", "0                    0                    bytes"},
        {"Max core file size", "0                    0                    bytes"},
        {"Max open files", "8                    8                    files"},
    };
    for (const auto& [name, value] : limits)
        EXPECT_NE(procLine(helper.pid(), "limits", name).find(value), std::string::npos)
            << procLine(helper.pid(), "limits", name);
    EXPECT_EQ(procLine(helper.pid(), "limits", "Max address space").find("unlimited"), std::string::npos)
        << procLine(helper.pid(), "limits", "Max address space");
    // It holds its catalogue, its pipe and /dev/null, nothing else.
    ASSERT_GE(leaked, 0);
    // Runs while the helper is blocked on the full pipe, so the open descriptors are those it
    // reads with. Symlink targets are resolved paths, so the catalogue is compared in canonical
    // form.
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(helper.pid()) + "/fd")) {
        const std::string target = fs::read_symlink(entry.path()).string();
        EXPECT_TRUE(target == fs::canonical(file).string() || target == "/dev/null" || target.rfind("pipe:", 0) == 0)
            << entry.path() << " -> " << target;
    }
    close(leaked);
    // Draining the pipe lets the helper finish writing and exit.
    const std::string answer = helper.readAll();
    const int status = helper.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The whole answer: it ends with the count of the table's 400 rows.
    ASSERT_GT(answer.size(), 9u);
    // The last nine bytes are compared exactly, so a cut-off answer fails.
    EXPECT_EQ(answer.substr(answer.size() - 9), std::string("E\x90\x01\0\0\0\0\0\0", 9));
}

} // namespace
