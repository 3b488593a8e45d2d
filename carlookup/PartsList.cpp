/*
 * Builds one parts list page: a heading label over a fixed-pitch list, a note on the "*" mark,
 * Information and Return buttons, and three hidden labels that hold the page's car. The car
 * accessors read and write those hidden captions, while the chosen maker and model come from the
 * default Ptn2 form, which stays loaded behind the pages. Return brings Ptn2 back, then unloads
 * every page form, whether a parts list page or a car information page.
 */
#include "carlookup/PartsList.h"

#include "carinfo/Information.h"
#include "carlookup/Ptn2.h"
#include "forms/CommandButton.h"
#include "forms/Forms.h"
#include "forms/KeyCodes.h"
#include "forms/Label.h"
#include "forms/ListBox.h"

namespace carlookup {

QString PartsList::columnHeading() {
    // Ten title characters and 113 blanks, then three and 3, eight and 38, ten and 41, then five:
    // 231 characters in all.
    return QStringLiteral("Parts Name") + QString(113, u' ') + QStringLiteral("L/R") + QString(3, u' ') +
           QStringLiteral("Parts No") + QString(38, u' ') + QStringLiteral("Bearing No") + QString(41, u' ') +
           QStringLiteral("Other");
}

bool PartsList::isPageForm(const forms::Form& form) {
    // Pages are recognised by form name alone, so Return also closes the car information pages
    // opened from any parts list page.
    return form.Name() == QLatin1String("PartsList") || form.Name() == QLatin1String("CarInfo");
}

QString PartsList::carNumber() {
    return control<forms::Label>("Label2").Caption();
}

void PartsList::setCarNumber(const QString& carNumber) {
    control<forms::Label>("Label2").setCaption(carNumber);
}

QString PartsList::carClass() {
    return control<forms::Label>("Label3").Caption();
}

void PartsList::setCarClass(const QString& carClass) {
    control<forms::Label>("Label3").setCaption(carClass);
}

QString PartsList::maker() {
    return control<forms::Label>("Label4").Caption();
}

void PartsList::setMaker(const QString& maker) {
    control<forms::Label>("Label4").setCaption(maker);
}

QString PartsList::chosenMaker() {
    // Reads the default Ptn2 instance, whose choices stay in its combo boxes while it is hidden
    // behind the pages.
    return forms::Forms::Default<Ptn2>("Ptn2").makerText();
}

QString PartsList::chosenModel() {
    return forms::Forms::Default<Ptn2>("Ptn2").modelText();
}

void PartsList::createControls() {
    setCaption("PartsList");
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setKeyPreview(true);
    setDesignedPosition(105, 2040);
    setClientSize(8985, 4320);

    auto* label1 = addControl<forms::Label>("Label1", forms::TwipsRect{120, 195, 8775, 165});
    label1->setFont("MS Serif", 8.25);
    label1->setCaption(columnHeading());

    auto* list1 = addControl<forms::ListBox>("List1", forms::TwipsRect{0, 360, 8895, 3210});
    list1->setFont("Courier New", 8.25);
    list1->setAccessibleName("Parts list");
    // Name, L/R, parts number, bearing number and other-make mark start at columns 1, 42, 44, 60 and 81.
    label1->setColumnsOf(*list1, {0, 41, 43, 59, 80});

    auto* label5 = addControl<forms::Label>("Label5", forms::TwipsRect{6600, 3600, 2295, 270});
    label5->setRightAligned(true);
    label5->setCaption(R"(The marked "*" are other make)");

    auto* command2 = addControl<forms::CommandButton>("Command2", forms::TwipsRect{120, 3840, 1095, 375});
    command2->setCaption("Information");
    command2->onClick = [] { carinfo::Information(); };

    auto* command1 = addControl<forms::CommandButton>("Command1", forms::TwipsRect{1305, 3840, 1095, 375});
    command1->setCaption("Return");
    // Cancel lets Esc click this button, which is the Esc path to Return.
    command1->setCancel(true);
    command1->onClick = [this] { Return(); };

    // The car of the page, for the Information command; never shown.
    const struct {
        const char* name;
        forms::TwipsRect rect;
    } hidden[] = {
        {"Label2", {2520, 3960, 855, 375}},
        {"Label3", {3480, 3960, 855, 375}},
        {"Label4", {4440, 3960, 975, 375}},
    };
    for (const auto& [name, rect] : hidden) {
        auto* label = addControl<forms::Label>(name, rect);
        label->setFont("MS Serif", 8.25);
        // Until a search sets the car, each hidden label's caption is its own name.
        label->setCaption(name);
        label->setVisible(false);
    }
}

void PartsList::Form_KeyDown(int keyCode, int /*shift*/) {
    if (keyCode == forms::KeyEnter)
        carinfo::Information();
}

void PartsList::Return() {
    // Ptn2 is shown before any page is unloaded.
    forms::Forms::Default("Ptn2").Show();
    // Unloading the form at position p moves the later ones down, so p stays on a match.
    const int count = forms::Forms::Count();
    int p = 0;
    // With forms [Ptn2, PartsList, CarInfo], i=0 keeps Ptn2 (p=1), i=1 unloads Item(1), and i=2
    // unloads the CarInfo page that moved down to Item(1).
    for (int i = 0; i < count; ++i) {
        forms::Form& form = forms::Forms::Item(p);
        if (isPageForm(form))
            form.Unload();
        else
            ++p;
    }
}

} // namespace carlookup
