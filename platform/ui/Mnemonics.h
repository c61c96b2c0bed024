#pragma once
// The windows' mnemonics: Alt and the letter a caption underlines ("&Anular"). The control that
// answers is the nearest to the focus: the buttons of the group box that holds the focus first,
// then those of the window that holds it (a working window shown inside the main window, or a
// modal box), and last the main window's, its menu bar and toolbar before its other buttons.
// A letter that one control holds there presses it at once (a caption leads to its field); a
// letter that several hold moves to the next of them in reading order at each press, showing it,
// and Enter or Space then presses the one shown. An Alt+letter is never typed into a field,
// whether a control holds it or not.
//
// Buttons that take the focus when clicked validate the field being left first, as their click
// does; toolbar buttons and menus do not, as their clicks do not.

namespace Mnemonics {

// Installs the application-wide handling; the kit's controls do it when they are made.
void install();

} // namespace Mnemonics
