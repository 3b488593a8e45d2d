/*
 * Writes the sample catalogue at the given scale and picks, from its maker databases, the car and
 * class with the most specification rows for the benchmark.
 */
#include "bench/carinfo/InfoSample.h"

#include "bench/support/SampleFolder.h"
#include "catalog/paths/CatalogFiles.h"

#include "catalog/sqlite/SqliteConnection.h"
#include "catalog/sqlite/SqliteStatement.h"

#include <stdexcept>
#include <string>

namespace benchcarinfo {
namespace {

// The car and class with the most specification rows among the maker databases of the folder.
BenchCar pickCar(const std::filesystem::path& dataDir) {
    BenchCar best;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        const std::string maker = catalog::makerOfFileName(name);
        // Files for which makerOfFileName gives no maker are not maker databases and are skipped.
        if (maker.empty())
            continue;
        const catalog::SqliteConnection db = catalog::SqliteConnection::openReadOnly(entry.path().string());
        // One row per database: the (CarNo, Class) group with the highest count, the count being
        // column 3.
        catalog::SqliteStatement most(db, "SELECT CarNo, Class, COUNT(*) FROM CarSpecMaster "
                                          "GROUP BY CarNo, Class ORDER BY 3 DESC LIMIT 1");
        if (!most.step())
            continue;
        const long rows = static_cast<long>(most.int64(2));
        // On a tie the earlier database is kept, and directory_iterator's order is unspecified.
        if (rows <= best.rows)
            continue;
        best.maker = maker;
        best.carNo = most.text(0);
        best.carClass = most.int64(1);
        best.rows = rows;
    }
    if (best.rows == 0)
        throw std::runtime_error("sample: no maker database with specification rows in " + dataDir.string());
    return best;
}

} // namespace

BenchCar writeInfoSample(const benchsupport::SampleFolder& folder, int scale) {
    folder.writeSample(scale);
    BenchCar car = pickCar(folder.dataFolder());
    // Printed by the benchmark so that each run names the catalogue it used.
    car.source = "catalogue: vexorin-catalog sample --scale " + std::to_string(scale);
    return car;
}

} // namespace benchcarinfo
