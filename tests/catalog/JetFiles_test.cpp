// Real Jet files read through the catalogue layer: every table compared value
// by value with what mdb-export prints for it, the damaged file failing
// within its processor time, and nothing written beside a Jet file.
#include "catalog/DBEngine.h"
#include "catalog/base/CatalogError.h"
#include "catalog/jet/JetReaderProcess.h"
#include "catalog/jet/JetSource.h"
#include "tests/catalog/FolderSnapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

fs::path jetFolder() {
    // With VEXORIN_TESTDATA unset, the relative folder "jet" is searched, and the skip macro below
    // then finds nothing there.
    const char* testdata = std::getenv("VEXORIN_TESTDATA");
    return fs::path(testdata ? testdata : "") / "jet";
}

// Every test that needs the shared files starts with this. testV1997.mdb stands for the whole set:
// if it is absent the test is skipped, not failed.
#define SKIP_WITHOUT_TESTDATA()                                                                                        \
    if (!fs::exists(jetFolder() / "testV1997.mdb"))                                                                    \
    GTEST_SKIP() << "the shared Jet test files are not at " << jetFolder() << "; skipped"

// Texts of the test files hold every control character: the separators are words.
const std::string FieldSeparator = "<|field|>";
const std::string RowSeparator = "<|row|>";
// mdb-export is asked to print this for Null (its -0 option), so a printed field equal to it means
// the value is Null.
const char* const NullMark = "<NULL>";

// Runs the command through the shell and returns its whole standard output, or an empty string
// when popen fails. pclose is the deleter, so the pipe is closed on every return.
std::string runCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string output;
    char buffer[65536];
    size_t got = 0;
    // Reads 64 KiB at a time until fread returns 0 at the end of the output.
    while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    return output;
}

// mdb-export's rows of the table, each a list of printed values.
std::vector<std::vector<std::string>> exportTable(const fs::path& file, const std::string& table) {
    // Asks for no header line, no quoting, escaped text, binary values in hex, the word separators
    // above, NullMark for Null and one date-time format for both dates and times. Errors go to
    // /dev/null, so only rows reach the parser.
    const std::string output = runCommand(std::string("mdb-export -H -Q -e -b hex -d '") + FieldSeparator + "' -R '" +
                                          RowSeparator + "' -0 '" + NullMark +
                                          "' -D '%Y-%m-%d %H:%M:%S' -T '%Y-%m-%d %H:%M:%S' '" + file.string() + "' '" +
                                          table + "' 2>/dev/null");
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // Only text ended by a RowSeparator counts as a row. Within a row the piece after the last
    // FieldSeparator is the final field, so "a<|field|>b" gives {"a", "b"} and an empty row gives
    // {""}.
    for (size_t end; (end = output.find(RowSeparator, start)) != std::string::npos;
         start = end + RowSeparator.size()) {
        const std::string line = output.substr(start, end - start);
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t to; (to = line.find(FieldSeparator, from)) != std::string::npos; from = to + FieldSeparator.size())
            fields.push_back(line.substr(from, to - from));
        fields.push_back(line.substr(from));
        rows.push_back(std::move(fields));
    }
    return rows;
}

// A text as mdb-export -e prints it.
std::string escapedLikeExport(const std::string& text) {
    // Turns carriage return, tab, newline and backslash into two-character escapes, so our text
    // can be compared with export's. For example, a, tab, b becomes a, backslash, t, b.
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string hex(const std::string& bytes) {
    // Uppercase hex, high nibble first, two digits per byte: byte 0x3A gives "3A". This matches
    // the -b hex output.
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool isNumberType(const std::string& type) {
    // Fields of these types are compared as numbers; every other type is compared as text or hex.
    for (const char* numeric : {"Byte", "Integer", "Long Integer", "Currency", "Single", "Double", "Numeric",
                                "Boolean", "Complex"})
        if (type == numeric)
            return true;
    return false;
}

// How our value must compare with what mdb-export printed.
void expectSameValue(const catalog::FieldValue& ours, const std::string& printed, const std::string& type,
                     const std::string& where) {
    // A Null on export's side must be a Null on ours. After this check, a Null on either side
    // fails.
    if (printed == NullMark) {
        EXPECT_TRUE(ours.isNull()) << where << ": mdb-export prints Null, we read " << ours.toText();
        return;
    }
    ASSERT_FALSE(ours.isNull()) << where << ": we read Null, mdb-export prints \"" << printed << "\"";
    if (isNumberType(type)) {
        ASSERT_TRUE(ours.isNumber()) << where << ": a " << type << " field read as text";
        const double expected = std::strtod(printed.c_str(), nullptr);
        // A value with no real value is read through its integer. The tolerance is relative 1e-6
        // plus 1e-9 absolute, so 0 must match within 1e-9 and 1000 within about 0.001.
        const double actual = ours.realValue() ? *ours.realValue() : static_cast<double>(*ours.integerValue());
        EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-6 + 1e-9) << where;
    } else if (type == "OLE" || type == "Binary") {
        // OLE and binary fields are compared by the hex of their bytes, the form export was asked
        // for.
        EXPECT_EQ(hex(ours.toText()), printed) << where;
    } else {
        EXPECT_EQ(escapedLikeExport(ours.toText()), printed) << where;
    }
}

TEST(JetFiles, EveryTableReadsAsMdbExportPrintsIt) {
    SKIP_WITHOUT_TESTDATA();
    if (runCommand("command -v mdb-export").empty())
        GTEST_SKIP() << "mdb-export is not installed; skipped";
    int tablesCompared = 0;
    // Every .mdb file in the folder is read. Each table is listed by our reader and then printed
    // by mdb-export for comparison.
    for (const auto& entry : fs::directory_iterator(jetFolder())) {
        if (entry.path().extension() != ".mdb")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase(entry.path().string());
        for (const catalog::TableListing& table : db.tables()) {
            SCOPED_TRACE(table.name);
            const auto expected = exportTable(entry.path(), table.name);
            catalog::Recordset rs = db.OpenRecordset("SELECT * From [" + table.name + "]", 2);
            // Row counts must agree before any value is compared; the ASSERT leaves the table at
            // the first difference.
            ASSERT_EQ(rs.RecordCount(), static_cast<long>(expected.size()));
            for (size_t row = 0; row < expected.size(); ++row, rs.MoveNext()) {
                ASSERT_FALSE(rs.Eof());
                // Each printed row must split into exactly as many fields as our table lists;
                // otherwise values would be compared against the wrong columns.
                ASSERT_EQ(expected[row].size(), table.fields.size()) << "row " << row + 1;
                for (size_t i = 0; i < table.fields.size(); ++i) {
                    const auto& [name, type, heldAs] = table.fields[i];
                    expectSameValue(rs.Fields(name), expected[row][i], type,
                                    "row " + std::to_string(row + 1) + " field " + name);
                }
            }
            EXPECT_TRUE(rs.Eof());
            ++tablesCompared;
        }
    }
    // At least ten tables must have been compared, so a folder that holds few files cannot pass by
    // comparing almost nothing.
    EXPECT_GE(tablesCompared, 10);
}

// Files whose rows were moved by updates or written before a field was added,
// against their writer's own listing (a header line, tab-separated fields, \\N for Null).
TEST(JetFiles, MovedRowsAndAddedFieldsReadAsTheirWriterListsThem) {
    SKIP_WITHOUT_TESTDATA();
    for (const char* name : {"movedRowsV2000", "addedFieldV2003"}) {
        SCOPED_TRACE(name);
        const fs::path folder = jetFolder() / "overflow";
        std::ifstream listing(folder / (std::string(name) + ".PartsMaster.tsv"));
        ASSERT_TRUE(listing) << "no listing beside " << name;
        std::vector<std::string> expected;
        for (std::string line; std::getline(listing, line);)
            expected.push_back(line);
        catalog::Database db =
            catalog::DBEngine::Workspaces(0).OpenDatabase((folder / (std::string(name) + ".mdb")).string());
        catalog::Recordset rs = db.OpenRecordset("SELECT * From PartsMaster", 2);
        ASSERT_EQ(rs.RecordCount(), static_cast<long>(expected.size()) - 1);
        for (size_t row = 1; row < expected.size(); ++row, rs.MoveNext()) {
            ASSERT_FALSE(rs.Eof());
            std::string line;
            const char* separator = "";
            for (const char* field : {"PartsNo", "BearingNo", "OtherMk"}) {
                const catalog::FieldValue value = rs.Fields(field);
                // Null is written as \N and the fields are joined by tabs, as in the writer's
                // listing: "1\tA\t\N" for a row whose OtherMk is Null.
                line += separator + (value.isNull() ? std::string("\\N") : value.toText());
                separator = "\t";
            }
            EXPECT_EQ(line, expected[row]) << "row " << row;
        }
    }
}

TEST(JetFiles, NullIsToldFromTextAndLongMemosComeWhole) {
    SKIP_WITHOUT_TESTDATA();
    catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase((jetFolder() / "test2V1997.mdb").string());
    catalog::Recordset rs = db.OpenRecordset("SELECT * From MSP_PROJECTS WHERE PROJ_ID = 1", 2);
    ASSERT_EQ(rs.RecordCount(), 1);
    // The field must read as Null, not as an empty text.
    EXPECT_TRUE(rs.Fields("PROJ_PROP_CATEGORY").isNull());
    // More than 300 bytes shows the long memo arrives whole and not cut at a short length.
    EXPECT_GT(rs.Fields("PROJ_PROP_AUTHOR").toText().size(), 300u);
}

// The damaged file makes libmdb loop: the open fails once the helper has spent
// its processor time, and fails again at once while the file is unchanged. A
// sparse tail, which costs nothing to add, earns no more time.
TEST(JetFiles, TheDamagedFileFailsTheOpenWithinItsProcessorTimeAndThenAtOnce) {
    SKIP_WITHOUT_TESTDATA();
    const cattest::TempFolder folder;
    const fs::path damaged = folder.path() / "catalog-loop.mdb";
    // The file is copied into a temporary folder, so resizing it below leaves the shared test file
    // untouched.
    fs::copy_file(jetFolder() / "damaged" / "catalog-loop.mdb", damaged);
    // The processor-time bound is worked out from the file itself, so it can be checked before any
    // open.
    const auto bound = catalog::JetReaderProcess::boundsFor(damaged.string()).processorTime;
    EXPECT_LE(bound, std::chrono::seconds(1)) << "a file under 1 MiB";
    // Grows the copy to 4 GiB with a tail of zeros. The bound must stay the same, or a padded file
    // would buy itself more time.
    fs::resize_file(damaged, std::uintmax_t{4} << 30);
    EXPECT_EQ(catalog::JetReaderProcess::boundsFor(damaged.string()).processorTime, bound) << "a sparse tail";
    // Returns the message of the CatalogError the open throws. An open that succeeds is recorded
    // as a failure and yields an empty string.
    const auto failure = [&damaged] {
        try {
            catalog::DBEngine::Workspaces(0).OpenDatabase(damaged.string());
            ADD_FAILURE() << "the damaged file opened";
        } catch (const catalog::CatalogError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    auto started = std::chrono::steady_clock::now();
    const std::string first = failure();
    EXPECT_NE(first.find("catalog-loop.mdb"), std::string::npos) << first;
    // The bound is told to the millisecond, as it is: a half second is no "0 s".
    const std::string told = "spent more than ";
    const auto within = first.find(told);
    ASSERT_NE(within, std::string::npos) << first;
    EXPECT_NE(first.find("processor time", within), std::string::npos) << first;
    // Reads the number of seconds after "spent more than ". Times 1000 it must equal bound.count()
    // within half a unit, so a 500 ms bound is told as 0.5.
    const double toldSeconds = std::stod(first.substr(within + told.size()));
    EXPECT_NEAR(toldSeconds * 1000, static_cast<double>(bound.count()), 0.5) << first;
    // Not a timing check: a bound that is not kept shows as a wait far beyond it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, bound + std::chrono::seconds(20));

    // Reading it again would take the whole bound once more.
    started = std::chrono::steady_clock::now();
    // The second open must give the same message and take less than the bound, so it must not run
    // the helper for its whole time again.
    EXPECT_EQ(failure(), first);
    EXPECT_LT(std::chrono::steady_clock::now() - started, bound);
}

TEST(JetFiles, ReadingWritesNothingBesideTheFile) {
    SKIP_WITHOUT_TESTDATA();
    const cattest::TempFolder folder;
    fs::copy_file(jetFolder() / "testV1997.mdb", folder.path() / "PartsNo.MDB");
    // Taken before the open, so any file the reading creates, changes or leaves in the folder
    // shows in the comparison.
    const auto before = cattest::snapshot(folder.path());
    {
        catalog::Database db = catalog::DBEngine::Workspaces(0).OpenDatabase((folder.path() / "PartsNo.MDB").string());
        catalog::Recordset rs = db.OpenRecordset(R"(SELECT * From Table1 WHERE A Like "a*")", 2);
        EXPECT_EQ(rs.RecordCount(), 2);
        // The recordset and database are closed inside the block, before the second snapshot is
        // taken.
        rs.Close();
        db.Close();
    }
    EXPECT_EQ(cattest::snapshot(folder.path()), before);
}

// A folder has a time of its last change but no size: the size's error is the one told.
TEST(JetFiles, AFolderInPlaceOfTheFileFailsWithTheReasonItHasNoSize) {
    // Needs no shared test data: the folder is made here.
    const cattest::TempFolder folder;
    const fs::path notAFile = folder.path() / "PartsNo.MDB";
    fs::create_directory(notAFile);
    try {
        // The constructor itself must throw when the path names a folder.
        catalog::JetSource source(notAFile.string());
        ADD_FAILURE() << "a folder opened as a Jet file";
    } catch (const catalog::CatalogError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Cannot open the catalogue database " + notAFile.string()), std::string::npos)
            << message;
        // The message must carry the system's text for EISDIR, the error from asking the folder
        // for its size.
        EXPECT_NE(message.find(std::make_error_code(std::errc::is_a_directory).message()), std::string::npos)
            << message;
    }
}

} // namespace
