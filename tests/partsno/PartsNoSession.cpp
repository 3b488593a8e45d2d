/*
 * Helpers shared by the parts number tests. They describe a PartsMaster table for the catalogue
 * fixture, open the search form from the menu, and read back the lines that BrgInfo lists. They
 * also build expected lines in the same column layout, retype the search box, and wait for the
 * program's message boxes.
 */
#include "tests/partsno/PartsNoSession.h"

#include "forms/Forms.h"
#include "forms/ListBox.h"
#include "partsno/Ptn1.h"
#include "tests/support/ProgramDriver.h"

#include <gtest/gtest.h>

namespace partsnotest {

// Three TEXT columns and no extra statements after the rows.
testsupport::Table partsMaster(std::vector<testsupport::Row> rows) {
    return {"PartsMaster", {"PartsNo TEXT", "BearingNo TEXT", "OtherMk TEXT"}, std::move(rows), {}};
}

forms::Form* openPartsSearch(testsupport::GuiDriver& gui) {
    return testsupport::ProgramDriver::openFromMenu(gui, "Command1", "Ptn1");
}

partsno::Ptn1& ptn1() {
    return forms::Forms::Default<partsno::Ptn1>("Ptn1");
}

// Copies List1's entries in index order, so a comparison also checks the order of the rows.
QStringList listedLines(forms::Form& brgInfo) {
    QStringList lines;
    const auto& list = brgInfo.control<forms::ListBox>("List1");
    for (int i = 0; i < list.ListCount(); ++i)
        lines << list.List(i);
    return lines;
}

// Each of the first two fields is padded to 20 places but never cut: "6204" becomes "6204" and 16
// blanks, while a 25-character number stays whole and pushes the later columns right.
QString columns(const QString& partsNo, const QString& bearingNo, const QString& otherMk) {
    return partsNo.leftJustified(20) + " " + bearingNo.leftJustified(20) + " " + otherMk;
}

// The box is emptied both by typing nothing and by selecting all and deleting before the new text
// goes in.
void typeParts(testsupport::GuiDriver& gui, forms::Form& search, const QString& text) {
    gui.type(search, "Text1", "");
    gui.press(search, Qt::Key_A, Qt::ControlModifier);
    gui.press(search, Qt::Key_Delete);
    gui.type(search, "Text1", text);
}

// Waits until at least count messages are recorded and no box is still open. It then pauses, so a
// late extra message makes the exact count check fail.
bool answered(testsupport::GuiDriver& gui, const testsupport::MessageBoxRecorder& messages, qsizetype count) {
    gui.waitFor([&] { return messages.texts().size() >= count && !testsupport::GuiDriver::messageBox(); });
    gui.pause();
    return messages.texts().size() == count;
}

QStringList visibleForms() {
    QStringList names;
    for (int i = 0; i < forms::Forms::Count(); ++i)
        if (forms::Forms::Item(i).Visible())
            names << forms::Forms::Item(i).Name();
    return names;
}

} // namespace partsnotest
