// The parts number search on original Jet files in the catalogue folder: a
// table whose rows were moved by updates, and one whose OtherMk field was
// added after its first rows, list every row in stored order, as the same
// rows list from our SQLite form (the lines built from the files' own listings).
// On a slow drive the search reads to the end, shows its progress, and can be
// stopped; a damaged file that makes the reader loop runs one search per Enter.
#include "tests/partsno/PartsNoSession.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/ScopedEnvironment.h"

#include "catalog/base/ReadWatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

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

fs::path jetFolder() {
    const char* testdata = std::getenv("VEXORIN_TESTDATA");
    return fs::path(testdata ? testdata : "") / "jet";
}

fs::path overflowFolder() {
    return jetFolder() / "overflow";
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

// The damaged file makes the Jet reader loop until its processor time is spent;
// the wait for it must not hand the Enter that started the search to the
// program a second time.
TEST(JetCatalogueSearch, OneEnterRunsOneSearchOnAFileThatMakesTheReaderLoop) {
    const fs::path damaged = jetFolder() / "damaged" / "catalog-loop.mdb";
    if (!fs::exists(damaged))
        GTEST_SKIP() << "the shared Jet test files are not at " << jetFolder() << "; skipped";
    CatalogFolder folder;
    fs::copy_file(damaged, folder.dataDir() / "PartsNo.MDB");
    ProgramDriver::run([&](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        gui.press(*search, Qt::Key_Return);
        EXPECT_TRUE(answered(gui, messages, 4)) << messages.texts().join(", ").toStdString();
        EXPECT_EQ(messages.texts(),
                  (QStringList{"DataBase not Open", "DataBase not Open", "DataBase not Open", "Data not Found"}));
    });
}

// A clerk in front of the program's progress window: passes every turn of a
// read on to the program's own watch, notes each read that begins and the
// window when it shows, and clicks its Cancel button once when asked to.
class WatchingClerk : public catalog::ReadWatch {
public:
    WatchingClerk() : m_program(catalog::ReadWatch::current()) { catalog::ReadWatch::install(this); }
    ~WatchingClerk() override { catalog::ReadWatch::install(m_program); }
    WatchingClerk(const WatchingClerk&) = delete;
    WatchingClerk& operator=(const WatchingClerk&) = delete;

    bool cancel = false;
    int reads = 0;
    bool sawWindow = false;

    void begin(const std::string& path) override {
        ++reads;
        m_program->begin(path);
    }
    bool proceed(double share) override {
        const bool goOn = m_program->proceed(share);
        QWidget* window = shownProgressWindow();
        sawWindow = sawWindow || window;
        if (window && cancel) {
            cancel = false;
            auto* button = window->findChild<QPushButton*>("ReadProgressCancel");
            EXPECT_NE(button, nullptr);
            // Through the window system, as a user's click comes.
            if (button)
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  button->mapTo(window, button->rect().center()));
        }
        return goOn;
    }
    void end() override { m_program->end(); }

    static QWidget* shownProgressWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "ReadProgress" && window->isVisible())
                return window;
        return nullptr;
    }

private:
    catalog::ReadWatch* m_program;
};

// PartsNo.MDB on a slow drive: the progress window shows after a second,
// Cancel ends the read with the messages of the stage it was in, and the next
// search reads the file again, to its end, well past the bound that once
// stopped a read after 0.5 s and 0.4 s per MiB.
TEST(JetCatalogueSearch, ASlowDriveShowsProgressCancelStopsTheReadAndTheNextSearchReadsAgain) {
    const char* slowDrive = std::getenv("VEXORIN_SLOW_DRIVE");
    const fs::path sound = overflowFolder() / "movedRowsV2000.mdb";
    if (!fs::exists(sound) || !slowDrive || !fs::exists(slowDrive))
        GTEST_SKIP() << "the shared Jet test files or the slow drive library are missing; skipped";
    const struct {
        const char* stage;
        // Bytes per second while the read that is cancelled runs: the helper's first
        // run (the file's tables) reads about 25 KB, its second (the rows) about 130 KB.
        const char* rate;
        QStringList messages;
    } cases[] = {
        {"table", "50000", {"Table not Open", "Table not Open", "Data not Found"}},
        {"database", "10000", {"DataBase not Open", "DataBase not Open", "DataBase not Open", "Data not Found"}},
    };
    const QStringList expected = linesOfListing(overflowFolder() / "movedRowsV2000.PartsMaster.tsv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        CatalogFolder folder;
        const fs::path file = folder.dataDir() / "PartsNo.MDB";
        fs::copy_file(sound, file);
        testsupport::ScopedEnvironment environment;
        environment.set("LD_PRELOAD", slowDrive);
        environment.set("VEXORIN_SLOW_FILE", file.c_str());
        environment.set("VEXORIN_SLOW_RATE", c.rate);
        ProgramDriver::run([&](GuiDriver& gui) {
            MessageBoxRecorder messages;
            WatchingClerk clerk;
            forms::Form* search = openPartsSearch(gui);
            ASSERT_NE(search, nullptr);
            clerk.cancel = true;
            gui.press(*search, Qt::Key_Return);
            ASSERT_TRUE(answered(gui, messages, c.messages.size())) << messages.texts().join(", ").toStdString();
            EXPECT_EQ(messages.texts(), c.messages);
            EXPECT_TRUE(clerk.sawWindow);
            EXPECT_FALSE(clerk.cancel) << "the progress window did not show";
            EXPECT_EQ(WatchingClerk::shownProgressWindow(), nullptr);

            messages.clear();
            const int readsBefore = clerk.reads;
            environment.set("VEXORIN_SLOW_RATE", "100000");
            gui.press(*search, Qt::Key_Return);
            forms::Form* brgInfo = gui.waitForForm("BrgInfo", std::chrono::seconds(60));
            ASSERT_NE(brgInfo, nullptr) << messages.texts().join(", ").toStdString();
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
            EXPECT_GT(clerk.reads, readsBefore) << "the stopped read was remembered";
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
