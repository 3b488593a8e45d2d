/*
 * Runs app::runProgram under the GUI driver, and opens forms from the menu form named "Menu".
 */
#include "tests/support/ProgramDriver.h"

#include "app/Program.h"

namespace testsupport {

void ProgramDriver::run(const GuiDriver::Script& script, std::chrono::milliseconds limit) {
    GuiDriver::run([] { app::runProgram(); }, script, limit);
}

forms::Form* ProgramDriver::openFromMenu(GuiDriver& gui, const QString& button, const QString& form) {
    forms::Form* menu = gui.waitForForm("Menu");
    // waitForForm has already noted the failure, so no click is made.
    if (!menu)
        return nullptr;
    gui.click(*menu, button);
    return gui.waitForForm(form);
}

} // namespace testsupport
