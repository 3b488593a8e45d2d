// Catalogue files from outside, damaged or odd, in both stored forms: query
// fails (never exit 0 with fewer or stale rows) or reads what is sound, and
// check names what it found. Each fixture is made here from a sound file.
#include "ToolRun.h"

#include "tests/support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace tooltest {
namespace {

namespace fs = std::filesystem;

const size_t PageSize = 4096; // Jet 4

// Reads size bytes (at most 4) at offset at as a little-endian number, starting from the last byte
// and shifting each earlier byte in below it. For example, bytes 0x34 0x12 with size 2 give
// 0x1234.
std::uint32_t le(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The data pages of a Jet 4 file's largest table, and its moved rows'
// pointers (where each pointer lies in the file), read as a test needs them.
struct JetLayout {
    std::vector<std::uint32_t> dataPages;
    std::vector<size_t> pointers;
    std::set<std::uint32_t> pointedTo;

    // Pages 1 onward whose first byte is 0x01 are grouped by the 4-byte value at offset 4, and the
    // largest group is kept. On a tie, max_element keeps the group with the lowest key.
    explicit JetLayout(const std::string& file) {
        std::map<std::uint32_t, std::vector<std::uint32_t>> byOwner;
        for (std::uint32_t page = 1; page < file.size() / PageSize; ++page)
            if (file[page * PageSize] == 0x01)
                byOwner[le(file, page * PageSize + 4, 4)].push_back(page);
        dataPages = std::max_element(byOwner.begin(), byOwner.end(), [](const auto& a, const auto& b) {
                        return a.second.size() < b.second.size();
                    })->second;
        for (const std::uint32_t page : dataPages) {
            const size_t at = page * PageSize;
            // The slot count is the 2-byte value at offset 12, and slot i's offset is the 2-byte
            // value at 14 + 2i. Slots with 0x4000 set and 0x8000 clear are kept, and their low 13
            // bits give the row's place in the page. For example, page 5 with offset 0x4ABC gives
            // 20480 + 2748 = 23228. The 3 bytes after that place's first byte give the page
            // pointed to.
            for (std::uint32_t slot = 0; slot < le(file, at + 12, 2); ++slot) {
                const std::uint32_t offset = le(file, at + 14 + 2 * slot, 2);
                if ((offset & 0x4000) && !(offset & 0x8000)) {
                    pointers.push_back(at + (offset & 0x1FFF));
                    pointedTo.insert(le(file, at + (offset & 0x1FFF) + 1, 3));
                }
            }
        }
    }
};

// Reads the whole file as raw bytes, with no newline translation.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct JetDamage {
    const char* name;
    // Changes the file's bytes; returns the page it changed, where it matters.
    std::function<std::uint32_t(std::string& bytes)> damage;
    bool reads;               // query still succeeds
    std::string queryMessage; // what query's error says (when it fails)
    std::string finding;      // check's finding about PartsNo.MDB, %PAGE% standing for the page changed
};

const JetDamage JetDamages[] = {
    {"a copy cut short",
     [](std::string& bytes) {
         // Cuts the file to 106496 bytes, 26 whole pages, so query must fail with the
         // beyond-the-end message. The returned 0 means no page is named in the finding.
         bytes.resize(106496);
         return 0u;
     },
     false, "which lies beyond the end of the file", "PartsNo.MDB: cannot be read: "},
    {"a page the map lists belongs to another table",
     [](std::string& bytes) {
         // Takes the first data page that no moved-row pointer targets and adds one to the lowest
         // byte of its owner number. Its rows drop out while the other pages still read, and check
         // must name the page.
         const JetLayout layout(bytes);
         const auto page = *std::find_if(layout.dataPages.begin(), layout.dataPages.end(),
                                         [&](std::uint32_t p) { return !layout.pointedTo.contains(p); });
         ++bytes[page * PageSize + 4];
         return page;
     },
     true, "", "PartsNo.MDB: table PartsMaster: page %PAGE%, which its page map lists, holds none of its rows"},
    {"two pointers to one moved row",
     [](std::string& bytes) {
         const JetLayout layout(bytes);
         // Copies the first moved-row pointer's 4 bytes over the second's, so two slots point to
         // one row; query must fail instead of answering that row twice.
         std::copy_n(bytes.begin() + static_cast<long>(layout.pointers[0]), 4,
                     bytes.begin() + static_cast<long>(layout.pointers[1]));
         return 0u;
     },
     false, "is already another row's", "PartsNo.MDB: cannot be read: "},
};

TEST(OutsideFiles, DamagedJetFilesFailOrAreNamedByCheck) {
    const fs::path jet = jetTestData();
    if (jet.empty())
        GTEST_SKIP() << "the shared Jet test files are absent";
    // The sound file is read once, and each case damages its own copy.
    const std::string sound = readBytes(jet / "overflow" / "movedRowsV2000.mdb");
    for (const JetDamage& c : JetDamages) {
        SCOPED_TRACE(c.name);
        testsupport::CatalogFolder dir;
        std::string bytes = sound;
        const std::uint32_t page = c.damage(bytes);
        const fs::path file = dir.dataDir() / "PartsNo.MDB";
        std::ofstream(file, std::ios::binary) << bytes;

        const ToolResult query = runTool({"query", file.string(), "SELECT * From PartsMaster"});
        if (c.reads) {
            EXPECT_EQ(query.exitCode, 0) << query.err;
            // 400 rows less the 71 of the page passed over, and the header.
            EXPECT_EQ(query.outLines().size(), 330u);
        } else {
            EXPECT_EQ(query.exitCode, 1);
            EXPECT_EQ(query.out, "");
            EXPECT_NE(query.err.find(c.queryMessage), std::string::npos) << query.err;
        }
        std::string finding = c.finding;
        // Puts the changed page number in place of the six characters of %PAGE%.
        if (const size_t at = finding.find("%PAGE%"); at != std::string::npos)
            finding.replace(at, 6, std::to_string(page));
        const ToolResult check = runTool({"check", dir.dataDir().string()});
        EXPECT_EQ(check.exitCode, 1);
        const std::vector<std::string> lines = check.outLines();
        // The line must begin with the finding. When query fails, it must also carry query's
        // message, so check and query name the same cause.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(finding) && (c.reads || line.find(c.queryMessage) != std::string::npos);
        })) << check.out;
    }
}

// A one-row PartsMaster; each oddity case adds its own SQL statements to it.
testsupport::Table partsMaster() {
    return {"PartsMaster",
            {"PartsNo TEXT", "BearingNo TEXT", "OtherMk TEXT"},
            {{std::string("90369-10001"), std::string("6204"), std::string("*")}},
            {}};
}

// An empty query means the case runs only check. findings holds check's PartsNo.MDB lines in
// order; it is empty when check says nothing of that file.
struct SqliteOddity {
    const char* name;
    std::vector<std::string> statements;
    std::string query;
    std::string queryMessage;
    std::vector<std::string> findings; // about PartsNo.MDB
};

// The recursive view is refused by name, so it is never run. The trigger has no query, since only
// check concerns it. The huge computed field fails with SQLite's own "string or blob too big", and
// check has no line on it.
const SqliteOddity SqliteOddities[] = {
    {"a view that never ends",
     {"CREATE VIEW V AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
      "SELECT x AS PartsNo, x AS BearingNo, x AS OtherMk FROM c"},
     "SELECT * From V",
     "Table \"V\" not found",
     {"PartsNo.MDB: V is a view, not a table: the program does not read it"}},
    {"a trigger",
     {"CREATE TRIGGER T AFTER INSERT ON PartsMaster BEGIN DELETE FROM PartsMaster; END"},
     "",
     "",
     {"PartsNo.MDB: T is a trigger: the program never runs it, since it writes nothing"}},
    {"a field computed as a huge value",
     {"CREATE TABLE Huge(PartsNo TEXT, Big AS (zeroblob(900000000)))", "INSERT INTO Huge(PartsNo) VALUES ('a')"},
     "SELECT * From Huge",
     "string or blob too big",
     {}},
};

// The makers' files of a catalogue folder, so that check speaks only of PartsNo.MDB.
void writeMakerFiles(const testsupport::CatalogFolder& dir) {
    // Empty files under each name in Makers, so that no maker file is reported missing;
    // partsFindings drops any line about them.
    for (const std::string& maker : Makers)
        std::ofstream(dir.dataDir() / ("Tessik-" + maker + ".MDB")) << "";
}

// Keeps check's lines that begin with "PartsNo.MDB: ", in their printed order.
std::vector<std::string> partsFindings(const ToolResult& check) {
    std::vector<std::string> lines;
    for (const std::string& line : check.outLines())
        if (line.starts_with("PartsNo.MDB: "))
            lines.push_back(line);
    return lines;
}

TEST(OutsideFiles, SqliteViewsTriggersAndRunawayValuesAreNoTableData) {
    for (const SqliteOddity& c : SqliteOddities) {
        SCOPED_TRACE(c.name);
        testsupport::CatalogFolder dir;
        testsupport::Table table = partsMaster();
        table.statements = c.statements;
        dir.write("PartsNo.MDB", {table});
        writeMakerFiles(dir);
        const fs::path file = dir.dataDir() / "PartsNo.MDB";
        if (!c.query.empty()) {
            const ToolResult query = runTool({"query", file.string(), c.query});
            EXPECT_EQ(query.exitCode, 1);
            EXPECT_NE(query.err.find(c.queryMessage), std::string::npos) << query.err;
        }
        EXPECT_EQ(partsFindings(runTool({"check", dir.dataDir().string()})), c.findings);
    }
}

TEST(OutsideFiles, ChangesLeftInAWalFileAreNeverAnsweredWithOldRows) {
    testsupport::CatalogFolder dir;
    dir.write("PartsNo.MDB", {partsMaster()});
    writeMakerFiles(dir);
    const fs::path file = dir.dataDir() / "PartsNo.MDB";
    // The update stays in the -wal file beside PartsNo.MDB; the ASSERT below makes sure that file
    // exists before the refusal is tested.
    testsupport::changeLeavingWal(file, "UPDATE PartsMaster SET BearingNo = '6205'");
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));

    const ToolResult query = runTool({"query", file.string(), "SELECT * From PartsMaster"});
    EXPECT_EQ(query.exitCode, 1);
    EXPECT_EQ(query.out, "");
    // query and check must give the same refusal, with the file path and the exact sqlite3 command
    // that folds the changes in.
    const std::string refusal = "its changes in " + file.string() +
                                "-wal are not yet folded into it; fold them in "
                                "with: sqlite3 '" +
                                file.string() + "' 'PRAGMA wal_checkpoint(TRUNCATE)'";
    EXPECT_NE(query.err.find(refusal), std::string::npos) << query.err;
    const std::vector<std::string> findings = partsFindings(runTool({"check", dir.dataDir().string()}));
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find(refusal), std::string::npos) << findings[0];

    // Folded in as the message says, the new rows read.
    ASSERT_EQ(std::system(("sqlite3 '" + file.string() + "' 'PRAGMA wal_checkpoint(TRUNCATE)' >/dev/null").c_str()), 0);
    // Once the checkpoint has run, the change is in the main file, so query returns 6205 and exits
    // 0.
    const ToolResult folded = runTool({"query", file.string(), "SELECT BearingNo From PartsMaster"});
    EXPECT_EQ(folded.exitCode, 0) << folded.err;
    EXPECT_EQ(folded.out, "BearingNo\n6205\n");
}

} // namespace
} // namespace tooltest
