// How the desktop knows the program's windows: the desktop entry they belong
// to (the launcher and task bar link them by it) and the icon they show.
#pragma once

namespace app {

// Sets the application's name and version, its desktop file name (the id of
// its desktop entry, so that Wayland's app id names it) and the icon of its
// windows: the installed theme icon "vexorin" at every size it has, or the
// program's own copies of the same icons where no theme holds it (a program
// run from its build tree). Needs an existing QGuiApplication.
void setApplicationIdentity();

} // namespace app
