// Key codes and shift states as the forms' KeyDown handlers receive them.
#pragma once

#include <Qt>

namespace forms {

// The key codes that the forms' KeyDown handlers ask for by name.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

// The Windows virtual key code of a Qt key (KeyEnter for both Enter keys,
// KeyEscape for Esc, 65..90 for letters, 112.. for F1..); 0 for keys without one.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// 1 Shift, 2 Ctrl, 4 Alt, added up.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace forms
