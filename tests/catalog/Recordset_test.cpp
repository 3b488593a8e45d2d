// The object model on SQLite catalogue files: open, count, move, read, close.
#include "catalog/DBEngine.h"
#include "catalog/base/CatalogError.h"
#include "tests/support/CatalogFixture.h"

#include <gtest/gtest.h>

using catalog::CatalogError;
using catalog::DBEngine;
using catalog::FieldValue;
using testsupport::CatalogFolder;
using testsupport::Null;

namespace {

// OpenDatabase is given this program path. The tests expect it to reach the PartsNo.MDB that
// writeParts writes into the fixture's folder.
const char* const PartsNoPath = R"(C:\Vexorin\DATA\PartsNo.MDB)";

void writeParts(const CatalogFolder& folder) {
    // The four rows are kept in this stored order. OtherMk covers "*", the empty text, Null and a
    // single space. The PartsNo index is NOCASE, so Like "ab*" also matches "AB-1".
    folder.write("PartsNo.MDB",
                 {{"PartsMaster",
                   {"PartsNo TEXT", "BearingNo TEXT", "OtherMk TEXT"},
                   {{"ab-2", "B2", "*"}, {"AB-1", "B1", ""}, {"xy-1", Null, Null}, {"ab-3", "B3", " "}},
                   {"CREATE INDEX PartsMaster_PartsNo ON PartsMaster(PartsNo COLLATE NOCASE)"}}});
}

// Under the NOCASE index the matching rows would sort AB-1, ab-2, ab-3. The test expects the
// stored order ab-2, AB-1, ab-3 instead, and a count of 3 before any move.
TEST(Recordset, CountsAtOnceAndStartsOnTheFirstRowInStoredOrder) {
    CatalogFolder folder;
    writeParts(folder);
    catalog::Database db = DBEngine::Workspaces(0).OpenDatabase(PartsNoPath);
    catalog::Recordset rs = db.OpenRecordset(R"(SELECT * From PartsMaster WHERE PartsNo Like "ab*")", 2);
    EXPECT_EQ(rs.RecordCount(), 3);
    // The recordset is already on its first row when opened, and the field name matches in lower
    // case.
    EXPECT_EQ(rs.Fields("partsno").toText(), "ab-2");
    rs.MoveFirst();
    std::vector<std::string> seen;
    for (; !rs.Eof(); rs.MoveNext())
        seen.push_back(rs.Fields("PartsNo").toText());
    EXPECT_EQ(seen, (std::vector<std::string>{"ab-2", "AB-1", "ab-3"}));
    // Once Eof is reached, both moving on and reading a field throw instead of returning a value.
    EXPECT_THROW(rs.MoveNext(), CatalogError);
    EXPECT_THROW(rs.Fields("PartsNo"), CatalogError);
    // MoveFirst also works after Eof, bringing back the first stored row.
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields("PartsNo").toText(), "ab-2");
    rs.Close();
    db.Close();
}

// The empty text and Null must stay apart. Row 2 holds "" and row 3 holds Null in OtherMk and
// BearingNo.
TEST(Recordset, TellsNullFromTheEmptyText) {
    CatalogFolder folder;
    writeParts(folder);
    catalog::Database db = DBEngine::Workspaces(0).OpenDatabase(PartsNoPath);
    catalog::Recordset rs = db.OpenRecordset("SELECT * From PartsMaster", 2);
    rs.MoveNext();
    // Only the empty text equals FieldValue::text(""). The Null two rows on does not.
    EXPECT_EQ(rs.Fields("OtherMk"), FieldValue::text(""));
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("OtherMk").isNull());
    // Null also reports isEmpty, so isEmpty alone cannot tell the two apart.
    EXPECT_TRUE(rs.Fields("BearingNo").isEmpty());
}

// The rows of the result as "PartsNo/BearingNo/OtherMk" lines, from the current row on.
std::vector<std::string> rowsFromHere(catalog::Recordset& rs) {
    std::vector<std::string> rows;
    // Null is written as "<Null>" so it never looks like the empty text in the joined line.
    const auto text = [](const FieldValue& value) { return value.isNull() ? std::string("<Null>") : value.toText(); };
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back(text(rs.Fields("PartsNo")) + "/" + text(rs.Fields("BearingNo")) + "/" +
                       text(rs.Fields("OtherMk")));
    return rows;
}

// Each kind of result must count its rows at once, read them all, and then give the same rows
// again after MoveFirst from Eof.
TEST(Recordset, MoveFirstStartsOverInEveryKindOfResult) {
    CatalogFolder folder;
    writeParts(folder);
    catalog::Database db = DBEngine::Workspaces(0).OpenDatabase(PartsNoPath);
    const struct {
        const char* name;
        const char* query;
        std::vector<std::string> rows;
    } cases[] = {
        {"whole table", "SELECT * From PartsMaster", {"ab-2/B2/*", "AB-1/B1/", "xy-1/<Null>/<Null>", "ab-3/B3/ "}},
        {"index lookup, stored order", R"(SELECT * From PartsMaster WHERE PartsNo Like "AB*")",
         {"ab-2/B2/*", "AB-1/B1/", "ab-3/B3/ "}},
        {"Order By", "SELECT * From PartsMaster Order By BearingNo",
         {"xy-1/<Null>/<Null>", "AB-1/B1/", "ab-2/B2/*", "ab-3/B3/ "}},
        {"DISTINCT", R"(SELECT DISTINCT PartsNo, BearingNo, OtherMk From PartsMaster WHERE OtherMk = "*")",
         {"ab-2/B2/*"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        catalog::Recordset rs = db.OpenRecordset(c.query, 2);
        // RecordCount is compared as a long, so the size_t row count is cast.
        EXPECT_EQ(rs.RecordCount(), static_cast<long>(c.rows.size()));
        EXPECT_EQ(rowsFromHere(rs), c.rows);
        rs.MoveFirst();
        EXPECT_EQ(rowsFromHere(rs), c.rows);
    }
}

// Every row is read by a different mix of names and spellings, through both the const char* and
// std::string overloads.
TEST(Recordset, FieldNamesMatchInAnyCaseAndOrderRowAfterRow) {
    CatalogFolder folder;
    writeParts(folder);
    catalog::Database db = DBEngine::Workspaces(0).OpenDatabase(PartsNoPath);
    for (const char* query : {"SELECT * From PartsMaster", R"(SELECT * From PartsMaster WHERE PartsNo Like "*-*")"}) {
        SCOPED_TRACE(query);
        catalog::Recordset rs = db.OpenRecordset(query, 2);
        std::vector<std::string> seen;
        for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
            // The order of the names changes from row to row, and one name comes in two spellings.
            const std::vector<std::string> names = row % 2
                                                       ? std::vector<std::string>{"OTHERMK", "partsno", "PartsNo"}
                                                       : std::vector<std::string>{"PartsNo", "BearingNo", "partsno"};
            std::string line;
            for (const std::string& name : names) {
                // Odd rows go through the std::string overload and even rows through the const
                // char* one.
                const FieldValue value = row % 2 ? rs.Fields(name) : rs.Fields(name.c_str());
                line += (value.isNull() ? "<Null>" : value.toText()) + "|";
            }
            seen.push_back(line);
            // A prefix of a field name ("Parts" for "PartsNo") is not accepted as a match.
            EXPECT_THROW(rs.Fields("Parts"), CatalogError);
        }
        // Row 1 reads OTHERMK first, so its line starts with the empty text: "|AB-1|AB-1|". Row
        // 3's OtherMk is a single space: " |ab-3|ab-3|". Like "*-*" matches all four rows.
        EXPECT_EQ(seen,
                  (std::vector<std::string>{"ab-2|B2|ab-2|", "|AB-1|AB-1|", "xy-1|<Null>|xy-1|", " |ab-3|ab-3|"}));
        // A null name throws as well, even with the recordset at Eof.
        EXPECT_THROW(rs.Fields(nullptr), CatalogError);
    }
}

// A default-built Recordset or Database, a closed recordset, and a recordset whose database was
// closed must all throw.
TEST(Recordset, EveryOperationOnNothingOrClosedFails) {
    CatalogFolder folder;
    writeParts(folder);
    catalog::Recordset none;
    EXPECT_THROW(none.RecordCount(), CatalogError);
    EXPECT_THROW(none.Eof(), CatalogError);
    catalog::Database noDb;
    EXPECT_THROW(noDb.OpenRecordset("SELECT * From PartsMaster"), CatalogError);

    catalog::Database db = DBEngine::Workspaces(0).OpenDatabase(PartsNoPath);
    catalog::Recordset rs = db.OpenRecordset("SELECT * From PartsMaster", 2);
    rs.Close();
    EXPECT_THROW(rs.RecordCount(), CatalogError);
    // Closing twice throws rather than being ignored.
    EXPECT_THROW(rs.Close(), CatalogError);
    catalog::Recordset second = db.OpenRecordset("SELECT * From PartsMaster", 2);
    db.Close();
    // Closing the database leaves the recordset still open from it unusable.
    EXPECT_THROW(second.MoveNext(), CatalogError);
    EXPECT_THROW(db.OpenRecordset("SELECT * From PartsMaster"), CatalogError);
}

} // namespace
