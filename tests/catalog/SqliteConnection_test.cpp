// A catalogue file's connection bounds each statement: one that would run for
// ever stops with a clear error, and the next statement has its whole bound again.
#include "catalog/base/CatalogError.h"
#include "catalog/sqlite/SqliteConnection.h"
#include "tests/support/CatalogFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SqliteConnection, AStatementWithoutEndIsStoppedAndTheNextRunsAgain) {
    testsupport::CatalogFolder folder;
    folder.write("PartsNo.MDB", {{"PartsMaster", {"PartsNo TEXT"}, {{std::string("90369-10001")}}, {}}});
    catalog::SqliteConnection connection =
        catalog::SqliteConnection::openReadOnly((folder.dataDir() / "PartsNo.MDB").string());
    const std::string endless =
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
    for (int run = 0; run < 2; ++run) {
        catalog::SqliteStatement statement = connection.prepare(endless);
        try {
            statement.step();
            ADD_FAILURE() << "the statement ended";
        } catch (const catalog::CatalogError& error) {
            EXPECT_NE(std::string(error.what()).find("the query was stopped after"), std::string::npos) << error.what();
        }
    }
    catalog::SqliteStatement count = connection.prepare("SELECT count(*) FROM PartsMaster");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.int64(0), 1);
}

} // namespace
