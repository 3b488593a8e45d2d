/*
 * Runs the program: its identity, its forms, a catalogue read watch, then the forms runtime from
 * Menu until it ends.
 */
#include "app/Program.h"

#include "app/ApplicationIdentity.h"
#include "app/CatalogReadWatch.h"
#include "app/Menu.h"
#include "carlookup/CarLookupForms.h"
#include "forms/Forms.h"
#include "forms/Runtime.h"
#include "partsno/PartsNoForms.h"

#include <memory>

namespace app {

void runProgram() {
    setApplicationIdentity();
    partsno::registerPartsNoForms();
    carlookup::registerCarLookupForms();
    forms::Forms::registerForm("Menu", [] { return std::make_unique<Menu>(); });
    CatalogReadWatch readWatch;
    // Installed before the runtime starts so that reads made while forms run show a wait; removed
    // after run returns, before readWatch is destroyed.
    catalog::ReadWatch::install(&readWatch);
    forms::Runtime::run(forms::Forms::Default("Menu"));
    catalog::ReadWatch::install(nullptr);
}

} // namespace app
