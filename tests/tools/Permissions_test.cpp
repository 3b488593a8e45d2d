// vexorin-catalog where permissions keep it from reading a catalogue folder or
// file, run as a user without special rights: it says "cannot be read
// (permission denied)" and keeps its exit statuses.
#include "ToolRun.h"

#include "tests/support/CatalogFixture.h"
#include "tests/support/WithoutPrivileges.h"

#include <gtest/gtest.h>

#include <optional>

namespace tooltest {
namespace {

namespace fs = std::filesystem;

TEST(Permissions, WhatCannotBeReadIsSaidAsSuch) {
    struct Case {
        const char* name;
        const char* denied; // a file of the folder, or "" for the folder itself
        fs::perms mode;
        bool query; // query PartsNo.MDB instead of checking the folder
        int exitCode;
        std::string said; // in what the tool prints, out or err
    } cases[] = {
        {"check of a folder of mode 000", "", fs::perms::none, false, 2, "DATA cannot be read (permission denied)"},
        {"check of a folder that lists but cannot be searched", "", fs::perms::owner_read | fs::perms::others_read,
         false, 2, "DATA cannot be read (permission denied)"},
        {"check of a database of mode 000", "Tessik-TOYOTA.MDB", fs::perms::none, false, 1,
         "Tessik-TOYOTA.MDB: cannot be read: Cannot open the catalogue database "},
        {"check of a document of mode 000", "catalog.pdf", fs::perms::none, false, 1,
         "catalog.pdf: the file cannot be read (permission denied)\n"},
        {"query in a folder of mode 000", "", fs::perms::none, true, 1,
         "PartsNo.MDB: the file cannot be read (permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::CatalogFolder folder;
        const fs::path data = folder.dataDir();
        ASSERT_EQ(runTool({"sample", data.string()}).exitCode, 0);
        ASSERT_EQ(runTool({"check", data.string()}).exitCode, 0) << "the sample is clean";
        const fs::path denied = *c.denied ? data / c.denied : data;
        const fs::perms before = fs::status(denied).permissions();
        fs::permissions(denied, c.mode);
        std::optional<ToolResult> result;
        {
            testsupport::WithoutPrivileges user;
            if (!user.dropped()) {
                fs::permissions(denied, before);
                GTEST_SKIP() << user.why();
            }
            if (runTool({"--help"}).exitCode != 0) {
                fs::permissions(denied, before);
                GTEST_SKIP() << "a user without rights cannot run vexorin-catalog from this build folder";
            }
            result = c.query ? runTool({"query", (data / "PartsNo.MDB").string(), "SELECT * FROM PartsMaster"})
                             : runTool({"check", data.string()});
        }
        fs::permissions(denied, before);
        EXPECT_EQ(result->exitCode, c.exitCode) << result->out << result->err;
        EXPECT_NE((result->out + result->err).find(c.said), std::string::npos) << result->out << result->err;
        if (*c.denied) {
            EXPECT_NE((result->out + result->err).find("cannot be read (permission denied)"), std::string::npos);
        }
        EXPECT_EQ((result->out + result->err).find("missing"), std::string::npos) << "nothing is called missing";
    }
}

} // namespace
} // namespace tooltest
