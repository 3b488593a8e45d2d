// How an operation's steps report their failures: the message of the stage in
// force, shown before the next step runs, and the form's pointer set back.
#include "tests/forms/FormsDriver.h"
#include "tests/forms/TestForms.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/QtPrinters.h"

#include "forms/FormError.h"
#include "forms/StageReport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using formstest::JournalForm;
using testsupport::GuiDriver;

namespace {

// The error of a data layer, as the lookups' catalogue raises it.
class DataError : public std::runtime_error {
public:
    // This type is the template argument of Report below and is thrown by the DataFails steps.
    DataError() : std::runtime_error("data layer failed") {}
};

using Report = forms::StageReport<DataError>;
using Stage = Report::Stage;

// Completes runs without throwing, DataFails throws DataError, FormFails throws FormError, and
// Opened calls databaseOpened instead of run.
enum class Step { Completes, DataFails, FormFails, Opened };

// One scenario: the steps in order, the message texts expected in the order they were shown, and
// the stage expected at the end.
struct StageCase {
    const char* name;
    std::vector<Step> steps;
    QStringList messages;
    Stage stage;
};

class StageReportTest : public formstest::JournalFormTest {};

TEST_F(StageReportTest, EachFailedStepShowsTheMessageOfTheStageInForceAndSetsThePointerBack) {
    // Before a successful open, failures say "DataBase not Open". After it, they say "Table not
    // Open". A failure anywhere before databaseOpened keeps the database stage for good. In the
    // second case, the open comes after a failure, so all three failures show the database message
    // and the stage ends as Database.
    const StageCase cases[] = {
        {"no failure reaches the table stage",
         {Step::Completes, Step::Opened, Step::Completes},
         {},
         Stage::Table},
        {"a failed open keeps the database stage",
         {Step::DataFails, Step::Opened, Step::DataFails, Step::FormFails},
         {"DataBase not Open", "DataBase not Open", "DataBase not Open"},
         Stage::Database},
        {"a failure before the open keeps the database stage after it",
         {Step::FormFails, Step::Completes, Step::Opened, Step::DataFails},
         {"DataBase not Open", "DataBase not Open"},
         Stage::Database},
        {"failures after the open show the table stage",
         {Step::Completes, Step::Opened, Step::DataFails, Step::Completes, Step::FormFails},
         {"Table not Open", "Table not Open"},
         Stage::Table},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs once with the form and once with nullptr; only with the form is the
        // pointer set back.
        for (const bool withForm : {true, false}) {
            SCOPED_TRACE(withForm ? "on a form" : "without a form");
            // Before each step, how many messages had been shown: a failure's
            // message is answered before the next step runs.
            std::vector<qsizetype> shownBefore;
            std::vector<qsizetype> expectedBefore;
            qsizetype failures = 0;
            for (const Step step : c.steps) {
                // For example, steps Completes, Opened, DataFails, Completes, FormFails give 0, 0,
                // 0, 1, 1.
                expectedBefore.push_back(failures);
                failures += step == Step::DataFails || step == Step::FormFails;
            }
            formstest::runForms("A", [&](GuiDriver& gui) {
                testsupport::MessageBoxRecorder messages;
                Stage stage = Stage::Database;
                bool failed = false;
                bool done = false;
                a().onOk = [&] {
                    // Pointer 11 is set before the report exists, so a failure's reset to 0 can be
                    // seen afterwards.
                    a().setMousePointer(11);
                    Report report(withForm ? &a() : nullptr);
                    for (const Step step : c.steps) {
                        // This count matches expectedBefore only if each failure's message was
                        // shown and answered within the failing run call.
                        shownBefore.push_back(messages.texts().size());
                        if (step == Step::Opened) {
                            report.databaseOpened();
                            continue;
                        }
                        // run returns true only when the callable returned without throwing.
                        const bool completed = report.run([&] {
                            if (step == Step::DataFails)
                                throw DataError();
                            if (step == Step::FormFails)
                                throw forms::FormError("no such control");
                        });
                        EXPECT_EQ(completed, step == Step::Completes);
                    }
                    stage = report.stage();
                    failed = report.failed();
                    done = true;
                };
                gui.click(a(), "Command2");
                ASSERT_TRUE(gui.waitFor([&] { return done; }));
                EXPECT_EQ(messages.texts(), c.messages);
                EXPECT_EQ(stage, c.stage);
                EXPECT_EQ(failed, !c.messages.isEmpty());
                // The pointer is 0 only when a form was given and some step failed; otherwise the
                // 11 set above remains.
                EXPECT_EQ(a().MousePointer(), withForm && !c.messages.isEmpty() ? 0 : 11);
            });
            // This is checked after runForms has returned, because shownBefore is filled inside
            // the handler.
            EXPECT_EQ(shownBefore, expectedBefore);
        }
    }
}

TEST_F(StageReportTest, AFailedValueIsNoneAFailedTestCountsAsSatisfiedAndOtherErrorsPassThrough) {
    formstest::runForms("A", [](GuiDriver& gui) {
        testsupport::MessageBoxRecorder messages;
        bool done = false;
        a().onOk = [&] {
            Report report(&a());
            // The open has no failure before it, so the stage is Table and both failures below
            // show the table message.
            report.databaseOpened();
            EXPECT_EQ(report.value([] { return 7; }), 7);
            EXPECT_FALSE(report.test([] { return false; }));
            EXPECT_EQ(report.stage(), Stage::Table);

            // value gives the callable's result on success and nullopt when a DataError is thrown.
            // test gives true when a DataError is thrown.
            EXPECT_EQ(report.value([]() -> int { throw DataError(); }), std::nullopt);
            EXPECT_TRUE(report.test([]() -> bool { throw DataError(); }));
            // A std::logic_error is neither DataError nor FormError; it leaves run and shows no
            // message, so only two texts are recorded.
            EXPECT_THROW(report.run([] { throw std::logic_error("a fault of the program"); }), std::logic_error);
            done = true;
        };
        gui.click(a(), "Command2");
        ASSERT_TRUE(gui.waitFor([&] { return done; }));
        EXPECT_EQ(messages.texts(), (QStringList{"Table not Open", "Table not Open"}));
    });
}

} // namespace
