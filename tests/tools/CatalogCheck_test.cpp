// vexorin-catalog check: each kind of fault in a small crafted folder gives its one line.
#include "ToolRun.h"

#include "catalog/base/CatalogSchema.h"
#include "tests/support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace tooltest {
namespace {

namespace fs = std::filesystem;
using testsupport::Cell;
using testsupport::Null;
using testsupport::Row;
using testsupport::Table;

// The file names of a folder and their tables; a file without tables is not written.
using Folder = std::map<std::string, std::optional<std::vector<Table>>>;

// Builds a table laid out as entry index of catalogTables(), with each column written as the field
// name, a space and its SQL type; rows must give their cells in that field order. The
// name-plus-space form is what dropColumn matches on. Index 0 serves PartsNo.MDB, and 1 to 3 serve
// a maker file's MakerMaster, PartsStructure and CarSpecMaster.
Table schemaTable(int index, std::vector<Row> rows) {
    const catalog::TableSpec& spec = catalog::catalogTables()[index];
    Table table{spec.name, {}, std::move(rows), {}};
    for (const catalog::FieldSpec& field : spec.fields)
        table.columns.push_back(field.name + " " + field.sqlType);
    return table;
}

// A PartsStructure row for car carNo with the class in cell 2, the cell the class cases overwrite.
// carClass is a Cell so that a case can pass letters. Its part and bearing numbers are those of
// the first PartsMaster row in cleanFolder.
Row partLine(const std::string& carNo, Cell carClass) {
    return {carNo,
            std::string("1"),
            carClass,
            1LL,
            std::string("BEARING, FRONT AXLE HUB"),
            std::string("LR"),
            std::string("90369-10001"),
            std::string("6204-2RS"),
            std::string("*")};
}

// A CarSpecMaster row with the class in cell 1, the cell the specification cases overwrite with
// Null or a fraction.
Row specRow(const std::string& carNo, Cell carClass) {
    return {carNo,
            carClass,
            std::string("E-AE100"),
            std::string("SEDAN"),
            std::string("1995"),
            std::string("AE100-AEMEK"),
            std::string("1600"),
            std::string("4A-FE"),
            std::string("5MT")};
}

// The printed catalogue: a file of the folder that is no database.
const std::string Document = "catalog.pdf";

// A clean folder: two models per maker, the second of two classes, and the printed catalogue.
Folder cleanFolder() {
    Folder folder;
    // operator[] adds the name with no tables; writeFolder writes it as a one-line PDF rather than
    // a database.
    folder[Document];
    // The second PartsMaster row is all Null, yet the clean case expects no finding, so check
    // accepts such a row.
    folder["PartsNo.MDB"] = std::vector<Table>{
        schemaTable(0, {{std::string("90369-10001"), std::string("6204-2RS"), std::string("*")}, {Null, Null, Null}})};
    // For each maker: model ALPHA is car C1 with class 1 only, and model BETA is car C2 with
    // classes 1 and 2. CarSpecMaster repeats the same three (car, class) pairs as PartsStructure.
    for (const std::string& maker : Makers)
        folder["Tessik-" + maker + ".MDB"] = std::vector<Table>{
            schemaTable(
                1, {{maker, std::string("ALPHA"), std::string("C1")}, {maker, std::string("BETA"), std::string("C2")}}),
            schemaTable(2, {partLine("C1", 1LL), partLine("C2", 1LL), partLine("C2", 2LL)}),
            schemaTable(3, {specRow("C1", 1LL), specRow("C2", 1LL), specRow("C2", 2LL)}),
        };
    return folder;
}

// The file must be in the folder and hold tables (at() throws for an absent name), and name must
// be one of the tables cleanFolder builds for it.
Table& table(Folder& folder, const std::string& file, const std::string& name) {
    auto& tables = *folder.at(file);
    return *std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.name == name; });
}

// An entry whose optional is empty is skipped. A case can therefore reset it and write its own
// bytes under that name before this runs.
void writeFolder(const Folder& folder, const fs::path& dir) {
    for (const auto& [name, tables] : folder) {
        if (name == Document)
            std::ofstream(dir / name) << "%PDF-1.4\n";
        else if (tables)
            testsupport::writeSqliteFile(dir / name, *tables);
    }
}

// Removes the column whose text begins with name and a space, and the cell at the same index in
// every row, so the rows stay aligned with the columns. The trailing space keeps a name from
// matching a longer field that begins with it. The column must exist.
void dropColumn(Table& table, const std::string& name) {
    const auto at = std::find_if(table.columns.begin(), table.columns.end(),
                                 [&](const std::string& column) { return column.starts_with(name + " "); });
    const auto index = at - table.columns.begin();
    table.columns.erase(at);
    for (Row& row : table.rows)
        row.erase(row.begin() + index);
}

// fault gets both the folder model and the data directory, so it can edit tables or write raw
// files; it runs before writeFolder.
struct CheckCase {
    const char* name;
    std::function<void(Folder&, const fs::path& dir)> fault;
    // The finding lines expected; one ending in "..." needs only to begin so.
    std::vector<std::string> findings;
};

const std::string Toyota = "Tessik-TOYOTA.MDB";

std::vector<CheckCase> checkCases() {
    // Every case starts from cleanFolder. Findings are listed in the order check prints them, and
    // an empty list means exit status 0 with no output lines.
    return {
        {"clean folder", [](Folder&, const fs::path&) {}, {}},
        {"file names in another case are found",
         [](Folder& f, const fs::path&) {
             // Renames the HONDA file to lower case by copying it, then erasing the old name. No
             // finding is expected, so check finds maker files whatever the case of their names.
             f["tessik-honda.mdb"] = f["Tessik-HONDA.MDB"];
             f.erase("Tessik-HONDA.MDB");
         },
         {}},
        {"car numbers compare without regard to case",
         [](Folder& f, const fs::path&) { table(f, Toyota, "PartsStructure").rows.push_back(partLine("c1", 1LL)); },
         {}},
        {"parts-number file missing",
         [](Folder& f, const fs::path&) { f.erase("PartsNo.MDB"); },
         {"PartsNo.MDB: the file is missing"}},
        {"maker file missing",
         [](Folder& f, const fs::path&) { f.erase("Tessik-SUBARU.MDB"); },
         {"Tessik-SUBARU.MDB: the file is missing"}},
        {"printed catalogue missing",
         [](Folder& f, const fs::path&) { f.erase(Document); },
         {"catalog.pdf: the file is missing"}},
        {"table missing",
         [](Folder& f, const fs::path&) {
             // CarSpecMaster is the last of the three tables cleanFolder lists, so pop_back
             // removes it.
             auto& tables = *f[Toyota];
             tables.pop_back();
         },
         {"Tessik-TOYOTA.MDB: table CarSpecMaster is missing"}},
        {"fields missing",
         [](Folder& f, const fs::path&) {
             // The field goes from the header and from every row, so the file stays a well-formed
             // table that lacks just that field.
             dropColumn(table(f, "PartsNo.MDB", "PartsMaster"), "OtherMk");
             dropColumn(table(f, "Tessik-NISSAN.MDB", "PartsStructure"), "RL");
         },
         {"PartsNo.MDB: PartsMaster: field OtherMk is missing",
          "Tessik-NISSAN.MDB: PartsStructure: field RL is missing"}},
        {"classes with a gap",
         [](Folder& f, const fs::path&) { std::get<long long>(table(f, Toyota, "PartsStructure").rows[2][2]) = 3; },
         {"Tessik-TOYOTA.MDB: PartsStructure: the classes of car \"C2\" are 1, 3, not 1 to 2"}},
        {"classes not from 1",
         [](Folder& f, const fs::path&) { table(f, Toyota, "PartsStructure").rows[0][2] = 2LL; },
         {"Tessik-TOYOTA.MDB: PartsStructure: the classes of car \"C1\" are 2, not 1 to 1"}},
        {"class of letters",
         [](Folder& f, const fs::path&) {
             // C1 gets a second row whose class is "A". That gives two lines: one for the class
             // that is no whole number, and one for the set of classes, which lists 1 and "A"
             // against 1 to 2 because two classes are seen. Similarly, the gap case turns C2's
             // classes {1, 2} into {1, 3}, reported against 1 to 2.
             table(f, Toyota, "PartsStructure").rows.push_back(partLine("C1", std::string("A")));
         },
         {"Tessik-TOYOTA.MDB: PartsStructure: car \"C1\" has the Class \"A\", which is not a whole number",
          "Tessik-TOYOTA.MDB: PartsStructure: the classes of car \"C1\" are 1, \"A\", not 1 to 2"}},
        {"specification classes Null and fraction",
         [](Folder& f, const fs::path&) {
             // C1's class becomes Null and C2's becomes the text "1.5"; each is reported under its
             // own car.
             table(f, Toyota, "CarSpecMaster").rows[0][1] = Null;
             table(f, Toyota, "CarSpecMaster").rows[1][1] = std::string("1.5");
         },
         {"Tessik-TOYOTA.MDB: CarSpecMaster: car \"C1\" has the Class Null, which is not a whole number",
          "Tessik-TOYOTA.MDB: CarSpecMaster: car \"C2\" has the Class 1.5, which is not a whole number"}},
        {"car numbers missing from MakerMaster",
         [](Folder& f, const fs::path&) {
             // X9 has one PartsStructure row and two CarSpecMaster rows, so each table's finding
             // counts its own rows: (1 row) and (2 rows).
             table(f, Toyota, "PartsStructure").rows.push_back(partLine("X9", 1LL));
             table(f, Toyota, "CarSpecMaster").rows.push_back(specRow("X9", 1LL));
             table(f, Toyota, "CarSpecMaster").rows.push_back(specRow("X9", 1LL));
         },
         {"Tessik-TOYOTA.MDB: PartsStructure: car number \"X9\" has no row in MakerMaster (1 row)",
          "Tessik-TOYOTA.MDB: CarSpecMaster: car number \"X9\" has no row in MakerMaster (2 rows)"}},
        {"duplicate car number",
         [](Folder& f, const fs::path&) {
             // Lower-case c2 collides with BETA's C2 because car numbers compare regardless of
             // case; the finding prints the number as "C2" and names both models.
             table(f, Toyota, "MakerMaster")
                 .rows.push_back({std::string("TOYOTA"), std::string("GAMMA"), std::string("c2")});
         },
         {"Tessik-TOYOTA.MDB: MakerMaster: car number \"C2\" belongs to 2 models: \"BETA\", \"GAMMA\""}},
        {"double quote in a car number",
         [](Folder& f, const fs::path&) {
             // The quote is kept in the stored car number, and the expected finding shows it
             // inside the quoted value.
             table(f, Toyota, "MakerMaster")
                 .rows.push_back({std::string("TOYOTA"), std::string("DELTA"), std::string("C\"3")});
         },
         {"Tessik-TOYOTA.MDB: MakerMaster: car number \"C\"3\" of model \"DELTA\" holds a double quote, which "
          "breaks the lookups' queries"}},
        {"model without car number",
         [](Folder& f, const fs::path&) {
             // A MakerMaster row with a Null car number is reported by its model name.
             table(f, Toyota, "MakerMaster").rows.push_back({std::string("TOYOTA"), std::string("EPSILON"), Null});
         },
         {"Tessik-TOYOTA.MDB: MakerMaster: model \"EPSILON\" has no car number"}},
        {"no model of the maker",
         [](Folder& f, const fs::path&) {
             // Every MAZDA row gets the maker name "MAZDA MOTOR", which no longer equals MAZDA,
             // the name the finding uses for this file.
             for (Row& row : table(f, "Tessik-MAZDA.MDB", "MakerMaster").rows)
                 row[0] = std::string("MAZDA MOTOR");
         },
         {"Tessik-MAZDA.MDB: MakerMaster: no model has the maker name MAZDA, so the maker lists no models"}},
        {"file that is no database",
         [](Folder& f, const fs::path& dir) {
             // reset() keeps the name but drops its tables, so writeFolder leaves alone the text
             // written here. The expected line ends in "..." because the reader's own error text
             // follows it.
             f["Tessik-ISUZU.MDB"].reset();
             std::ofstream(dir / "Tessik-ISUZU.MDB") << "not a database";
         },
         {"Tessik-ISUZU.MDB: cannot be read: ..."}},
    };
}

// The counts must match, and lines are compared in order. An expected line ending in "..." needs
// only its text before those three dots as a prefix. On a count mismatch, ASSERT returns from this
// helper after printing all lines; the calling loop then goes on.
void expectFindings(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (expected[i].ends_with("..."))
            EXPECT_TRUE(lines[i].starts_with(expected[i].substr(0, expected[i].size() - 3))) << lines[i];
        else
            EXPECT_EQ(lines[i], expected[i]);
    }
}

TEST(CatalogCheck, FindsEachKindOfFault) {
    // Each case gets a fresh CatalogFolder, so no file from one case reaches the next;
    // SCOPED_TRACE puts the case name on any failure.
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        testsupport::CatalogFolder dir;
        Folder folder = cleanFolder();
        c.fault(folder, dir.dataDir());
        writeFolder(folder, dir.dataDir());
        const ToolResult result = runTool({"check", dir.dataDir().string()});
        // check exits 1 when it prints any finding and 0 when it prints none.
        EXPECT_EQ(result.exitCode, c.findings.empty() ? 0 : 1) << result.out << result.err;
        expectFindings(result.outLines(), c.findings);
    }
}

// One maker file is replaced with a Jet file that has none of the maker tables. Check reads it and
// names each of the three missing tables, which shows that Jet files go through the same checks as
// SQLite files.
TEST(CatalogCheck, ReadsJetFilesToo) {
    const fs::path jet = jetTestData();
    if (jet.empty())
        GTEST_SKIP() << "the shared Jet test files are absent";
    testsupport::CatalogFolder dir;
    Folder folder = cleanFolder();
    // The ISUZU entry is emptied so writeFolder leaves no file there; copy_file with default
    // options fails when the target already exists.
    folder["Tessik-ISUZU.MDB"].reset();
    writeFolder(folder, dir.dataDir());
    fs::copy_file(jet / "testV1997.mdb", dir.dataDir() / "Tessik-ISUZU.MDB");
    const ToolResult result = runTool({"check", dir.dataDir().string()});
    EXPECT_EQ(result.exitCode, 1);
    expectFindings(result.outLines(), {"Tessik-ISUZU.MDB: table MakerMaster is missing",
                                       "Tessik-ISUZU.MDB: table PartsStructure is missing",
                                       "Tessik-ISUZU.MDB: table CarSpecMaster is missing"});
}

// Given driveC() rather than the data folder, check exits 1 and names dataDir() on stderr. Given
// dataDir() itself, its stderr carries no "drive folder" text.
TEST(CatalogCheck, ADriveFolderPointsToTheCatalogueInside) {
    testsupport::CatalogFolder dir;
    writeFolder(cleanFolder(), dir.dataDir());
    const ToolResult result = runTool({"check", dir.driveC().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("the program reads the catalogue in " + dir.dataDir().string()), std::string::npos)
        << result.err;
    EXPECT_EQ(runTool({"check", dir.dataDir().string()}).err.find("drive folder"), std::string::npos);
}

// An absent path and no path at all both exit 2, apart from 1, which means findings.
TEST(CatalogCheck, RefusesWhatIsNoFolder) {
    testsupport::CatalogFolder dir;
    const ToolResult result = runTool({"check", (dir.dataDir() / "absent").string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("is not a folder"), std::string::npos) << result.err;
    EXPECT_EQ(runTool({"check"}).exitCode, 2);
}

} // namespace
} // namespace tooltest
