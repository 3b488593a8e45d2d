// vexorin-catalog query and tables, run as a user runs them; a Jet file on a
// slow drive reads to its end, and Ctrl+C stops a read and its helper.
#include "tests/support/CatalogFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Passed to posix_spawn so the child receives the variables set through ScopedEnvironment,
// LD_PRELOAD among them.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// status is the exit code, or -1 when the tool did not exit normally, for example when a signal
// ended it.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool through the shell that popen starts. The arguments are pasted into the command
// unquoted, so callers single-quote paths and SQL themselves. Standard output is read from the
// pipe until EOF, and standard error is sent to a file in scratch and read once the tool has
// ended. The tool is looked up in VEXORIN_BIN_DIR, or "." when that is unset.
ToolRun runTool(const std::string& arguments, const fs::path& scratch) {
    const char* bin = std::getenv("VEXORIN_BIN_DIR");
    const fs::path errFile = scratch / "stderr.txt";
    const std::string command = std::string(bin ? bin : ".") + "/vexorin-catalog " + arguments + " 2>'" +
                                errFile.string() + "'";
    // The deleter closes the pipe if appending throws before the explicit pclose.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ToolRun run{-1, {}, {}};
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        run.out.append(buffer, got);
    // release() hands the pipe to this pclose, so the deleter does not close it a second time and
    // the wait status is kept.
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    run.err = err.str();
    return run;
}

// A tab, a newline, a backslash, a NUL and a CR inside a value must each come out as a
// two-character escape. NULL must print as \N, and an empty string must stay empty, so the two
// stay distinct. The first line lists the field names.
TEST(CatalogTool, QueryPrintsTabSeparatedRowsWithNullAndEscapes) {
    testsupport::CatalogFolder folder;
    folder.write("PartsNo.MDB", {{"PartsMaster",
                                  {"PartsNo TEXT", "BearingNo TEXT", "Class INTEGER"},
                                  {{"a\tb", "line\nbreak\\", 2LL},
                                   {"c", testsupport::Null, testsupport::Null},
                                   {std::string("nul\0end\r", 8), "", 3LL}},
                                  {}}});
    const fs::path file = folder.dataDir() / "PartsNo.MDB";
    const ToolRun run = runTool("query '" + file.string() + "' 'SELECT * From PartsMaster'", folder.driveC());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PartsNo\tBearingNo\tClass\n"
                       "a\\tb\tline\\nbreak\\\\\t2\n"
                       "c\t\\N\t\\N\n"
                       "nul\\0end\\r\t\t3\n");
}

// Prints each table name on its own line, then one tab-indented line per field with its type.
TEST(CatalogTool, TablesListsFieldsAndTypes) {
    testsupport::CatalogFolder folder;
    folder.write("PartsNo.MDB", {{"PartsMaster", {"PartsNo TEXT", "Class INTEGER"}, {}, {}}});
    const ToolRun run = runTool("tables '" + (folder.dataDir() / "PartsNo.MDB").string() + "'", folder.driveC());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PartsMaster\n\tPartsNo\tTEXT\n\tClass\tINTEGER\n");
}

// A misspelled keyword, an unknown table and a missing file must each exit with 1. Standard error
// must name the offending word or say that the file does not exist.
TEST(CatalogTool, FailuresExitWithOneAndTheirDescription) {
    testsupport::CatalogFolder folder;
    folder.write("PartsNo.MDB", {{"PartsMaster", {"PartsNo TEXT"}, {}, {}}});
    const std::string file = (folder.dataDir() / "PartsNo.MDB").string();
    const std::pair<std::string, std::string> cases[] = {
        {"query '" + file + "' 'SELECT * Form PartsMaster'", "\"Form\""},
        {"query '" + file + "' 'SELECT * From Nothing'", "\"Nothing\""},
        {"tables '" + (folder.dataDir() / "Missing.MDB").string() + "'", "does not exist"},
    };
    for (const auto& [arguments, named] : cases) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runTool(arguments, folder.driveC());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    }
}

// When VEXORIN_TESTDATA is unset, this gives the relative folder "jet".
fs::path jetFolder() {
    const char* testdata = std::getenv("VEXORIN_TESTDATA");
    return fs::path(testdata ? testdata : "") / "jet";
}

// Whether a Jet reader helper runs on file.
bool helperReads(const fs::path& file) {
    // Entries of /proc that are not processes, or that cannot be read, give an empty command line
    // and do not match.
    for (const fs::directory_entry& process : fs::directory_iterator("/proc")) {
        std::ifstream in(process.path() / "cmdline");
        // cmdline separates arguments with NUL bytes, but both searches work on the raw bytes, so
        // each needle can still be found within one argument.
        std::string commandLine((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (commandLine.find("vexorin-jet-reader") != std::string::npos &&
            commandLine.find(file.string()) != std::string::npos)
            return true;
    }
    return false;
}

// The drive gives 100 KB/s: the file of 116 KB reads in over a second, twice the
// 0.55 s that once stopped it; Ctrl+C during a read at 10 KB/s stops it.
TEST(CatalogTool, ASlowDriveReadsToTheEndAndCtrlCStopsTheReadAndItsHelper) {
    const char* slowDrive = std::getenv("VEXORIN_SLOW_DRIVE");
    if (!fs::exists(jetFolder() / "testV1997.mdb") || !slowDrive || !fs::exists(slowDrive))
        GTEST_SKIP() << "the shared Jet test files or the slow drive library are missing; skipped";
    testsupport::CatalogFolder folder;
    const fs::path file = folder.dataDir() / "testV1997.mdb";
    fs::copy_file(jetFolder() / "testV1997.mdb", file);
    const std::string query = "query '" + file.string() + "' 'SELECT * From Table1'";
    // A run without the slow drive gives the output that the slow run must match.
    const ToolRun fast = runTool(query, folder.driveC());
    ASSERT_EQ(fast.status, 0) << fast.err;

    testsupport::ScopedEnvironment environment;
    // The slow-drive library is preloaded only while environment lives.
    environment.set("LD_PRELOAD", slowDrive);
    environment.set("VEXORIN_SLOW_FILE", file.c_str());
    environment.set("VEXORIN_SLOW_RATE", "100000");
    const ToolRun slow = runTool(query, folder.driveC());
    EXPECT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(slow.out, fast.out);
    // Standard error here goes to a file, not a terminal.
    EXPECT_EQ(slow.err, "") << "standard error is no terminal: no progress line";

    // The slower rate keeps the read running long enough for the interrupt to arrive mid-read.
    environment.set("VEXORIN_SLOW_RATE", "10000");
    std::string tool = std::string(std::getenv("VEXORIN_BIN_DIR")) + "/vexorin-catalog";
    const std::string errFile = (folder.driveC() / "stderr.txt").string();
    // The tool is spawned directly instead of through popen's shell, so pid is the tool itself and
    // SIGINT reaches it rather than a shell.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string command = "query", path = file.string(), text = "SELECT * From Table1";
    char* arguments[] = {tool.data(), command.data(), path.data(), text.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &files, nullptr, arguments, environ), 0);
    posix_spawn_file_actions_destroy(&files);
    const auto started = std::chrono::steady_clock::now();
    // Polls every 20 ms, for up to 20 s, until the helper for this file has started.
    while (!helperReads(file) && std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(helperReads(file)) << "the read did not begin";
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    // After Ctrl+C, the tool must exit with 1, report the stopped read, and leave no helper that
    // names this file.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    EXPECT_NE(err.str().find("stopped before its end"), std::string::npos) << err.str();
    EXPECT_FALSE(helperReads(file));
}

} // namespace
