// The round trip of a parts-number lookup: the forms as designed, the ways back
// from "BearingNo Information" and "Parts No Search", and what each keeps.
#include "partsno/BrgInfo.h"

#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/TextBox.h"
#include "partsno/Ptn1.h"
#include "tests/partsno/PartsNoSession.h"
#include "tests/support/ClerkView.h"
#include "tests/support/ListWidgets.h"
#include "tests/support/ProgramDriver.h"

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace partsnotest {
namespace {

using testsupport::CatalogFolder;
using testsupport::GuiDriver;
using testsupport::MessageBoxRecorder;
using testsupport::Null;
using testsupport::ProgramDriver;

// Each test gets a catalogue folder with three PartsMaster rows: two share the prefix "12345", one
// starts "22", and only the first has "*" in its other-make column.
class PartsNoLookupTest : public testing::Test {
protected:
    void SetUp() override {
        folder.write("PartsNo.MDB", {partsMaster({{std::string("12345-001"), std::string("6204"), std::string("*")},
                                                  {std::string("12345-002"), std::string("6205"), Null},
                                                  {std::string("22345-001"), std::string("6301"), Null}})});
    }
    CatalogFolder folder;
};

// One control's expected place in twips and, optionally, its caption.
struct Placed {
    const char* control;
    int left, top, width, height;
    QString caption; // empty: not checked
};

// Where the control's widget stands on the form, in pixels (15 twips each).
void expectPlaced(GuiDriver& gui, forms::Form& form, const std::vector<Placed>& controls) {
    // Geometry is checked for every listed control; a caption is checked only on labels and
    // command buttons, and a caption given for any other kind of control is passed over without a
    // check.
    for (const Placed& p : controls) {
        SCOPED_TRACE(form.Name().toStdString() + "." + p.control);
        forms::Control& control = form.controlNamed(p.control);
        // Rounds to the nearest pixel: 22 twips gives (22 + 7) / 15 = 1, while 23 gives 30 / 15 =
        // 2; the designed values here, such as 735, are exact multiples and give 49.
        const auto pixels = [](int twips) { return (twips + 7) / 15; };
        EXPECT_EQ(gui.widget(form, p.control)->geometry(),
                  QRect(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height)));
        if (p.caption.isEmpty())
            continue;
        if (auto* label = dynamic_cast<forms::Label*>(&control)) {
            EXPECT_EQ(label->Caption(), p.caption);
        } else if (auto* button = dynamic_cast<forms::CommandButton*>(&control)) {
            EXPECT_EQ(button->Caption(), p.caption);
        }
    }
}

TEST_F(PartsNoLookupTest, FormsAsDesigned) {
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->Caption(), "Parts No Search");
        expectPlaced(gui, *search,
                     {{"Label1", 120, 180, 735, 255, "Parts No"},
                      {"Text1", 960, 120, 2895, 375, ""},
                      {"Command2", 105, 570, 1050, 420, "Search"},
                      {"Command1", 1185, 570, 1050, 405, "Return"}});
        // The box has the focus; Tab goes on to Search, then Return.
        EXPECT_TRUE(gui.waitFor([&] { return gui.widget(*search, "Text1")->hasFocus(); }));
        // Tab order from the box: the first Tab reaches Search (Command2), the second reaches
        // Return (Command1).
        gui.press(*search, Qt::Key_Tab);
        EXPECT_TRUE(gui.widget(*search, "Command2")->hasFocus());
        gui.press(*search, Qt::Key_Tab);
        EXPECT_TRUE(gui.widget(*search, "Command1")->hasFocus());

        // "12345" matches two of the fixture's three rows, which is enough to open BearingNo
        // Information.
        gui.type(*search, "Text1", "12345");
        gui.click(*search, "Command2");
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        EXPECT_EQ(brgInfo->Caption(), "BearingNo Information");
        // 8 + 37 + 10 + 28 + 5 characters make the 88-character heading, which must match the
        // label's caption exactly, spaces included.
        const QString header = "Parts No" + QString(37, ' ') + "Bearing No" + QString(28, ' ') + "Other";
        ASSERT_EQ(header.size(), 88);
        expectPlaced(gui, *brgInfo,
                     {{"Label1", 0, 120, 5055, 210, header},
                      {"List1", 0, 360, 5070, 5310, ""},
                      {"Command1", 90, 5835, 1095, 375, "Return"},
                      {"Label2", 2760, 5880, 2295, 255, "The marked \"*\" are other make"}});
        // The columns line up only in a fixed-pitch font.
        EXPECT_TRUE(QFontInfo(gui.widget(*brgInfo, "List1")->font()).fixedPitch());
        // Label2's note stands at the right edge of its box.
        EXPECT_TRUE(qobject_cast<QLabel*>(gui.widget(*brgInfo, "Label2"))->alignment() & Qt::AlignRight);
        // A search that succeeds shows no message box on the way.
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
    });
}

// The search box and the list as a clerk sees them and as a screen reader names them.
TEST_F(PartsNoLookupTest, HeadingOverItsColumnsAndControlsNamedForScreenReaders) {
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        // Waits until the box visibly shows the focus before its accessible name and role are
        // read.
        EXPECT_TRUE(gui.waitFor([&] { return testsupport::focusShown(gui.widget(*search, "Text1")); }));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(gui.widget(*search, "Text1"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::EditableText);
        EXPECT_EQ(box->text(QAccessible::Name), "Parts No");

        // The box is left empty here, and an empty search lists all three rows, as the not-found
        // test below also relies on.
        gui.click(*search, "Command2");
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        testsupport::expectTitlesOverColumns(*brgInfo, "Label1", "List1", {0, 21, 42});
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(gui.widget(*brgInfo, "List1"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), "Bearing list");
        // The list's accessible description names the same three columns the heading shows.
        EXPECT_EQ(list->text(QAccessible::Description), "Parts No, Bearing No, Other");
        // The heading itself reads as designed.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(gui.widget(*brgInfo, "Label1"))->text(QAccessible::Name),
                  partsno::BrgInfo::headerCaption());
        // The window itself must read with the form's caption, so a screen reader announces the
        // form by name.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(brgInfo->window());
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name), "BearingNo Information");
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
    });
}

// The list takes the focus when it opens and moves with the keys of a list.
TEST_F(PartsNoLookupTest, ListMovesWithTheKeys) {
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        gui.click(*search, "Command2");
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        QListView* view = testsupport::listView(brgInfo->control<forms::ListBox>("List1"));
        ASSERT_TRUE(gui.waitFor([&] { return view->hasFocus(); }));
        // The first key takes the first line, as in any list without a current line.
        gui.press(*brgInfo, Qt::Key_Down);
        EXPECT_EQ(view->currentIndex().row(), 0);
        gui.press(*brgInfo, Qt::Key_End);
        EXPECT_EQ(view->currentIndex().row(), 2);
        gui.press(*brgInfo, Qt::Key_Up);
        EXPECT_EQ(view->currentIndex().row(), 1);
        gui.press(*brgInfo, Qt::Key_Home);
        EXPECT_EQ(view->currentIndex().row(), 0);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
    });
}

// Every way back from the list: the button, Esc and the window's close box.
struct ReturnCase {
    // A named way of leaving a form, run against the form that is open.
    const char* name;
    std::function<void(GuiDriver&, forms::Form&)> leave;
};

// Names the case in failure messages.
void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.name;
}

// Both forms have their Return as Command1, the cancel button.
const ReturnCase byReturnButton{"ReturnButton", [](GuiDriver& gui, forms::Form& f) { gui.click(f, "Command1"); }};
// Esc reaches Command1 only because it is the cancel button, per the comment above.
const ReturnCase byEsc{"Esc", [](GuiDriver& gui, forms::Form& f) { gui.press(f, Qt::Key_Escape); }};

// Reuses the catalogue fixture and takes one way back as its parameter.
class BrgInfoReturnTest : public PartsNoLookupTest, public testing::WithParamInterface<ReturnCase> {};

TEST_P(BrgInfoReturnTest, ShowsPtn1WithItsTextAndTheNextSearchListsAfresh) {
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        gui.type(*search, "Text1", "12345");
        // Return in the box starts the search just as clicking Search does.
        gui.press(*search, Qt::Key_Return);
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        // The two "12345" rows of the fixture.
        EXPECT_EQ(listedLines(*brgInfo).size(), 2);

        GetParam().leave(gui, *brgInfo);
        ASSERT_TRUE(gui.waitFor([] { return visibleForms() == QStringList{"Ptn1"}; }))
            << visibleForms().join(", ").toStdString();
        // Leaving unloads BearingNo Information instead of only hiding it, which is why the next
        // search below must wait for a fresh form.
        EXPECT_FALSE(brgInfo->IsLoaded());
        EXPECT_EQ(search->control<forms::TextBox>("Text1").Text(), "12345");
        // The search form's mouse pointer is back to 0 once the listing has ended.
        EXPECT_EQ(search->MousePointer(), 0);

        // A narrower search lists into a new, empty BrgInfo.
        typeParts(gui, *search, "22");
        // "22" matches only the third fixture row, whose null other-make column lists as a single
        // space.
        gui.click(*search, "Command2");
        brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        EXPECT_EQ(listedLines(*brgInfo), QStringList{columns("22345-001", "6301", " ")});
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
    });
}

// Four ways back from the list; the name generator turns each case's name into its test name,
// which gtest requires to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Ways, BrgInfoReturnTest,
                         testing::Values(byReturnButton, byEsc,
                                         ReturnCase{"SpaceOnReturn",
                                                    [](GuiDriver& gui, forms::Form& f) {
                                                        gui.widget(f, "Command1")->setFocus();
                                                        gui.press(f, Qt::Key_Space);
                                                    }},
                                         ReturnCase{"CloseBox",
                                                    [](GuiDriver& gui, forms::Form& f) { gui.closeWindow(f); }}),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// Every way back to the menu; the next opening starts with an empty box.
class Ptn1ReturnTest : public PartsNoLookupTest, public testing::WithParamInterface<ReturnCase> {};

// Leaves Ptn1 by each way and checks that its text does not outlive the form.
TEST_P(Ptn1ReturnTest, ShowsTheMenuAndTheNextOpeningStartsEmpty) {
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        // Opening the search shows Ptn1 alone, with the menu hidden.
        EXPECT_EQ(visibleForms(), QStringList{"Ptn1"});
        // A listing and its Return first: the text survives that, not this Return.
        gui.type(*search, "Text1", "12345");
        gui.click(*search, "Command2");
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        gui.press(*brgInfo, Qt::Key_Escape);
        // Returning from the list first proves the text survives BearingNo Information's Return,
        // so an empty box later comes from leaving Ptn1 itself.
        ASSERT_TRUE(gui.waitFor([&] { return search->Visible(); }));

        GetParam().leave(gui, *search);
        ASSERT_TRUE(gui.waitFor([] { return visibleForms() == QStringList{"Menu"}; }))
            << visibleForms().join(", ").toStdString();
        // Ptn1 is unloaded, so reopening it creates a new form instead of showing the old one
        // again.
        EXPECT_FALSE(search->IsLoaded());

        search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->control<forms::TextBox>("Text1").Text(), "");
        EXPECT_TRUE(gui.waitFor([&] { return gui.widget(*search, "Text1")->hasFocus(); }));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(", ").toStdString();
    });
}

// Three ways back to the menu; the Space case is tried only on the list form.
INSTANTIATE_TEST_SUITE_P(Ways, Ptn1ReturnTest,
                         testing::Values(byReturnButton, byEsc,
                                         ReturnCase{"CloseRequest",
                                                    [](GuiDriver& gui, forms::Form& f) { gui.closeWindow(f); }}),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// A search that found nothing leaves its database and result open, as they
// were; the next search replaces them.
TEST_F(PartsNoLookupTest, NotFoundLeavesTheSearchAsItWasUntilTheNextOne) {
    // "9" matches no parts number, so the search answers with a single "Data not Found" and opens
    // no list.
    ProgramDriver::run([](GuiDriver& gui) {
        MessageBoxRecorder messages;
        forms::Form* search = openPartsSearch(gui);
        ASSERT_NE(search, nullptr);
        gui.type(*search, "Text1", "9");
        gui.click(*search, "Command2");
        ASSERT_TRUE(answered(gui, messages, 1));
        EXPECT_EQ(messages.texts(), QStringList{"Data not Found"});
        // After the miss, the database and its result set are both still open.
        EXPECT_TRUE(ptn1().PartsDb.isOpen());
        EXPECT_TRUE(ptn1().PartsRs.isOpen());

        // An empty box lists every row, three here, and this successful search leaves PartsDb
        // closed.
        typeParts(gui, *search, "");
        gui.click(*search, "Command2");
        forms::Form* brgInfo = gui.waitForForm("BrgInfo");
        ASSERT_NE(brgInfo, nullptr);
        EXPECT_EQ(listedLines(*brgInfo).size(), 3);
        EXPECT_FALSE(ptn1().PartsDb.isOpen());
        // The second search adds no message, so the list still holds only the first miss.
        EXPECT_EQ(messages.texts(), QStringList{"Data not Found"});
    });
}

} // namespace
} // namespace partsnotest
