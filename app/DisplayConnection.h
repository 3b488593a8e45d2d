// The application object of the vexorin executable and the display it opens.
#pragma once

#include <memory>

class QApplication;

namespace app {

// Creates the QApplication, which opens the display. When no display can be
// opened it prints one line to standard error that says so and how to run the
// program without one (xvfb-run), and ends the process with exit status 2;
// the toolkit's own notes of the failure are not shown then. On success the
// notes it held back are passed on to the handler that was in place.
std::unique_ptr<QApplication> openDisplay(int& argc, char** argv);

} // namespace app
