#pragma once
// The windows' toolbars by keyboard, as the platform's users reach them: F10, or Alt pressed and
// let go alone, takes the keyboard to the first control of the toolbar of the window the
// operator is in (the main window's, when that window has none of its own); Left and Right,
// Home and End move along it, Enter or Space presses the button shown, and Esc, F10 or Alt
// alone again leave it. Leaving, or pressing a button, gives the keyboard back to the control
// it came from, so that a command runs where the operator was working. A toolbar button shown
// by its letter (see Mnemonics) is on the toolbar in the same way. Toolbars stay out of the
// Tab chain, as everywhere on the platform.

namespace ToolbarKeys {

// Installs the application-wide handling; the toolbars do it when they are made.
void install();

} // namespace ToolbarKeys
