// Design paths mapped onto this machine's drive folder.
#include "catalog/paths/DrivePath.h"
#include "tests/support/CatalogFixture.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(DrivePath, MatchesEachComponentWithoutRegardToCase) {
    testsupport::CatalogFolder folder; // sets VEXORIN_DRIVE_C to a fresh folder with Vexorin/DATA
    // The file has to exist so the lookup has a real name to take its spelling from: the second
    // case asks for "tessik-toyota.mdb" and must get back the name as stored, "Tessik-TOYOTA.MDB".
    // One byte is enough.
    std::ofstream(folder.dataDir() / "Tessik-TOYOTA.MDB").put('x');
    const auto dataDir = folder.dataDir().string();
    // Each case is a design path and its mapping. A path under C:\Vexorin\DATA keeps its tail
    // under the fixture's data folder. Parts that exist take their spelling from disk, and parts
    // that don't keep the design's spelling ("Missing/File.MDB"). Paths with no drive letter come
    // back unchanged.
    struct Case {
        const char* design;
        std::string mapped;
    } cases[] = {
        {R"(C:\Vexorin\DATA\Tessik-TOYOTA.MDB)", dataDir + "/Tessik-TOYOTA.MDB"},
        {R"(C:\Vexorin\data\tessik-toyota.mdb)", dataDir + "/Tessik-TOYOTA.MDB"},
        {R"(c:\VEXORIN\Data\Missing\File.MDB)", dataDir + "/Missing/File.MDB"},
        {"C:/Vexorin/DATA/", dataDir},
        {"relative/path.mdb", "relative/path.mdb"},
        {"/already/absolute", "/already/absolute"},
    };
    for (const Case& c : cases) {
        // Tags any failure with the design path of the case, so one failing entry can be told from
        // the others.
        SCOPED_TRACE(c.design);
        EXPECT_EQ(catalog::mapDrivePath(c.design), c.mapped);
    }
}

TEST(DrivePath, WithoutTheVariableAProgramInItsBuildTreeUsesTheBuildsDriveFolder) {
    testsupport::CatalogFolder folder;
    testsupport::ScopedEnvironment environment;
    // A null value unsets the variable, so mapDrivePath has to choose the drive folder itself.
    environment.set("VEXORIN_DRIVE_C", nullptr);
    // Even a user's catalogue does not replace the build's drive folder.
    fs::create_directories(folder.driveC() / "vexorin" / "C" / "Vexorin" / "DATA");
    // The user's data folder is pointed at a complete catalogue (vexorin/C/Vexorin/DATA), so the
    // test would notice if that folder were taken in place of the build's own.
    environment.set("XDG_DATA_HOME", folder.driveC().c_str());
    const std::string mapped = catalog::mapDrivePath(R"(C:\Vexorin\DATA\PartsNo.MDB)");
    EXPECT_EQ(fs::path(mapped).filename(), "PartsNo.MDB");
    // The mapped path must not lie anywhere under the user catalogue made above.
    EXPECT_EQ(mapped.find(folder.driveC().string()), std::string::npos);
    // Three levels up from .../Vexorin/DATA/PartsNo.MDB is the drive folder itself, and it must be
    // the one driveCFolder reports.
    EXPECT_EQ(fs::path(catalog::driveCFolder()), fs::path(mapped).parent_path().parent_path().parent_path());
}

// The installed program's drive C: is the first of the user's and the system's
// folders that holds a catalogue folder.
TEST(DrivePath, AnInstalledProgramTakesTheFirstFolderThatHoldsACatalogue) {
    testsupport::CatalogFolder scratch;
    const fs::path root = scratch.driveC();
    const std::string home = (root / "home").string();
    const std::string user = (root / "user").string();
    const std::string local = (root / "local").string();
    const std::string system = (root / "system").string();
    // Makes <dataDir>/vexorin/C/<catalogue>. Giving only "Vexorin" builds the folder without DATA,
    // which the cases treat as holding no catalogue.
    const auto hold = [](const std::string& dataDir, const char* catalogue) {
        fs::create_directories(fs::path(dataDir) / "vexorin" / "C" / catalogue);
    };
    // The drive folder that installedDriveC is expected to return when the catalogue of this data
    // folder is chosen.
    const auto driveOf = [](const std::string& dataDir) { return (fs::path(dataDir) / "vexorin" / "C").string(); };
    struct Case {
        const char* name;
        const char* dataHome; // null: unset
        std::string dataDirs;
        std::vector<std::pair<std::string, const char*>> catalogues;
        std::string expected;
    } cases[] = {
        {"the user's copy wins",
         user.c_str(),
         local + ":" + system,
         {{user, "Vexorin/DATA"}, {system, "Vexorin/DATA"}},
         driveOf(user)},
        {"folder names matched without regard to case", user.c_str(), system, {{user, "vexorin/data"}}, driveOf(user)},
        {"a user's folder without a catalogue is passed over",
         user.c_str(),
         local + ":" + system,
         {{user, "Vexorin"}, {system, "Vexorin/DATA"}},
         driveOf(system)},
        {"the system folders in their order",
         user.c_str(),
         local + ":" + system,
         {{local, "Vexorin/DATA"}, {system, "Vexorin/DATA"}},
         driveOf(local)},
        {"without XDG_DATA_HOME the user's folder lies in HOME",
         nullptr,
         system,
         {{home + "/.local/share", "Vexorin/DATA"}, {system, "Vexorin/DATA"}},
         driveOf(home + "/.local/share")},
        {"relative and empty entries are ignored",
         "relative",
         "::relative:" + system,
         {{home + "/.local/share", "Vexorin"}, {system, "Vexorin/DATA"}},
         driveOf(system)},
        {"none found: the user's folder, where the catalogue goes",
         user.c_str(),
         local + ":" + system,
         {},
         driveOf(user)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty root, so folders made for an earlier case cannot hold a
        // catalogue for this one.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const auto& [dataDir, catalogue] : c.catalogues)
            hold(dataDir, catalogue);
        // The environment object lives for one loop pass only, so each case sets HOME and both XDG
        // variables afresh.
        testsupport::ScopedEnvironment environment;
        environment.set("HOME", home.c_str());
        // A null dataHome unsets XDG_DATA_HOME. The user's folder then comes from HOME as
        // home/.local/share, as the fifth and sixth cases expect.
        environment.set("XDG_DATA_HOME", c.dataHome);
        environment.set("XDG_DATA_DIRS", c.dataDirs.c_str());
        EXPECT_EQ(catalog::installedDriveC(), c.expected);
    }
}

} // namespace
