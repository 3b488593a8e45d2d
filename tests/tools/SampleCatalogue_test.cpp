// vexorin-catalog sample: the same bytes on every run, a clean check, every case the lookups must handle.
#include "ToolRun.h"

#include "tests/support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

namespace tooltest {
namespace {

namespace fs = std::filesystem;

// Runs "SELECT count(*) FROM " followed by sql, so sql must be the table and WHERE part, as in
// count(f, "PartsMaster WHERE OtherMk = '*'"); it gives -1 when the query returns no value at all.
long long count(const fs::path& file, const std::string& sql) {
    const auto values = queryColumn(file, "SELECT count(*) FROM " + sql);
    return values.empty() ? -1 : std::stoll(values.front());
}

// Writes one sample catalogue for the whole suite, and every TEST_F below reads that same folder
// without changing it.
class SampleTest : public testing::Test {
protected:
    // The folder is made on the heap because it must live from the first test of the suite to the
    // last; the sample command runs once, at scale 1, into its data folder.
    static void SetUpTestSuite() {
        s_dir = new testsupport::CatalogFolder;
        const ToolResult result = runTool({"sample", s_dir->dataDir().string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        s_out = result.out;
    }
    // Removes the shared folder after the last test; the pointer is reset so that nothing later
    // reaches a deleted folder.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static fs::path file(const std::string& name) { return s_dir->dataDir() / name; }
    // Rows that match in all the makers' files together.
    static long long makerRows(const std::string& sql) {
        // Adds up the counts from all the makers' files, so a case passes when any one maker has a
        // matching row.
        long long total = 0;
        for (const std::string& maker : Makers)
            total += count(file("Tessik-" + maker + ".MDB"), sql);
        return total;
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static testsupport::CatalogFolder* s_dir;
    static std::string s_out;
};

testsupport::CatalogFolder* SampleTest::s_dir = nullptr;
std::string SampleTest::s_out;

// The text of a PDF document, its pages separated by form feeds, as a reader extracts it; nullopt when the
// extractor (poppler-utils) is not installed.
std::optional<std::string> documentText(const fs::path& pdf) {
    // "-layout" keeps the columns of a table on one line each, and "-" sends the text to standard
    // output instead of a file.
    QProcess extract;
    extract.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    // waitForStarted fails when the program cannot be launched, which is how a missing pdftotext
    // shows.
    if (!extract.waitForStarted())
        return std::nullopt;
    // Waits with Qt's default timeout; whatever the extractor has written by then is returned.
    extract.waitForFinished();
    return extract.readAllStandardOutput().toStdString();
}

// The folder must hold exactly PartsNo.MDB, catalog.pdf and one Tessik-<maker>.MDB for each maker;
// because sets are compared, order does not matter but any extra or missing file fails.
TEST_F(SampleTest, WritesTheFolderThatTheProgramOpens) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(s_dir->dataDir()))
        names.insert(entry.path().filename().string());
    std::set<std::string> expected = {"PartsNo.MDB", "catalog.pdf"};
    for (const std::string& maker : Makers)
        expected.insert("Tessik-" + maker + ".MDB");
    EXPECT_EQ(names, expected);
    // A PDF begins with "%PDF-" and has an "%%EOF" marker near its end, so both show the file is a
    // whole PDF.
    EXPECT_EQ(readFile(file("catalog.pdf")).substr(0, 5), "%PDF-");
    const std::string pdf = readFile(file("catalog.pdf"));
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

// The last line tells what to do next, by where the sample went.
TEST(SampleNextStep, SaysWhatToDoNextByWhereTheSampleWent) {
    // This folder is made before programs, whose drive C: applies from then on, so elsewhere's
    // data folder is not the one the program reads.
    testsupport::CatalogFolder elsewhere;
    const fs::path plain = elsewhere.driveC() / "sample";
    testsupport::CatalogFolder programs; // the program's drive C: (VEXORIN_DRIVE_C) from here on
    // The same advice is expected both for another drive's data folder and for a plain folder.
    const std::string copy = "copy its files into " + programs.dataDir().string() + ", where the program reads";
    // Each case gives a target folder and the fragments its output must contain, in any position.
    const struct {
        const char* name;
        fs::path dir;
        std::vector<std::string> said;
    } cases[] = {
        {"where the program reads", programs.dataDir(), {"reads its catalogue from this folder: start it with vexorin."}},
        {"into another drive's Vexorin/DATA",
         elsewhere.dataDir(),
         {"start the program as: VEXORIN_DRIVE_C=" + elsewhere.driveC().string() + " vexorin\n", copy}},
        {"into any other folder", plain, {"To use it, " + copy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs the tool into its own folder; the first output line must name that folder
        // and the default scale 1.
        const ToolResult result = runTool({"sample", c.dir.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with("Sample catalogue written to " + c.dir.string() + " (scale 1)\n"));
        for (const std::string& words : c.said)
            EXPECT_NE(result.out.find(words), std::string::npos) << result.out;
    }
}

// Gathers every non-empty bearing number from PartsMaster and from each maker's PartsStructure,
// then asks that each one appears in the document below a table heading.
TEST_F(SampleTest, DocumentListsEveryBearingOfTheDatabasesUnderItsHeading) {
    const auto text = documentText(file("catalog.pdf"));
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::set<std::string> bearings;
    for (const std::string& number :
         queryColumn(file("PartsNo.MDB"), "SELECT DISTINCT BearingNo FROM PartsMaster WHERE BearingNo <> ''"))
        bearings.insert(number);
    const std::string partsStructureBearings = "SELECT DISTINCT BearingNo FROM PartsStructure WHERE BearingNo <> ''";
    for (const std::string& maker : Makers)
        for (const std::string& number : queryColumn(file("Tessik-" + maker + ".MDB"), partsStructureBearings))
            bearings.insert(number);
    // A known number must be among them, so the checks below cannot pass on an empty set.
    ASSERT_TRUE(bearings.contains("6205ZZ"));

    // Every page that lists bearings heads its table, also where a table goes on from the page before.
    std::map<std::string, int> listedOn;
    // pdftotext separates pages with form feeds, so each piece read up to '\f' is one page.
    std::istringstream pages(*text);
    std::string page;
    int pageNumber = 0;
    int continued = 0;
    while (std::getline(pages, page, '\f')) {
        ++pageNumber;
        std::istringstream lines(page);
        // Resets for each page: a bearing counts only if a heading came before it on the same
        // page, which is what catches a table that goes on to a new page without repeating its
        // heading.
        bool headed = false;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string first;
            words >> first;
            // A heading line begins with the word "Bearing" and also contains "Closure".
            if (first == "Bearing" && line.find("Closure") != std::string::npos)
                headed = true;
            if (line.find("(continued)") != std::string::npos)
                ++continued;
            // A bearing is recognised only as the first word of a line, and listedOn keeps the
            // last page it was seen on.
            if (bearings.contains(first)) {
                EXPECT_TRUE(headed) << first << " on page " << pageNumber << " stands under no heading";
                listedOn[first] = pageNumber;
            }
        }
    }
    // At least one "(continued)" mark proves some table runs over a page break, so the heading
    // check above was tested on a continued page.
    EXPECT_GE(continued, 1) << "the sample's tables fit on their pages: no page break is tried";
    for (const std::string& bearing : bearings)
        EXPECT_TRUE(listedOn.contains(bearing)) << bearing << " is missing from the document";
}

// Three fresh runs are each compared byte for byte with the suite's files; after that, check must
// exit 0 with no output at all.
TEST_F(SampleTest, IsTheSameOnEveryRunAndChecksClean) {
    // A second later, so that anything stamped with the time would differ, and
    // more than once, since what depends on a process's random seeds differs
    // only now and then.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (int run = 0; run < 3; ++run) {
        testsupport::CatalogFolder again;
        ASSERT_EQ(runTool({"sample", again.dataDir().string()}).exitCode, 0);
        // Goes through the suite's files and opens the file of the same name in the new folder, so
        // every file the suite wrote must come out identical.
        for (const auto& entry : fs::directory_iterator(s_dir->dataDir()))
            EXPECT_TRUE(readFile(entry.path()) == readFile(again.dataDir() / entry.path().filename()))
                << entry.path().filename() << " differs between two runs";
    }

    const ToolResult check = runTool({"check", s_dir->dataDir().string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_EQ(check.out, "");
}

// The index names must match exactly; the maker file query sorts by name so that the order of the
// comparison is fixed.
TEST_F(SampleTest, HasTheIndexesOfTheSchema) {
    EXPECT_EQ(queryColumn(file("PartsNo.MDB"), "SELECT name FROM sqlite_master WHERE type = 'index'"),
              std::vector<std::string>{"PartsMaster_PartsNo"});
    EXPECT_EQ(
        queryColumn(file("Tessik-HONDA.MDB"), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
        (std::vector<std::string>{"CarSpecMaster_CarNo", "MakerMaster_MakerName", "PartsStructure_CarNo"}));
}

// Every case the lookups must handle occurs somewhere in the sample.
TEST_F(SampleTest, ShowsEveryCaseOfTheLookups) {
    // where is the text after "FROM" that makerRows passes to count.
    struct Case {
        const char* what;
        const char* where; // FROM ... WHERE ... of the makers' files
    };
    // For example, the exactly-40 case matches a 60-character padded name that holds 38 characters
    // after rtrim at display level 1: 38 + 2 for the indent = 40.
    const Case cases[] = {
        {"a car of one class", "(SELECT CarNo FROM PartsStructure GROUP BY CarNo HAVING count(DISTINCT Class) = 1)"},
        {"a car of two classes", "(SELECT CarNo FROM PartsStructure GROUP BY CarNo HAVING count(DISTINCT Class) = 2)"},
        {"a car of three classes",
         "(SELECT CarNo FROM PartsStructure GROUP BY CarNo HAVING count(DISTINCT Class) = 3)"},
        {"a car whose front suspension lines are all in class 2 of three",
         "(SELECT CarNo FROM PartsStructure GROUP BY CarNo HAVING count(DISTINCT Class) = 3 AND "
         "sum(Application = '1' AND Class <> 2) = 0 AND sum(Application = '1') > 0)"},
        {"a model without part lines", "MakerMaster WHERE CarNo NOT IN (SELECT CarNo FROM PartsStructure)"},
        {"a car with no lines for one application",
         "(SELECT CarNo FROM PartsStructure GROUP BY CarNo HAVING count(DISTINCT Application) < 4)"},
        {"display level 0", "PartsStructure WHERE DispLevel = 0"},
        {"display level 1", "PartsStructure WHERE DispLevel = 1"},
        {"a padded name that fits in one line",
         "PartsStructure WHERE length(PartsName) >= 60 AND length(rtrim(PartsName)) + 2 * (DispLevel = 1) <= 40"},
        {"a padded name too long for one line",
         "PartsStructure WHERE length(PartsName) >= 60 AND length(rtrim(PartsName)) + 2 * (DispLevel = 1) > 40"},
        {"a padded name of exactly 40 with its indent",
         "PartsStructure WHERE length(PartsName) >= 60 AND length(rtrim(PartsName)) + 2 * (DispLevel = 1) = 40"},
        {"a short unpadded name (two lines)", "PartsStructure WHERE PartsName <> '' AND length(PartsName) < 40"},
        {"an empty name", "PartsStructure WHERE PartsName = ''"},
        {"a Null name", "PartsStructure WHERE PartsName IS NULL"},
        {"RL L", "PartsStructure WHERE RL = 'L'"},
        {"RL R", "PartsStructure WHERE RL = 'R'"},
        {"RL LR", "PartsStructure WHERE RL = 'LR'"},
        {"RL empty", "PartsStructure WHERE RL = ''"},
        {"RL Null", "PartsStructure WHERE RL IS NULL"},
        {"an empty parts number", "PartsStructure WHERE PartsNo = '' AND BearingNo = ''"},
        {"a Null parts number", "PartsStructure WHERE PartsNo IS NULL AND BearingNo IS NULL"},
        {"another make's part", "PartsStructure WHERE OtherMk = '*'"},
        {"an empty other-make mark", "PartsStructure WHERE OtherMk = ''"},
        {"a Null other-make mark", "PartsStructure WHERE OtherMk IS NULL AND PartsNo <> ''"},
        {"a year of 4 characters", "CarSpecMaster WHERE length(Year) = 4"},
        {"a year of 25 with 15 trailing blanks",
         "CarSpecMaster WHERE length(Year) = 25 AND substr(Year, 11) = '               '"},
        {"a year of 25 with text after the tenth",
         "CarSpecMaster WHERE length(Year) = 25 AND trim(substr(Year, 11)) <> ''"},
        {"a year of 15 characters", "CarSpecMaster WHERE length(Year) = 15"},
        {"a Null year", "CarSpecMaster WHERE Year IS NULL"},
        {"a Null car code and type", "CarSpecMaster WHERE CarCode IS NULL AND Type IS NULL"},
        {"a car code with a trailing blank", "CarSpecMaster WHERE CarCode LIKE '% '"},
        {"a Null model, displacement and mission",
         "CarSpecMaster WHERE Model IS NULL OR Displacement IS NULL OR Mission IS NULL"},
    };
    // Each case needs at least one row, summed over all the makers.
    for (const Case& c : cases)
        EXPECT_GT(makerRows(c.where), 0) << c.what;

    // For each maker, sorting by car number must give a different list from sorting by name, so a
    // lookup that mixes up the two orders would show.
    for (const std::string& maker : Makers) {
        const fs::path makerFile = file("Tessik-" + maker + ".MDB");
        EXPECT_NE(queryColumn(makerFile, "SELECT CarName FROM MakerMaster ORDER BY CarNo"),
                  queryColumn(makerFile, "SELECT CarName FROM MakerMaster ORDER BY CarName"))
            << maker << ": car-number order is name order";
    }

    // One to eight groups of car code and type for a page's car and class: one to three car information pages.
    std::set<std::string> groupCounts;
    // Counts the distinct car code and type pairs for each car and class; rtrim and coalesce make
    // a trailing blank or a Null fall into the same group as the plain or empty value.
    for (const std::string& maker : Makers)
        for (const std::string& groups :
             queryColumn(file("Tessik-" + maker + ".MDB"),
                         "SELECT count(DISTINCT coalesce(rtrim(CarCode), '') || '|' || coalesce(Type, '')) "
                         "FROM CarSpecMaster GROUP BY CarNo, Class"))
            groupCounts.insert(groups);
    // The counts come back as text, so each number from 1 to 8 is looked up as its string.
    for (int groups = 1; groups <= 8; ++groups)
        EXPECT_TRUE(groupCounts.contains(std::to_string(groups))) << groups << " groups";

    // PartsMaster must hold each of the Null, empty and '*' forms of its fields.
    const fs::path parts = file("PartsNo.MDB");
    EXPECT_GT(count(parts, "PartsMaster WHERE OtherMk = '*'"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE OtherMk IS NULL"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE OtherMk = ''"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE PartsNo IS NULL"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE PartsNo = ''"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE BearingNo IS NULL"), 0);
    EXPECT_GT(count(parts, "PartsMaster WHERE BearingNo = ''"), 0);
    // Every parts number of a part line is in PartsMaster with the same bearing.
    for (const std::string& maker : Makers)
        EXPECT_EQ(
            queryColumn(file("Tessik-" + maker + ".MDB"),
                        "SELECT count(*) FROM PartsStructure s WHERE s.PartsNo <> '' AND NOT EXISTS "
                        "(SELECT 1 FROM p.PartsMaster m WHERE m.PartsNo = s.PartsNo AND m.BearingNo = s.BearingNo)",
                        parts),
            std::vector<std::string>{"0"})
            << maker;
}

// Scale 2 must add exactly 2000 PartsMaster rows, car T99999 with 20 class-1 lines for Application
// 1, and three more MakerMaster rows in the Toyota file, one of them T99999. The larger sample
// must still pass check.
TEST(SampleScale, ScaleAddsPartsNumbersAndTheBenchmarksCar) {
    testsupport::CatalogFolder one;
    testsupport::CatalogFolder two;
    ASSERT_EQ(runTool({"sample", one.dataDir().string()}).exitCode, 0);
    ASSERT_EQ(runTool({"sample", two.dataDir().string(), "--scale", "2"}).exitCode, 0);
    EXPECT_EQ(count(two.dataDir() / "PartsNo.MDB", "PartsMaster") - count(one.dataDir() / "PartsNo.MDB", "PartsMaster"),
              2000);
    const fs::path toyota = two.dataDir() / "Tessik-TOYOTA.MDB";
    EXPECT_EQ(count(toyota, "MakerMaster WHERE CarNo = 'T99999' AND CarName = 'FLEET (ALL TYPES)'"), 1);
    EXPECT_EQ(count(toyota, "PartsStructure WHERE CarNo = 'T99999' AND Application = '1' AND Class = 1"), 20);
    EXPECT_EQ(count(one.dataDir() / "Tessik-TOYOTA.MDB", "MakerMaster") + 2 + 1, count(toyota, "MakerMaster"));
    const ToolResult check = runTool({"check", two.dataDir().string()});
    EXPECT_EQ(check.exitCode, 0) << check.out;
}

// A file that already exists makes the command stop with status 1 and name that file, leaving it
// unchanged.
TEST(SampleRefusals, NeverReplacesAFileAndWritesNothingThen) {
    testsupport::CatalogFolder dir;
    const fs::path existing = dir.dataDir() / "Tessik-MAZDA.MDB";
    { std::ofstream(existing) << "the maintainer's own file"; }
    const ToolResult result = runTool({"sample", dir.dataDir().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("Tessik-MAZDA.MDB exists already"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(existing), "the maintainer's own file");
    // Only the existing file is left in the folder, so no other file was written before the
    // refusal.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.dataDir()), fs::directory_iterator()), 1);
}

// A missing folder, a zero or non-numeric scale, a missing scale value and an extra argument must
// each exit with status 2 and print to standard error.
TEST(SampleRefusals, BadArguments) {
    testsupport::CatalogFolder dir;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"sample"},
                                               {"sample", dir.dataDir().string(), "--scale", "0"},
                                               {"sample", dir.dataDir().string(), "--scale", "x"},
                                               {"sample", dir.dataDir().string(), "--scale"},
                                               {"sample", dir.dataDir().string(), "other"}}) {
        const ToolResult result = runTool(args);
        EXPECT_EQ(result.exitCode, 2) << args.size();
        EXPECT_FALSE(result.err.empty());
    }
    // None of these wrong uses may write the parts file.
    EXPECT_FALSE(fs::exists(dir.dataDir() / "PartsNo.MDB"));
}

} // namespace
} // namespace tooltest
