// "Car Select" driven from the menu: listing a maker's models, the input check,
// the application options and Return.
#include "carlookup/Ptn2.h"
#include "forms/ComboBox.h"
#include "forms/Forms.h"
#include "forms/OptionButton.h"
#include "tests/carlookup/MakerCatalog.h"
#include "tests/support/ClerkView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ProgramDriver.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

namespace carlookuptest {
namespace {

using testsupport::GuiDriver;
using testsupport::MessageBoxRecorder;
using testsupport::ProgramDriver;

// Fixture for the Car Select tests, including the parameterised ones derived from it. Before each
// test it writes two maker databases into a CatalogFolder. A test may delete or rewrite the TOYOTA
// file through folder.dataDir() before or during its run.
class CarSelectTest : public testing::Test {
protected:
    // NISSAN has two models; TOYOTA's are stored out of car-number order, with
    // names in reverse order of their numbers, beside a row of another maker.
    void SetUp() override {
        // The NISSAN rows are already in car-number order, and the file holds no other maker, so
        // this maker's listing has nothing to sort or filter.
        folder.write("Tessik-NISSAN.MDB", {makerMaster({{"NISSAN", "MARCH", "N001"}, {"NISSAN", "NOTE", "N002"}})});
        // Sorted by car number (T010, T020, T030), this gives CROWN, BB, AYGO. Sorted by name, it
        // would give AYGO, BB, CROWN. The NISSAN row must be dropped. The expected lists in the
        // tests tell these three outcomes apart.
        folder.write("Tessik-TOYOTA.MDB", {makerMaster({{"TOYOTA", "CROWN", "T010"},
                                                        {"TOYOTA", "AYGO", "T030"},
                                                        {"NISSAN", "MARCH", "N001"},
                                                        {"TOYOTA", "BB", "T020"}})});
    }

    // Owns the written database files for the fixture's lifetime.
    testsupport::CatalogFolder folder;
};

TEST_F(CarSelectTest, ListsTheMakersModelsInCarNumberOrder) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        // The menu stays hidden while Car Select is open.
        EXPECT_FALSE(gui.form("Menu")->Visible());
        gui.choose(carSelect, "Combo1", "TOYOTA");
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), (QStringList{"CROWN", "BB", "AYGO"}));
        // The car numbers match Combo2 position by position: CROWN with T010, BB with T020 and
        // AYGO with T030.
        EXPECT_EQ(ptn2().CarNoList, (QStringList{"T010", "T020", "T030"}));
        // Listing the models selects none of them, so the user must still pick a model.
        EXPECT_EQ(carSelect.control<forms::ComboBox>("Combo2").ListIndex(), -1);
        EXPECT_EQ(ptn2().SelectedMaker, "TOYOTA");
        // The mouse pointer is back to 0 once the listing has finished.
        EXPECT_EQ(carSelect.MousePointer(), 0);
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

// A screen reader names the drop-down lists by their labels whatever they show, and the focus is drawn on the
// maker list from the moment the form opens.
TEST_F(CarSelectTest, ListsAreNamedByTheirLabelsAndTheFocusShowsAtOnce) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        // waitFor repeats the check, which allows for the focus to be painted a little after the
        // form shows. It still needs no key press or click first.
        EXPECT_TRUE(gui.waitFor([&] { return testsupport::focusShown(gui.widget(carSelect, "Combo1")); }));
        gui.choose(carSelect, "Combo1", "TOYOTA");
        // Both lists show a chosen entry, so a name taken from the shown text would be "TOYOTA" or
        // "BB" rather than the label.
        gui.choose(carSelect, "Combo2", "BB");
        for (const auto& [combo, name] : {std::pair{"Combo1", "Maker"}, {"Combo2", "Model"}}) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(gui.widget(carSelect, combo));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->role(), QAccessible::ComboBox);
            EXPECT_EQ(list->text(QAccessible::Name), name);
        }
        // The window's accessible name is the form's caption.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(carSelect.window());
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name), "Car Select");
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

TEST_F(CarSelectTest, ArrowKeysOnTheMakerListChooseEachMakerPassed) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        // The focus is set directly, so no click opens the list. Each Down press must list that
        // maker's models at once.
        gui.widget(carSelect, "Combo1")->setFocus();
        // The first Down moves from no selection to TOYOTA, so TOYOTA comes before NISSAN in the
        // maker list.
        gui.press(carSelect, Qt::Key_Down); // TOYOTA
        EXPECT_EQ(ptn2().SelectedMaker, "TOYOTA");
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), (QStringList{"CROWN", "BB", "AYGO"}));
        gui.press(carSelect, Qt::Key_Down); // NISSAN
        EXPECT_EQ(ptn2().SelectedMaker, "NISSAN");
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), (QStringList{"MARCH", "NOTE"}));
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

TEST_F(CarSelectTest, ChoosingTheSameMakerAgainChangesNothing) {
    onCarSelect([&](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        gui.choose(carSelect, "Combo1", "TOYOTA");
        gui.choose(carSelect, "Combo2", "BB");
        // Without its database a new listing would report failures.
        std::filesystem::remove(folder.dataDir() / "Tessik-TOYOTA.MDB");
        gui.choose(carSelect, "Combo1", "TOYOTA");
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), (QStringList{"CROWN", "BB", "AYGO"}));
        EXPECT_EQ(carSelect.control<forms::ComboBox>("Combo2").Text(), "BB");
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

TEST_F(CarSelectTest, ANewMakerClearsTheModelAndMarksFrontSuspension) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        gui.choose(carSelect, "Combo1", "TOYOTA");
        gui.choose(carSelect, "Combo2", "CROWN");
        // Option1(1) sets ApplicationCode to "2", so the reset to "1" below can be seen.
        gui.click(carSelect, "Option1(1)"); // Rear Suspension
        EXPECT_EQ(ptn2().ApplicationCode, "2");
        gui.choose(carSelect, "Combo1", "NISSAN");
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), (QStringList{"MARCH", "NOTE"}));
        EXPECT_EQ(ptn2().ApplicationCode, "1");
        EXPECT_TRUE(carSelect.control<forms::OptionButton>("Option1(0)").Value());
        EXPECT_FALSE(carSelect.control<forms::OptionButton>("Option1(1)").Value());
        // Search is pressed right after the maker change: the cleared model must block it, and no
        // PartsList form may load.
        gui.click(carSelect, "Command2");
        EXPECT_TRUE(answered(gui, messages, 1));
        EXPECT_EQ(messages.texts(), QStringList{"Please Select Model(Car)"});
        EXPECT_EQ(loadedForms("PartsList").size(), 0u);
    });
}

// A new maker whose listing does not complete leaves no models behind, so that
// Search cannot look up another maker's car number in this maker's database.
struct FailedListing {
    // Becomes the test-case name, through the last argument of INSTANTIATE_TEST_SUITE_P.
    const char* name;
    std::vector<Table> toyota; // nothing: no database file at all
    // The message texts the failed listing must show, in this order.
    QStringList messages;
};

class FailedListingTest : public CarSelectTest, public testing::WithParamInterface<FailedListing> {};

TEST_P(FailedListingTest, ReportsInOrderAndLeavesNoModels) {
    // The TOYOTA file is always deleted first, so an empty toyota parameter leaves no database
    // file at all.
    std::filesystem::remove(folder.dataDir() / "Tessik-TOYOTA.MDB");
    if (!GetParam().toyota.empty())
        folder.write("Tessik-TOYOTA.MDB", GetParam().toyota);
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        // A NISSAN model is listed and chosen first, so models or car numbers left behind by the
        // failure would show in the checks below.
        gui.choose(carSelect, "Combo1", "NISSAN");
        gui.choose(carSelect, "Combo2", "NOTE");
        gui.choose(carSelect, "Combo1", "TOYOTA");
        answered(gui, messages, GetParam().messages.size());
        EXPECT_EQ(messages.texts(), GetParam().messages);
        EXPECT_EQ(itemsOf(carSelect, "Combo2"), QStringList{});
        EXPECT_TRUE(ptn2().CarNoList.isEmpty());
        // The selected maker still becomes TOYOTA even though its listing failed.
        EXPECT_EQ(ptn2().SelectedMaker, "TOYOTA");
        EXPECT_EQ(carSelect.MousePointer(), 0);
        // Cleared so that only the message from Search is compared next.
        messages.clear();
        gui.click(carSelect, "Command2");
        answered(gui, messages, 1);
        EXPECT_EQ(messages.texts(), QStringList{"Please Select Model(Car)"});
    });
}

// Three failures of TOYOTA: a file with only a NISSAN row; no file, which gives three "DataBase
// not Open" messages before "Data not Found"; and a file whose maker table is absent, which gives
// two "Table not Open" messages first.
INSTANTIATE_TEST_SUITE_P(
    Makers, FailedListingTest,
    testing::Values(
        FailedListing{"NoRowsForTheMaker", {makerMaster({{"NISSAN", "MARCH", "N001"}})}, {"Data not Found"}},
        FailedListing{
            "MissingDatabase", {}, {"DataBase not Open", "DataBase not Open", "DataBase not Open", "Data not Found"}},
        FailedListing{"MissingTable", {partsStructure({})}, {"Table not Open", "Table not Open", "Data not Found"}}),
    [](const testing::TestParamInfo<FailedListing>& info) { return std::string(info.param.name); });

// Both checks of the input, by the Search button and by Enter from another control.
struct InputCase {
    const char* name;
    // When set, TOYOTA is chosen first, so the maker check passes and the model check is reached.
    bool chooseMaker;
    // Presses Return on Option1(2) instead of clicking Command2.
    bool byEnter;
    const char* message;
    // The control whose focus must be shown after the message.
    const char* focus;
    // The expected ptn2().InputError: 1 for the maker check, 2 for the model check, in the cases
    // below.
    int inputError;
};

class InputCheckTest : public CarSelectTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputCheckTest, ShowsItsMessageAndMovesTheFocus) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        if (GetParam().chooseMaker)
            gui.choose(carSelect, "Combo1", "TOYOTA");
        if (GetParam().byEnter) {
            // Option1(2) is neither the Search button nor a list, so Enter must run the check from
            // other controls as well.
            gui.widget(carSelect, "Option1(2)")->setFocus();
            gui.press(carSelect, Qt::Key_Return);
        } else {
            gui.click(carSelect, "Command2");
        }
        answered(gui, messages, 1);
        EXPECT_EQ(messages.texts(), QStringList{GetParam().message});
        EXPECT_EQ(ptn2().InputError, GetParam().inputError);
        EXPECT_TRUE(gui.waitFor([&] { return testsupport::focusShown(gui.widget(carSelect, GetParam().focus)); }));
        // A failed check keeps the form open and opens no PartsList.
        EXPECT_TRUE(carSelect.Visible());
        EXPECT_EQ(loadedForms("PartsList").size(), 0u);
    });
}

// Each check is run by both routes, Search and Enter.
INSTANTIATE_TEST_SUITE_P(
    Choices, InputCheckTest,
    testing::Values(InputCase{"NoMakerBySearch", false, false, "Please Select Maker", "Combo1", 1},
                    InputCase{"NoMakerByEnter", false, true, "Please Select Maker", "Combo1", 1},
                    InputCase{"NoModelBySearch", true, false, "Please Select Model(Car)", "Combo2", 2},
                    InputCase{"NoModelByEnter", true, true, "Please Select Model(Car)", "Combo2", 2}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(CarSelectTest, EscGoesBackToTheMenuAndTheNextOpeningStartsAfresh) {
    onCarSelect([](GuiDriver& gui, forms::Form& carSelect, MessageBoxRecorder& messages) {
        gui.choose(carSelect, "Combo1", "TOYOTA");
        gui.choose(carSelect, "Combo2", "BB");
        // A third application option is chosen, so the reset to Option1(0) and code "1" after
        // reopening can be seen.
        gui.click(carSelect, "Option1(3)");
        gui.press(carSelect, Qt::Key_Escape);
        forms::Form* menu = gui.waitForForm("Menu");
        ASSERT_NE(menu, nullptr);
        // Esc unloads the form, not just hides it.
        EXPECT_FALSE(ptn2().IsLoaded());

        // The same form opened again must show none of the previous choices.
        forms::Form* again = openCarSelect(gui);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(menu->Visible());
        EXPECT_EQ(again->control<forms::ComboBox>("Combo1").ListIndex(), -1);
        EXPECT_EQ(itemsOf(*again, "Combo2"), QStringList{});
        EXPECT_EQ(ptn2().SelectedMaker, "");
        EXPECT_EQ(ptn2().ApplicationCode, "1");
        EXPECT_TRUE(again->control<forms::OptionButton>("Option1(0)").Value());
        // The maker listed before the Return is listed anew.
        gui.choose(*again, "Combo1", "TOYOTA");
        EXPECT_EQ(itemsOf(*again, "Combo2"), (QStringList{"CROWN", "BB", "AYGO"}));
        EXPECT_TRUE(messages.texts().isEmpty());
    });
}

} // namespace
} // namespace carlookuptest
