#pragma once
// The administrator's confirmation asked before the settings and users windows open, so that
// only an operator of level 2 changes margins, settings or operators.

#include <QString>

class AcessoDados;
class QWidget;

// True when an administrator confirmed, or when the shop has no operator of level 2 yet (there
// is nobody to ask); false when the operator left with "&Sair", Esc or the close box.
bool ConfirmaAdministrador(AcessoDados &bd, QWidget *parent = nullptr);

// How many operators of level 2 there are, not counting the operator excepto (when given).
int ContaAdministradores(AcessoDados &bd, const QString &excepto = QString());
