// The program installed with `cmake --install` into a temporary prefix and
// started from there, as from a desktop's menu: which catalogue it finds, that
// its Jet reader is found in the helper folder, and that the desktop files validate.
#include "tests/support/CatalogFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds a finished child's exit code and decoded output; exitCode stays -1 when the child timed
// out or did not exit normally, so a test cannot mistake either for success.
struct ProcessResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program with the given environment and closes its standard input at once, so a child
// that reads input sees end of file instead of blocking. It waits up to 300000 ms (five minutes);
// on timeout it kills and reaps the child and returns -1 with a note in err. A crash also yields
// -1 through the exit status check, and both streams are decoded as UTF-8 only after the child
// ends.
ProcessResult run(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.closeWriteChannel();
    ProcessResult result;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        result.err = program + " did not finish";
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Turns a filesystem path into a QString for Qt calls and for the program's arguments and
// environment values.
QString text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// One install into a temporary prefix, shared by the tests of this file.
class InstalledProgram : public ::testing::Test {
protected:
    // Runs once for the whole suite: it draws random folder names until one is unused, then
    // installs the build into its prefix folder. A failed install is not asserted here but kept in
    // s_install, so each test's SetUp reports it with the installer's output.
    static void SetUpTestSuite() {
        std::random_device random;
        do
            s_root = fs::temp_directory_path() / ("vexorin-install-" + std::to_string(random()));
        while (fs::exists(s_root));
        s_prefix = s_root / "prefix";
        s_install = run(VEXORIN_CMAKE_COMMAND, {"--install", VEXORIN_BUILD_DIR, "--prefix", text(s_prefix)});
    }
    // The error_code overload keeps a folder that cannot be removed from throwing out of the
    // suite's teardown.
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(s_root, ignored);
    }
    // Stops every test whose install failed, then gives the test a fresh user folder with an empty
    // home inside it; remove_all on a folder that does not exist removes nothing.
    void SetUp() override {
        ASSERT_EQ(s_install.exitCode, 0) << s_install.out.toStdString() << s_install.err.toStdString();
        m_user = s_root / "user";
        fs::remove_all(m_user);
        fs::create_directories(m_user / "home");
    }

    // Shared by all tests of the suite and set only in SetUpTestSuite: the random root, the
    // install prefix below it, and the install's result.
    static fs::path s_root;
    static fs::path s_prefix;
    static ProcessResult s_install;
    // This test's own user folder below the shared root; it is emptied again in SetUp and in each
    // search case.
    fs::path m_user;
};

fs::path InstalledProgram::s_root;
fs::path InstalledProgram::s_prefix;
ProcessResult InstalledProgram::s_install;

// A catalogue of one parts number in SQLite form, as the tool's convert writes it.
void writeUserCatalogue(const fs::path& dataDir, const std::string& partsNo) {
    // Creates the folder first, because the SQLite writer expects it to exist, then writes a
    // PartsMaster table with three text columns and a single row whose OtherMk is null.
    fs::create_directories(dataDir);
    testsupport::writeSqliteFile(dataDir / "PartsNo.MDB", {{"PartsMaster",
                                                            {"PartsNo TEXT", "BearingNo TEXT", "OtherMk TEXT"},
                                                            {{partsNo, std::string("6205ZZ"), testsupport::Null}},
                                                            {}}});
}

TEST_F(InstalledProgram, InstallsTheProgramItsToolHelperAndDesktopFiles) {
    // Each installed file must be a regular file below the prefix: the program, the tool, the
    // helper, the desktop and metainfo files, the icons, the manual pages, the sample catalogue
    // files and the lintian override.
    for (const char* file :
         {"bin/vexorin", "bin/vexorin-catalog", "libexec/vexorin/vexorin-jet-reader",
          "share/applications/example.vexorin.Vexorin.desktop", "share/metainfo/example.vexorin.Vexorin.metainfo.xml",
          "share/icons/hicolor/scalable/apps/vexorin.svg", "share/icons/hicolor/48x48/apps/vexorin.png",
          "share/man/man1/vexorin.1.gz", "share/man/man1/vexorin-catalog.1.gz",
          "share/vexorin/C/Vexorin/DATA/PartsNo.MDB", "share/vexorin/C/Vexorin/DATA/Tessik-TOYOTA.MDB",
          "share/vexorin/C/Vexorin/DATA/catalog.pdf", "share/lintian/overrides/vexorin"}) {
        EXPECT_TRUE(fs::is_regular_file(s_prefix / file)) << file;
    }
    // The Jet reader must lie only in libexec, not on the command path.
    EXPECT_FALSE(fs::exists(s_prefix / "bin" / "vexorin-jet-reader")) << "the helper is no command of its own";
}

// The installed tool reads a Jet file through the Jet reader in the helper folder,
// as the installed program does.
TEST_F(InstalledProgram, FindsItsJetReaderInTheHelperFolder) {
    // With VEXORIN_TESTDATA unset the path stays empty, so the regular file check below fails and
    // the test is skipped instead of failing.
    const char* testData = std::getenv("VEXORIN_TESTDATA");
    const fs::path jet = testData ? fs::path(testData) / "jet" / "testV1997.mdb" : fs::path();
    if (!fs::is_regular_file(jet))
        GTEST_SKIP() << "the shared Jet test files are absent";
    // The tool is started by its installed path; a zero exit with some output shows it reached the
    // reader from the installed layout.
    const ProcessResult result = run(text(s_prefix / "bin/vexorin-catalog"), {"tables", text(jet)});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_FALSE(result.out.isEmpty());
}

// Each validator is looked up on the path and run only if present.
TEST_F(InstalledProgram, DesktopEntryAndMetainfoValidate) {
    struct Validator {
        const char* program;
        QStringList arguments;
    } validators[] = {
        {"desktop-file-validate", {text(s_prefix / "share/applications/example.vexorin.Vexorin.desktop")}},
        {"appstreamcli",
         {"validate", "--no-net", text(s_prefix / "share/metainfo/example.vexorin.Vexorin.metainfo.xml")}},
    };
    // Counts the validators that ran; the test is skipped only when neither ran, so one missing
    // validator still lets the other one count.
    int ran = 0;
    for (const Validator& validator : validators) {
        SCOPED_TRACE(validator.program);
        const QString path = QStandardPaths::findExecutable(validator.program);
        if (path.isEmpty()) {
            std::printf("%s is not installed: not validated (scripts/test.sh installs it)\n", validator.program);
            continue;
        }
        const ProcessResult result = run(path, validator.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
        ++ran;
    }
    if (ran == 0)
        GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

// Built with Debian's hardening flags: PIE, stack protector, fortified calls, RELRO and immediate binding.
// The control flow marking is left out: Debian 12's C start files carry none, so no program linked there has it.
TEST_F(InstalledProgram, TheProgramToolAndHelperAreHardened) {
    // --nocfprotection drops the control flow check named in the comment above; every other check
    // must pass for all three installed binaries.
    const QString check = QStandardPaths::findExecutable("hardening-check");
    if (check.isEmpty())
        GTEST_SKIP() << "hardening-check (devscripts) is not installed";
    const ProcessResult result =
        run(check, {"--nocfprotection", text(s_prefix / "bin/vexorin"), text(s_prefix / "bin/vexorin-catalog"),
                    text(s_prefix / "libexec/vexorin/vexorin-jet-reader")});
    EXPECT_EQ(result.exitCode, 0) << result.out.toStdString() << result.err.toStdString();
}

// Which catalogue the installed program opens: a search for a parts number
// through its real windows, in each case of where catalogues lie.
TEST_F(InstalledProgram, FindsTheUsersCatalogueFirstThenTheSystemsSample) {
    // home, data and system are all built below the test's user folder, so no real user or system
    // catalogue can leak into a case.
    const fs::path home = m_user / "home";
    const fs::path dataHome = m_user / "data";
    const fs::path otherSystem = m_user / "system"; // a system folder without a catalogue
    // XDG_DATA_DIRS lists a folder without a catalogue ahead of the prefix's share folder, so the
    // sample is found only after that first folder has been searched.
    const QString systemDirs = text(otherSystem) + ":" + text(s_prefix / "share");
    // Reads the sample catalogue through the installed tool, skips the first output line and keeps
    // the first tab-separated field of the next one. With fewer than two lines the placeholder
    // "(no sample row)" makes the cases that expect the sample fail visibly.
    const std::string sampleLine = [&] {
        const ProcessResult query =
            run(text(s_prefix / "bin/vexorin-catalog"),
                {"query", text(s_prefix / "share/vexorin/C/Vexorin/DATA/PartsNo.MDB"), "SELECT * FROM PartsMaster"});
        const QStringList lines = query.out.split('\n', Qt::SkipEmptyParts);
        return lines.size() > 1 ? lines[1].section('\t', 0, 0).toStdString() : std::string("(no sample row)");
    }();

    // One search case: arrange writes the catalogues, then the environment fields decide where the
    // program looks, and partsNo is the text the scripted search types.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* dataHome; // "" leaves XDG_DATA_HOME unset
        QString dataDirs;
        const char* driveC; // VEXORIN_DRIVE_C below the test's folder; "" leaves it unset
        std::string partsNo;
        std::string firstOutput; // the first line printed: a list line starts with it, a message is it
    } cases[] = {
        {"the user's copy wins over the system's sample",
         [&] { writeUserCatalogue(dataHome / "vexorin/C/Vexorin/DATA", "USERCOPY-1"); }, "data", systemDirs, "",
         "USERCOPY", "line: USERCOPY-1"},
        {"VEXORIN_DRIVE_C wins over the user's copy",
         [&] {
             writeUserCatalogue(dataHome / "vexorin/C/Vexorin/DATA", "COPY-1");
             writeUserCatalogue(m_user / "drive/Vexorin/DATA", "COPY-2");
         },
         "data", systemDirs, "drive", "COPY", "line: COPY-2"},
        {"without XDG_DATA_HOME the user's copy lies in ~/.local/share",
         [&] { writeUserCatalogue(home / ".local/share/vexorin/C/vexorin/data", "HOMECOPY-1"); }, "", systemDirs, "",
         "HOMECOPY", "line: HOMECOPY-1"},
        {"the system's sample serves otherwise", [&] { fs::create_directories(dataHome / "vexorin/C"); }, "data",
         systemDirs, "", sampleLine, "line: " + sampleLine},
        {"none found: the design's message", [] {}, "data", text(otherSystem), "", sampleLine,
         "message: DataBase not Open"},
    };
    // The cases run one after another against the same installed program, each in a user folder
    // that starts empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's catalogues, so a copy written earlier cannot answer a later
        // case.
        fs::remove_all(m_user);
        fs::create_directories(home);
        c.arrange();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An empty string, not a null pointer, means "leave it unset"; dereferencing checks its
        // first character.
        if (*c.driveC)
            environment.insert("VEXORIN_DRIVE_C", text(m_user / c.driveC));
        else
            environment.remove("VEXORIN_DRIVE_C");
        // offscreen lets the real windows open without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", text(home));
        if (*c.dataHome)
            environment.insert("XDG_DATA_HOME", text(m_user / c.dataHome));
        else
            environment.remove("XDG_DATA_HOME");
        environment.insert("XDG_DATA_DIRS", c.dataDirs);
        // Preloads the scripted search, which types VEXORIN_SCRIPT_PARTS_NO into the search form
        // and prints each message or list line. For example, "USERCOPY" lists "USERCOPY-1", so a
        // first line that starts with "line: USERCOPY-1" shows the user's copy was the one opened.
        environment.insert("LD_PRELOAD", VEXORIN_SCRIPTED_SEARCH);
        environment.insert("VEXORIN_SCRIPT_PARTS_NO", QString::fromStdString(c.partsNo));
        const ProcessResult result = run(text(s_prefix / "bin/vexorin"), {}, environment);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Only the first printed line is compared, and only as a prefix, because a list line
        // carries further columns after the parts number.
        const std::string first = result.out.section('\n', 0, 0).toStdString();
        EXPECT_TRUE(first.starts_with(c.firstOutput)) << first;
    }
}

} // namespace
