// The bounds of a Jet reader run, with stand-in helpers (sh scripts) that play
// a reader that loops, one whose drive stops answering, one on a slow drive
// that keeps moving, and a read the person stops: a loop is damage, the others
// are stopped reads, and a slow read that moves reads to its end. Progress
// frames reach the read watch.
#include "catalog/base/CatalogError.h"
#include "catalog/base/ReadWatch.h"
#include "catalog/jet/JetReadStopped.h"
#include "catalog/jet/JetReaderProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Bounds = catalog::JetReaderProcess::Bounds;

// Notes the shares it is shown and asks to stop once it has seen one of stopAt or more.
class ShareWatch : public catalog::ReadWatch {
public:
    explicit ShareWatch(double stopAt) : m_stopAt(stopAt) { install(this); }
    ~ShareWatch() override { install(nullptr); }
    ShareWatch(const ShareWatch&) = delete;
    ShareWatch& operator=(const ShareWatch&) = delete;

    std::string path;
    double highest = -1;
    bool ended = false;

    void begin(const std::string& file) override { path = file; }
    bool proceed(double share) override {
        highest = std::max(highest, share);
        return highest < m_stopAt;
    }
    void end() override { ended = true; }

private:
    double m_stopAt;
};

enum class Outcome { Reads, Damaged, Stopped };

// The stream of a stand-in reader: its magic, then a progress frame of 1 page of 2, then slowly the rest.
const std::string Progress = R"(printf 'VXJ1P\001\000\000\000\002\000\000\000'; )";
// The answer for a table of one field and no rows.
const std::string NoRows = R"(printf 'C\001\000\000\000\001\000\000\000x\004\001\000\000\000E\0\0\0\0\0\0\0\0')";

TEST(JetReaderProcess, ALoopIsDamageAStallOrAStopIsNotAndASlowReadThatMovesReadsToItsEnd) {
    const struct {
        const char* name;
        std::string script;
        Bounds bounds;
        double stopAt;
        Outcome outcome;
        const char* says;
    } cases[] = {
        {"loop", Progress + "while :; do :; done", {300ms, 30s}, 2, Outcome::Damaged, "processor time"},
        {"stall", Progress + "sleep 30", {30s, 300ms}, 2, Outcome::Stopped, "read nothing and sent nothing"},
        {"slow", Progress + "for i in 1 2 3 4 5 6 7 8; do sleep 0.1; printf P; printf '\\002\\0\\0\\0\\002\\0\\0\\0'; done; " + NoRows,
         {30s, 300ms}, 2, Outcome::Reads, ""},
        {"stop", Progress + "sleep 30", {30s, 30s}, 0.5, Outcome::Stopped, "stopped before its end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShareWatch watch(c.stopAt);
        Outcome outcome = Outcome::Reads;
        std::string said;
        try {
            catalog::JetReaderProcess reader("/bin/sh", {"-c", c.script}, c.bounds, "the stand-in reader");
            catalog::jetwire::JetWireReader answer = reader.answer(1 << 20);
            EXPECT_EQ(answer.columns().size(), 1u);
            std::vector<catalog::jetwire::WireValue> row;
            EXPECT_FALSE(answer.nextRow(row));
            answer.expectEnd();
            reader.finish();
        } catch (const catalog::JetReadStopped& error) {
            outcome = Outcome::Stopped;
            said = error.what();
        } catch (const catalog::CatalogError& error) {
            outcome = Outcome::Damaged;
            said = error.what();
        }
        EXPECT_EQ(outcome, c.outcome) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(watch.path, "-c");
        EXPECT_DOUBLE_EQ(watch.highest, c.outcome == Outcome::Reads ? 1.0 : 0.5);
        EXPECT_TRUE(watch.ended);
    }
}

} // namespace
