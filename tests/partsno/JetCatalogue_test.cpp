// The parts number search on original Jet files in the catalogue folder: a
// table whose rows were moved by updates, and one whose OtherMk field was
// added after its first rows, list every row in stored order, as the same
// rows list from our SQLite form (the lines built from the files' own listings).
#include "tests/partsno/PartsNoSession.h"
#include "tests/support/ProgramDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace partsnotest {
namespace {

namespace fs = std::filesystem;

using testsupport::CatalogFolder;
using testsupport::GuiDriver;
using testsupport::MessageBoxRecorder;
using testsupport::ProgramDriver;

fs::path overflowFolder() {
    const char* testdata = std::getenv("VEXORIN_TESTDATA");
    return fs::path(testdata ? testdata : "") / "jet" / "overflow";
}

// The lines of a search for every parts number, from a listing of PartsMaster
// (a header line, tab-separated fields, \N for Null), as Ptn1 builds them.
QStringList linesOfListing(const fs::path& listing) {
    std::ifstream in(listing);
    QStringList lines;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        QStringList fields = QString::fromStdString(line).split('\t');
        for (QString& field : fields)
            if (field == "\\N")
                field.clear();
        fields.resize(3);
        // An empty mark, as a Null one, shows as one blank.
        lines << columns(fields[0], fields[1], fields[2].isEmpty() ? " " : fields[2]);
    }
    return lines;
}

TEST(JetCatalogueSearch, MovedRowsAndAddedFieldsListInStoredOrder) {
    for (const char* name : {"movedRowsV2000", "addedFieldV2003"}) {
        SCOPED_TRACE(name);
        const fs::path file = overflowFolder() / (std::string(name) + ".mdb");
        if (!fs::exists(file))
            GTEST_SKIP() << "the shared Jet test files are not at " << overflowFolder() << "; skipped";
        CatalogFolder folder;
        fs::copy_file(file, folder.dataDir() / "PartsNo.MDB");
        const QStringList expected = linesOfListing(overflowFolder() / (std::string(name) + ".PartsMaster.tsv"));
        ASSERT_FALSE(expected.isEmpty());
        ProgramDriver::run([&](GuiDriver& gui) {
            MessageBoxRecorder messages;
            forms::Form* search = openPartsSearch(gui);
            ASSERT_NE(search, nullptr);
            gui.click(*search, "Command2");
            ASSERT_TRUE(answered(gui, messages, 0)) << messages.texts().join(", ").toStdString();
            forms::Form* brgInfo = gui.waitForForm("BrgInfo");
            ASSERT_NE(brgInfo, nullptr);
            EXPECT_EQ(listedLines(*brgInfo), expected);
        });
    }
}

// A copy cut short lists no rows as if the catalogue had none: its read fails
// as a damaged table, and again at once on the next search.
TEST(JetCatalogueSearch, ACopyCutShortIsADamagedTable) {
    const fs::path file = overflowFolder() / "movedRowsV2000.mdb";
    if (!fs::exists(file))
        GTEST_SKIP() << "the shared Jet test files are not at " << overflowFolder() << "; skipped";
    CatalogFolder folder;
    fs::copy_file(file, folder.dataDir() / "PartsNo.MDB");
    fs::resize_file(folder.dataDir() / "PartsNo.MDB", 106496);
    ProgramDriver::run([&](GuiDriver& gui) {
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        for (int run = 0; run < 2; ++run) {
            MessageBoxRecorder messages;
            gui.click(*search, "Command2");
            ASSERT_TRUE(answered(gui, messages, 3)) << messages.texts().join(", ").toStdString();
            EXPECT_EQ(messages.texts(), QStringList({"Table not Open", "Table not Open", "Data not Found"}));
        }
    });
}

} // namespace
} // namespace partsnotest
