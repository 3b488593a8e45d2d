// The program as a library: tests start it in-process, main only answers the command line and creates the application.
#pragma once

namespace app {

// Sets the application's identity (app/ApplicationIdentity.h), registers the
// program's forms, loads and shows Menu, and runs until End (the menu's
// Return). Needs an existing QApplication.
void runProgram();

} // namespace app
