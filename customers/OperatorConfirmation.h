#pragma once
// The operator confirmation box as the price windows embed it (the price entry window, the
// customer card, the attendance sheet): the shared box under the names these windows give it
// (GroupBox1, cmp(8), cmp(9), btConfUt, btSairUt), lying over the window's lower fields, hidden
// while the window is idle. Any registered operator may confirm. The host answers the box's
// confirmado and abandonado as its own rules say.

#include "platform/ui/Twips.h"

class AcessoDados;
class ConfirmaUtilizador;
class ControlBuilder;

namespace OperatorConfirmation {

// Made hidden, at place, with its buttons under its two fields; Esc in a field goes back one.
ConfirmaUtilizador *embed(const ControlBuilder &where, const TwipsRect &place);
// Shows the box above the controls it covers, with the focus in its code field.
void ask(ConfirmaUtilizador &box, AcessoDados *bd);
// Hides the box and empties both fields.
void dismiss(ConfirmaUtilizador &box);

} // namespace OperatorConfirmation
