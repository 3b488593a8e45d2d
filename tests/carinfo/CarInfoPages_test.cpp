// The car information pages driven as a user does: from the menu through the
// car selection to a parts list page, then "Information" and the paging among
// the pages, on small maker databases written by each test.
#include "carinfo/CarInfo.h"
#include "carinfo/Module1.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "tests/support/CatalogFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using carinfo::CarInfo;
using carinfo::Module1;
using testsupport::Cell;
using testsupport::GuiDriver;
using testsupport::Null;
using testsupport::Row;
using testsupport::Table;

// Default car name and car number of each Catalogue; openPartsList chooses the catalogue's name,
// and the captions and headers are compared against it.
const std::string Model = "CROWN";
const std::string CarNo = "T-100";

// One CarSpecMaster row of the car; the columns after Type have values that fit their fields.
struct Spec {
    // Car code and type have no default, so each row names them; neighbouring rows with equal code
    // and type share one group on the pages.
    Cell carCode;
    Cell type;
    // Each default below matches the text that line() builds, so a row that keeps them shows
    // exactly line(yearColumn).
    Cell year = std::string("1995.01-");
    Cell model = std::string("JZS151-AEPQK");
    Cell displacement = std::string("2500");
    Cell engine = std::string("1JZ-GE");
    Cell mission = std::string("4AT");
};

// The specification line of a row whose year column is yearColumn and whose other columns are those of Spec.
QString line(const QString& yearColumn) {
    // Each field is padded to its width and joined by single blanks: the year as given, then model
    // 20, displacement 10, engine 10 and transmission 20. A 25-wide year column gives 25 + 64 = 89
    // characters, and a 15-wide one gives 79.
    return yearColumn + " " + QString("JZS151-AEPQK").leftJustified(20) + " " + QString("2500").leftJustified(10) +
           " " + QString("1JZ-GE").leftJustified(10) + " " + QString("4AT").leftJustified(20);
}

// The header label of a group; for example, header("C04", "SEDAN") is "CAR CODE:C04   CAR
// NAME:CROWN   TYPE:SEDAN".
QString header(const QString& carCode, const QString& type, const QString& carName = "CROWN") {
    return "CAR CODE:" + carCode + "   CAR NAME:" + carName + "   TYPE:" + type;
}

QString groupCode(int g) {
    // Zero-pads to two digits: 7 gives "C07" and 34 gives "C34".
    return QString("C%1").arg(g, 2, 10, QChar('0'));
}

// n groups of one row each: car codes C01, C02, ... all of type SEDAN.
std::vector<Spec> groups(int n) {
    // The codes are distinct, so each row is its own group, and n groups fill ceil(n / 3) pages;
    // for example, 7 gives 3.
    std::vector<Spec> rows;
    for (int g = 1; g <= n; ++g)
        rows.push_back({groupCode(g).toStdString(), std::string("SEDAN")});
    return rows;
}

// The full CarSpecMaster column list. specRow picks its values in this order, so the list and the
// values in specRow must change together.
const std::vector<std::string> specColumns = {"CarNo TEXT",        "Class INTEGER", "CarCode TEXT",
                                              "Type TEXT",         "Year TEXT",     "Model TEXT",
                                              "Displacement TEXT", "Engine TEXT",   "Mission TEXT"};

// An aggregate whose first member is specs, so {groups(2)} or {} sets only the rows and keeps the
// other defaults.
struct Catalogue {
    std::vector<Spec> specs;
    std::string carName = Model;
    std::string carNo = CarNo;
    // False leaves CarSpecMaster out of the file, for the missing table case.
    bool withSpecTable = true;
    // Column declarations of CarSpecMaster; a column left out is missing from the table.
    std::vector<std::string> columns = specColumns;
};

// Walks specColumns in order and keeps the value of each column that catalogue.columns declares.
// The row therefore lines up with the table's columns as long as columns keeps that order. Class
// is always 1.
Row specRow(const Catalogue& catalogue, const Spec& spec) {
    const Cell all[] = {catalogue.carNo,   1LL,         spec.carCode, spec.type, spec.year, spec.model,
                        spec.displacement, spec.engine, spec.mission};
    Row row;
    for (size_t i = 0; i < specColumns.size(); ++i)
        for (const std::string& column : catalogue.columns)
            if (column == specColumns[i])
                row.push_back(all[i]);
    return row;
}

// Tessik-TOYOTA.MDB with one car of class 1 that has one front suspension part.
void writeMaker(const testsupport::CatalogFolder& folder, const Catalogue& catalogue) {
    // MakerMaster lets the car be chosen by maker and name; PartsStructure holds one class 1 part
    // of the car.
    std::vector<Table> tables = {
        {"MakerMaster",
         {"MakerName TEXT", "CarName TEXT", "CarNo TEXT"},
         {{std::string("TOYOTA"), catalogue.carName, catalogue.carNo}},
         {}},
        {"PartsStructure",
         {"CarNo TEXT", "Application TEXT", "Class INTEGER", "DispLevel INTEGER", "PartsName TEXT", "RL TEXT",
          "PartsNo TEXT", "BearingNo TEXT", "OtherMk TEXT"},
         {{catalogue.carNo, std::string("1"), 1LL, 0LL, std::string("FRONT HUB"), std::string("L"),
           std::string("90369-T0003"), std::string("DAC3055"), Null}},
         {}},
    };
    if (catalogue.withSpecTable) {
        // Columns and rows both come from the catalogue, so a shortened column list gives a table
        // without those columns.
        Table spec{"CarSpecMaster", catalogue.columns, {}, {}};
        for (const Spec& row : catalogue.specs)
            spec.rows.push_back(specRow(catalogue, row));
        // A row of another car and one of another class of this car, which the queries must leave out.
        Catalogue other = catalogue;
        // Differs from this car only by number, so only the car number condition can leave this
        // row out.
        other.carNo = "T-200";
        spec.rows.push_back(specRow(other, {std::string("X"), std::string("X")}));
        Row otherClass = specRow(catalogue, {std::string("Y"), std::string("Y")});
        // Index 1 is Class only while CarNo and Class are both declared, as they are in every
        // catalogue of these tests.
        otherClass[1] = 2LL;
        spec.rows.push_back(otherClass);
        tables.push_back(spec);
    }
    // onPartsList calls this before starting the program; the failure cases call it again while
    // the program runs.
    folder.write("Tessik-TOYOTA.MDB", tables);
}

// The loaded car information pages in load order.
std::vector<CarInfo*> infoPages() {
    // Forms::Item follows load order, so the indexes here also count pages left hidden from an
    // earlier chain.
    std::vector<CarInfo*> pages;
    for (int i = 0; i < forms::Forms::Count(); ++i)
        if (auto* page = dynamic_cast<CarInfo*>(&forms::Forms::Item(i)))
            pages.push_back(page);
    return pages;
}

// The one car information page on screen, nullptr when none or several are shown.
CarInfo* shownPage() {
    CarInfo* shown = nullptr;
    for (CarInfo* page : infoPages())
        if (page->Visible()) {
            // A second visible page makes the result nullptr, so a wait for a single shown page
            // keeps waiting and then fails.
            if (shown)
                return nullptr;
            shown = page;
        }
    return shown;
}

// The top-level windows of that object name, shown or not.
int windowsNamed(const QString& name) {
    // Hidden windows count too; a page whose window was never made is not counted.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(), [&](QWidget* w) { return w->objectName() == name; }));
}

QString label(forms::Form& form, const QString& name) {
    // Reads the caption of the named label through the form's typed control lookup.
    return form.control<forms::Label>(name).Caption();
}

QStringList lines(forms::Form& form, const QString& list) {
    const auto& box = form.control<forms::ListBox>(list);
    QStringList items;
    // Reads the list box items in index order, so lists are compared line by line in display
    // order.
    for (int i = 0; i < box.ListCount(); ++i)
        items << box.List(i);
    return items;
}

bool enabled(forms::Form& form, const char* button) {
    // Reports whether the named button can be clicked, which is how the tests check Previous on
    // the first page and Next on the last.
    return form.control<forms::CommandButton>(button).Enabled();
}

QString caption(int page, const QString& carName = "CROWN") {
    // The window title of page n; for example, caption(2) is "P2 Maker:TOYOTA  CarName:CROWN". The
    // name is used untrimmed.
    return "P" + QString::number(page) + " Maker:TOYOTA  CarName:" + carName;
}

// From the menu through "Model && Application", the maker and the model, and
// Search, to the parts list page of class 1; nullptr (with a failure) when it is not shown.
forms::Form* openPartsList(GuiDriver& gui, const QString& carName = "CROWN") {
    // Each step waits for its form and returns at the first that never appears, so the caller gets
    // nullptr instead of a form.
    forms::Form* menu = gui.waitForForm("Menu");
    if (!menu)
        return nullptr;
    // Command2 on the menu opens the car selection, where Combo1 is the maker and Combo2 the car
    // name.
    gui.click(*menu, "Command2");
    forms::Form* ptn2 = gui.waitForForm("Ptn2");
    if (!ptn2)
        return nullptr;
    gui.choose(*ptn2, "Combo1", "TOYOTA");
    gui.choose(*ptn2, "Combo2", carName);
    // Command2 on the car selection is Search.
    gui.click(*ptn2, "Command2");
    return gui.waitForForm("PartsList");
}

// "Information" on the parts list page; true once exactly one car information page is shown.
bool information(GuiDriver& gui, forms::Form& partsList) {
    // Command2 on the parts list page is Information; the wait gives up with false after 5 seconds
    // if no single page is shown.
    gui.click(partsList, "Command2");
    return gui.waitFor([] { return shownPage() != nullptr; }, std::chrono::seconds(5));
}

// Clicks a button of the shown page and waits until the page of that number is the shown one.
bool pageTo(GuiDriver& gui, const char* button, int expected) {
    // With no single page shown there is nothing to click, so it returns false at once instead of
    // waiting.
    CarInfo* page = shownPage();
    if (!page)
        return false;
    gui.click(*page, button);
    // Compares page numbers, not objects, because each page is a separate CarInfo form.
    return gui.waitFor([expected] { return shownPage() && shownPage()->PageNumber() == expected; });
}

using Recorder = testsupport::MessageBoxRecorder;
using PartsListScript = std::function<void(GuiDriver& gui, forms::Form* partsList, Recorder& messages)>;

// Writes the catalogue, starts the program, opens the parts list page of the
// car and runs the script on it; every message box is answered and noted.
void onPartsList(const testsupport::CatalogFolder& folder, const Catalogue& catalogue, const PartsListScript& script) {
    // Written before run, so the program finds the file from its start.
    writeMaker(folder, catalogue);
    testsupport::ProgramDriver::run([&](GuiDriver& gui) {
        // The recorder lives for the whole script and answers each message box that appears while
        // it runs.
        Recorder messages;
        forms::Form* partsList = openPartsList(gui, QString::fromStdString(catalogue.carName));
        // An ASSERT returns only from this lambda, so the script is skipped and the run ends.
        ASSERT_NE(partsList, nullptr);
        script(gui, partsList, messages);
    });
}

// Information on the parts list page, then Next and Next; true once page 3 is shown.
bool toPageThree(GuiDriver& gui, forms::Form& partsList) {
    // The && chain stops at the first step that fails, so false only says that page 3 was not
    // reached.
    return information(gui, partsList) && pageTo(gui, "Command3", 2) && pageTo(gui, "Command3", 3);
}

// True once Information has closed its database: the waiting shows have unwound.
bool chainEnded(GuiDriver& gui) {
    // If the database never closes, the wait returns false, but the pause still runs before the
    // result is given.
    const bool closed = gui.waitFor([] { return !Module1::InfoDb.isOpen(); });
    // Time for anything that would wrongly come back.
    gui.pause(std::chrono::milliseconds(200));
    return closed;
}

class CarInfoPages : public testing::Test {
protected:
    // Every test starts as the program does: no database or result of an earlier command.
    void SetUp() override {
        Module1::InfoRs = catalog::Recordset();
        Module1::InfoDb = catalog::Database();
    }

    // One folder per test; FailuresShowTheirStageMessages writes the maker file into it again for
    // each case.
    testsupport::CatalogFolder folder;
};

struct CountCase {
    const char* name;
    int groups;
    int pages;
};

TEST_F(CarInfoPages, DistinctCountsFillThreeGroupsToAPage) {
    // Pages are ceil(groups / 3): one and three groups give one page, four give two, and seven
    // give three.
    const CountCase cases[] = {{"one", 1, 1}, {"three", 3, 1}, {"four", 4, 2}, {"seven", 7, 3}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        onPartsList(folder, {groups(c.groups)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
            ASSERT_TRUE(information(gui, *partsList));

            // Page count, current page and the page to return to all start at 1 after Information;
            // the parts list page's pointer is back to 0.
            EXPECT_EQ(Module1::InfoPageCount, c.pages);
            EXPECT_EQ(Module1::CurrentInfoPage, 1);
            EXPECT_EQ(Module1::ReturnListPage, 1);
            EXPECT_EQ(partsList->MousePointer(), 0);
            const std::vector<CarInfo*> pages = infoPages();
            ASSERT_EQ(int(pages.size()), c.pages);
            EXPECT_EQ(shownPage(), pages[0]);
            // Only the page on screen has a window yet: the others make theirs when first read, below.
            EXPECT_EQ(windowsNamed("CarInfo"), 1);
            for (int g = 0; g < c.groups; ++g) {
                // Group g, counted from 0, sits on page g / 3 in slot g % 3; for example, group 5
                // (g = 4) is slot 1 of page 2.
                CarInfo& page = *pages[g / 3];
                const int slot = g % 3;
                SCOPED_TRACE("group " + std::to_string(g + 1));
                EXPECT_EQ(page.Caption(), caption(g / 3 + 1));
                EXPECT_EQ(label(page, CarInfo::headerLabelName(slot)), header(groupCode(g + 1), "SEDAN"));
                // The default year "1995.01-" is 8 characters, padded to the 25-wide column by 17
                // blanks.
                EXPECT_EQ(lines(page, CarInfo::listName(slot)), QStringList{line("1995.01-" + QString(17, u' '))});
            }
            // Header labels of slots without a group keep their design text.
            if (c.groups % 3 == 1) {
                // With 4 groups the last page holds one group, so its second header, Label3, is
                // never written.
                EXPECT_EQ(label(*pages.back(), "Label3"), "Label3");
            }
            const QString heading = label(*pages[0], "Label2");
            // The column heading of page 1 is 119 characters long, from YEAR to TRANSMISSION.
            EXPECT_EQ(heading.size(), 119);
            EXPECT_TRUE(heading.startsWith("   YEAR ") && heading.endsWith(" TRANSMISSION")) << heading.toStdString();
            EXPECT_EQ(messages.texts(), QStringList{});
        });
    }
}

struct GroupCase {
    const char* name;
    std::vector<Spec> specs;
    // Per list of page 1: the header and the number of lines; an empty header for an empty list.
    std::vector<std::pair<QString, int>> lists;
};

TEST_F(CarInfoPages, ConsecutiveRowsOfEqualHeadersFormAGroup) {
    const Cell sedan = std::string("SEDAN");
    // In order: A, B, A stay three groups because only neighbouring rows join. Blanks around code
    // or type are ignored both when comparing and in the header, so three rows make one group.
    // Case differences keep groups apart. A Null code and a Null type become 25 blanks each.
    const GroupCase cases[] = {
        {"rows A, B, A give three groups",
         {{std::string("A"), sedan}, {std::string("B"), sedan}, {std::string("A"), sedan}},
         {{header("A", "SEDAN"), 1}, {header("B", "SEDAN"), 1}, {header("A", "SEDAN"), 1}}},
        {"a trailing blank of a car code falls in the group without it",
         {{std::string("AB1 "), sedan}, {std::string("AB1"), sedan}, {std::string(" AB1"), std::string(" SEDAN ")}},
         {{header("AB1", "SEDAN"), 3}, {"", 0}, {"", 0}}},
        {"codes that differ in case are two groups",
         {{std::string("ab1"), sedan}, {std::string("AB1"), sedan}},
         {{header("ab1", "SEDAN"), 1}, {header("AB1", "SEDAN"), 1}, {"", 0}}},
        {"Null car code and type are 25 blanks each",
         {{Null, Null}},
         {{header(QString(25, u' '), QString(25, u' ')), 1}, {"", 0}, {"", 0}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        onPartsList(folder, {c.specs}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
            ASSERT_TRUE(information(gui, *partsList));
            ASSERT_EQ(infoPages().size(), 1u);
            CarInfo& page = *infoPages().front();
            for (int slot = 0; slot < 3; ++slot) {
                // A slot with count 0 has an empty list, and its header is not checked.
                const auto& [expectedHeader, count] = c.lists[slot];
                EXPECT_EQ(lines(page, CarInfo::listName(slot)).size(), count) << "list " << slot + 1;
                if (count > 0) {
                    EXPECT_EQ(label(page, CarInfo::headerLabelName(slot)), expectedHeader);
                }
            }
            EXPECT_EQ(messages.texts(), QStringList{});
        });
    }
}

struct YearCase {
    const char* name;
    Cell year;
    QString column;
};

TEST_F(CarInfoPages, YearRuleGivesTheFirstColumn) {
    const QString tenWide = "1990.01-  ";
    // The year rule: under 25 characters is padded to 25, and longer is cut to 25. When characters
    // 11 to 25 are all blank, only the first 10 are kept. Null gives 15 blanks, while an empty
    // string gives 25.
    const YearCase cases[] = {
        {"4 characters", std::string("1990"), QString("1990").leftJustified(25)},
        {"15 characters", std::string("1990.01-1995.12"), QString("1990.01-1995.12").leftJustified(25)},
        {"25 characters", std::string("1990.01-1995.12 FACELIFT."), "1990.01-1995.12 FACELIFT."},
        {"25 characters, the last 15 blanks", (tenWide + QString(15, u' ')).toStdString(), tenWide},
        {"30 characters, 11 to 25 blanks", ("1990.01-95" + QString(15, u' ') + "EARLY").toStdString(), "1990.01-95"},
        {"longer than 25 is cut", std::string("1990.01-1995.12 FACELIFT MODEL"), "1990.01-1995.12 FACELIFT "},
        {"Null", Null, QString(15, u' ')},
        {"empty text is no Null", std::string(""), QString(25, u' ')},
    };
    Catalogue catalogue;
    for (const YearCase& c : cases) {
        // Every row shares code C01 and type SEDAN, so all rows form one group and fill List1 in
        // case order.
        Spec spec{std::string("C01"), std::string("SEDAN")};
        spec.year = c.year;
        catalogue.specs.push_back(spec);
    }
    onPartsList(folder, catalogue, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        const QStringList shown = lines(*infoPages().front(), "List1");
        ASSERT_EQ(shown.size(), int(std::size(cases)));
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(shown[int(i)], line(cases[i].column)) << cases[i].name;
        // Index 6 is the Null case: 15 + 64 = 79 characters instead of 89.
        EXPECT_EQ(shown[6].size(), 79) << "a Null year";
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, NullColumnsAreBlanksOfTheirWidth) {
    // Year, model, displacement, engine and transmission are all Null; each becomes blanks of its
    // width: 15, 20, 10, 10 and 20.
    onPartsList(folder, {{{std::string("C01"), std::string("SEDAN"), Null, Null, Null, Null, Null}}},
                [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
                    ASSERT_TRUE(information(gui, *partsList));
                    EXPECT_EQ(lines(*infoPages().front(), "List1"),
                              QStringList{QString(15, u' ') + " " + QString(20, u' ') + " " + QString(10, u' ') + " " +
                                          QString(10, u' ') + " " + QString(20, u' ')});
                    EXPECT_EQ(messages.texts(), QStringList{});
                });
}

TEST_F(CarInfoPages, CarNameIsTrimmedInHeadersAndWholeInCaptions) {
    // Four groups give two pages, so Label1 on page 2 shows group C04.
    Catalogue catalogue{groups(4)};
    catalogue.carName = "  CROWN ";
    onPartsList(folder, catalogue, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        const std::vector<CarInfo*> pages = infoPages();
        ASSERT_EQ(pages.size(), 2u);
        // The caption keeps the blanks of the stored name, while the header on page 2 shows it
        // trimmed.
        EXPECT_EQ(pages[0]->Caption(), caption(1, "  CROWN "));
        EXPECT_EQ(pages[1]->Caption(), caption(2, "  CROWN "));
        EXPECT_EQ(label(*pages[1], "Label1"), header("C04", "SEDAN", "CROWN"));
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, CarNumberWithADoubleQuoteFindsItsRows) {
    Catalogue catalogue{groups(2)};
    // A double quote inside the car number; List2 still holds the one line of group C02, so the
    // rows were found.
    catalogue.carNo = "T\"100";
    onPartsList(folder, catalogue, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        EXPECT_EQ(lines(*infoPages().front(), "List2").size(), 1);
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

// The layout of a page as Activate leaves it.
struct Layout {
    // Whether each group's labels and list are shown, and the sizes and positions that change with
    // the number of groups.
    bool group1, group2, group3;
    int list1Height;
    int label3Top, label4Top, list2Top, list2Height;
};

Layout layoutOf(CarInfo& page) {
    // Checks that both labels of a group are shown exactly when its list is, and returns that
    // state.
    auto visible = [&](const char* a, const char* b, const char* list) {
        const bool shown = page.controlNamed(list).Visible();
        EXPECT_EQ(page.controlNamed(a).Visible(), shown) << a;
        EXPECT_EQ(page.controlNamed(b).Visible(), shown) << b;
        return shown;
    };
    return {visible("Label1", "Label2", "List1"), visible("Label3", "Label4", "List2"),
            visible("Label5", "Label6", "List3"), page.controlNamed("List1").Height(),
            page.controlNamed("Label3").Top(),    page.controlNamed("Label4").Top(),
            page.controlNamed("List2").Top(),     page.controlNamed("List2").Height()};
}

// Three groups get lists 1530 high. Two groups get 2750 each, with group 2 moved down. A single
// group's list is 5960 high. List1 always starts at 480.
void expectLayout(CarInfo& page, int groupsOnPage) {
    SCOPED_TRACE(page.Caption().toStdString());
    const Layout layout = layoutOf(page);
    EXPECT_TRUE(layout.group1);
    EXPECT_EQ(page.controlNamed("List1").Top(), 480);
    switch (groupsOnPage) {
    case 3:
        EXPECT_TRUE(layout.group2 && layout.group3);
        EXPECT_EQ(layout.list1Height, 1530);
        EXPECT_EQ(layout.label3Top, 2160);
        EXPECT_EQ(layout.label4Top, 2400);
        EXPECT_EQ(layout.list2Top, 2640);
        EXPECT_EQ(layout.list2Height, 1530);
        break;
    case 2:
        EXPECT_TRUE(layout.group2 && !layout.group3);
        EXPECT_EQ(layout.list1Height, 2750);
        EXPECT_EQ(layout.label3Top, 3150);
        EXPECT_EQ(layout.label4Top, 3400);
        EXPECT_EQ(layout.list2Top, 3650);
        EXPECT_EQ(layout.list2Height, 2750);
        break;
    default:
        EXPECT_TRUE(!layout.group2 && !layout.group3);
        EXPECT_EQ(layout.list1Height, 5960);
    }
}

TEST_F(CarInfoPages, ActivateClosesUpTheEmptyGroupsAndKeepsTheLayoutWhenShownAgain) {
    struct Case {
        const char* name;
        int groups;
        int lastPageGroups;
    } cases[] = {{"one group", 1, 1}, {"two groups", 2, 2}, {"three and two groups", 5, 2}, {"three and one", 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onPartsList(folder, {groups(c.groups)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
            ASSERT_TRUE(information(gui, *partsList));
            const std::vector<CarInfo*> pages = infoPages();
            // Every page but the last is full.
            const int firstPageGroups = pages.size() > 1 ? 3 : c.lastPageGroups;
            expectLayout(*pages[0], firstPageGroups);
            if (pages.size() > 1) {
                ASSERT_TRUE(pageTo(gui, "Command3", 2));
                expectLayout(*pages[1], c.lastPageGroups);
                // Going back and forth checks that a page shown again keeps the layout it was
                // given the first time.
                ASSERT_TRUE(pageTo(gui, "Command2", 1));
                expectLayout(*pages[0], 3);
                ASSERT_TRUE(pageTo(gui, "Command3", 2));
                expectLayout(*pages[1], c.lastPageGroups);
            }
            EXPECT_EQ(messages.texts(), QStringList{});
        });
    }
}

TEST_F(CarInfoPages, PreviousNextAndEnterMoveAmongThePages) {
    // Seven groups give three pages. Command2 is Previous and Command3 is Next; Previous is off on
    // page 1, and Next is off on the last page.
    onPartsList(folder, {groups(7)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        CarInfo* page = shownPage();
        ASSERT_EQ(page->PageNumber(), 1);
        EXPECT_FALSE(enabled(*page, "Command2"));
        EXPECT_TRUE(enabled(*page, "Command3"));

        // Enter on page 1 does nothing.
        gui.press(*page, Qt::Key_Return);
        // The pause gives a wrongly handled Enter time to show another page.
        gui.pause();
        EXPECT_EQ(shownPage(), page);
        EXPECT_EQ(Module1::CurrentInfoPage, 1);

        ASSERT_TRUE(pageTo(gui, "Command3", 2));
        EXPECT_TRUE(enabled(*shownPage(), "Command2"));
        EXPECT_TRUE(enabled(*shownPage(), "Command3"));
        ASSERT_TRUE(pageTo(gui, "Command3", 3));
        EXPECT_TRUE(enabled(*shownPage(), "Command2"));
        EXPECT_FALSE(enabled(*shownPage(), "Command3"));
        ASSERT_TRUE(pageTo(gui, "Command2", 2));
        EXPECT_EQ(Module1::CurrentInfoPage, 2);

        // Enter, with or without a modifier, is Previous.
        gui.press(*shownPage(), Qt::Key_Return, Qt::ShiftModifier);
        // Shift+Return on page 2 goes back to page 1.
        ASSERT_TRUE(gui.waitFor([] { return shownPage() && shownPage()->PageNumber() == 1; }));
        EXPECT_FALSE(enabled(*shownPage(), "Command2"));
        // The parts list page stays shown beneath the pages.
        EXPECT_TRUE(partsList->Visible());
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, ReturnFromPageThreeClosesEveryPageAndTheDatabase) {
    // Seven groups give three pages, so Escape is pressed on the last one.
    onPartsList(folder, {groups(7)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(toPageThree(gui, *partsList));
        EXPECT_TRUE(Module1::InfoDb.isOpen());

        // Escape on page 3 acts as its Return.
        gui.press(*shownPage(), Qt::Key_Escape);
        // The waiting shows unwind, and Information closes its result and database.
        ASSERT_TRUE(chainEnded(gui));
        EXPECT_TRUE(infoPages().empty());
        EXPECT_FALSE(Module1::InfoRs.isOpen());
        // InfoPagesClosing is 1 once the chain has closed and goes back to 0 when the next
        // Information begins.
        EXPECT_EQ(Module1::InfoPagesClosing, 1);
        EXPECT_TRUE(partsList->Visible());
        // The menu and the car selection stay hidden throughout.
        EXPECT_FALSE(gui.form("Ptn2")->Visible());
        EXPECT_FALSE(gui.form("Menu")->Visible());
        // Closing twice would have failed with a message.
        EXPECT_EQ(messages.texts(), QStringList{});

        // A second Information builds a new chain at once.
        ASSERT_TRUE(information(gui, *partsList));
        EXPECT_EQ(Module1::InfoPagesClosing, 0);
        // Three pages, so nothing is left over from the first chain.
        EXPECT_EQ(infoPages().size(), 3u);
        EXPECT_EQ(shownPage()->Caption(), caption(1));
        ASSERT_TRUE(pageTo(gui, "Command3", 2));
        // Command1 is Return; from page 2 it ends the chain just as Escape did from page 3.
        gui.click(*shownPage(), "Command1");
        ASSERT_TRUE(chainEnded(gui));
        EXPECT_TRUE(infoPages().empty());

        // Return of the parts list page brings back the car selection.
        gui.press(*partsList, Qt::Key_Escape);
        EXPECT_NE(gui.waitForForm("Ptn2"), nullptr);
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, CloseBoxUnloadsThePageAndTheChainUnwinds) {
    onPartsList(folder, {groups(7)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(toPageThree(gui, *partsList));

        // The close box unloads only its own page, unlike Return.
        gui.closeWindow(*shownPage());
        ASSERT_TRUE(chainEnded(gui));
        // Pages 1 and 2 stay loaded and hidden until the parts list page's Return.
        const std::vector<CarInfo*> pages = infoPages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0]->PageNumber(), 1);
        EXPECT_EQ(pages[1]->PageNumber(), 2);
        EXPECT_EQ(shownPage(), nullptr);
        EXPECT_TRUE(partsList->Visible());

        // The next command's pages are the ones shown, never the hidden ones of the earlier chain.
        ASSERT_TRUE(information(gui, *partsList));
        // Two old pages plus three new ones; by load order the new first page is at index 2.
        ASSERT_EQ(infoPages().size(), 5u);
        CarInfo* newFirst = shownPage();
        EXPECT_EQ(newFirst, infoPages()[2]);
        ASSERT_TRUE(pageTo(gui, "Command3", 2));
        EXPECT_EQ(shownPage(), infoPages()[3]);
        gui.closeWindow(*shownPage());
        ASSERT_TRUE(chainEnded(gui));
        EXPECT_EQ(shownPage(), nullptr);

        // The parts list page's Return also unloads the pages left hidden, so the list is empty
        // afterwards.
        gui.press(*partsList, Qt::Key_Escape);
        ASSERT_NE(gui.waitForForm("Ptn2"), nullptr);
        EXPECT_TRUE(infoPages().empty());
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, TwelfthPageIsPageTwelve) {
    // 34 groups need ceil(34 / 3) = 12 pages. Page 12 holds group 34 alone, and page 11 starts
    // with group 31 = 10 × 3 + 1.
    onPartsList(folder, {groups(34)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        EXPECT_EQ(Module1::InfoPageCount, 12);
        // Next, eleven times from page 1.
        for (int page = 2; page <= 12; ++page)
            ASSERT_TRUE(pageTo(gui, "Command3", page)) << "page " << page;
        EXPECT_EQ(shownPage()->Caption(), caption(12));
        EXPECT_FALSE(enabled(*shownPage(), "Command3"));
        EXPECT_EQ(label(*shownPage(), "Label1"), header("C34", "SEDAN"));
        ASSERT_TRUE(pageTo(gui, "Command2", 11));
        EXPECT_EQ(label(*shownPage(), "Label1"), header("C31", "SEDAN"));
        gui.press(*shownPage(), Qt::Key_Escape);
        ASSERT_TRUE(chainEnded(gui));
        EXPECT_TRUE(infoPages().empty());
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, GroupsBeyondTheCountedPagesGetPagesOfTheirOwn) {
    // Two distinct pairs counted, so one page by the count; the rows A, B, A, B
    // form four groups, and the fourth needs a second page.
    const Cell sedan = std::string("SEDAN");
    const Catalogue catalogue{
        {{std::string("A"), sedan}, {std::string("B"), sedan}, {std::string("A"), sedan}, {std::string("B"), sedan}}};
    onPartsList(folder, catalogue, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        ASSERT_TRUE(information(gui, *partsList));
        // The count would give one page, but InfoPageCount reaches 2 once the fourth group needs a
        // page.
        EXPECT_EQ(Module1::InfoPageCount, 2);
        ASSERT_EQ(infoPages().size(), 2u);
        EXPECT_TRUE(enabled(*shownPage(), "Command3"));
        ASSERT_TRUE(pageTo(gui, "Command3", 2));
        EXPECT_EQ(shownPage()->Caption(), caption(2));
        // The only group on page 2 is the fourth row, B.
        EXPECT_EQ(label(*shownPage(), "Label1"), header("B", "SEDAN"));
        EXPECT_EQ(messages.texts(), QStringList{});
    });
}

TEST_F(CarInfoPages, NoMatchingRowsShowDataNotFound) {
    // Empty specs leave only the other car's row and the class 2 row, and neither matches.
    onPartsList(folder, {}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        gui.click(*partsList, "Command2");
        ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() == 1; }));
        gui.pause();
        // Exactly one message, so nothing else failed on the way.
        EXPECT_EQ(messages.texts(), QStringList{"Data not Found"});
        EXPECT_TRUE(infoPages().empty());
        EXPECT_EQ(partsList->MousePointer(), 0);
        // Left open until the next command replaces them.
        EXPECT_TRUE(Module1::InfoDb.isOpen());
        EXPECT_TRUE(Module1::InfoRs.isOpen());
    });
}

struct FailureCase {
    const char* name;
    // What becomes of the catalogue once the parts list page is shown.
    std::function<void(const testsupport::CatalogFolder&)> spoil;
    QStringList messages;
    bool pagesShown;
};

TEST_F(CarInfoPages, FailuresShowTheirStageMessages) {
    const QString db = "DataBase not Open";
    const QString table = "Table not Open";
    // Messages per case, in order. A missing database gives three "DataBase not Open" and then
    // "Data not Found". A missing table gives two "Table not Open" before "Data not Found". A
    // missing Mission column gives four "Table not Open", yet the pages still appear.
    const FailureCase cases[] = {
        {"missing database",
         [](const testsupport::CatalogFolder& folder) {
             std::filesystem::remove(folder.dataDir() / "Tessik-TOYOTA.MDB");
         },
         {db, db, db, "Data not Found"},
         false},
        {"missing table",
         [](const testsupport::CatalogFolder& folder) {
             Catalogue catalogue;
             catalogue.withSpecTable = false;
             writeMaker(folder, catalogue);
         },
         {table, table, "Data not Found"},
         false},
        {"missing column: the Null test and the read of each row",
         [](const testsupport::CatalogFolder& folder) {
             Catalogue catalogue{groups(2)};
             // Mission is last in specColumns, so pop_back removes exactly it.
             catalogue.columns.pop_back(); // no Mission
             writeMaker(folder, catalogue);
         },
         {table, table, table, table},
         true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so that each case, not only the first, starts with Module1's fields
        // reset.
        SetUp();
        // The full catalogue is written first so the parts list page can be reached; spoil changes
        // it only afterwards.
        onPartsList(folder, {groups(2)}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
            c.spoil(folder);
            gui.click(*partsList, "Command2");
            if (c.pagesShown) {
                ASSERT_TRUE(gui.waitFor([] { return shownPage() != nullptr; }));
                EXPECT_EQ(lines(*shownPage(), "List1"),
                          QStringList{line("1995.01-" + QString(17, u' ')).left(89 - 20)});
            } else {
                // Waits for at least the expected number of messages; the pause then lets any
                // extra one arrive before the exact comparison.
                ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() >= c.messages.size(); }));
                gui.pause(std::chrono::milliseconds(200));
                EXPECT_EQ(shownPage(), nullptr);
            }
            EXPECT_EQ(messages.texts(), c.messages);
            // The parts list page's pointer is back to 0 after each failure.
            EXPECT_EQ(partsList->MousePointer(), 0);
        });
    }
}

TEST_F(CarInfoPages, MissingDatabaseAfterDataNotFoundShowsNoEarlierRows) {
    // "Data not Found" leaves the database open; the next command, whose
    // database is gone, must not read the one left open.
    onPartsList(folder, {}, [&](GuiDriver& gui, forms::Form* partsList, Recorder& messages) {
        gui.click(*partsList, "Command2");
        ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() == 1; }));
        ASSERT_TRUE(Module1::InfoDb.isOpen());

        // Removed while the database of the earlier command is still open.
        std::filesystem::remove(folder.dataDir() / "Tessik-TOYOTA.MDB");
        // Only the second command's messages are compared.
        messages.clear();
        gui.click(*partsList, "Command2");
        // Waits for at least four messages, then pauses to catch any extra one or any page that
        // still appears.
        ASSERT_TRUE(gui.waitFor([&] { return messages.texts().size() >= 4; }));
        gui.pause(std::chrono::milliseconds(200));
        EXPECT_EQ(messages.texts(),
                  (QStringList{"DataBase not Open", "DataBase not Open", "DataBase not Open", "Data not Found"}));
        EXPECT_EQ(shownPage(), nullptr);
    });
}

} // namespace
