// The price windows' operator confirmation box.

#include "customers/OperatorConfirmation.h"

#include "core/ConfirmaUtilizador.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"

namespace OperatorConfirmation {

ConfirmaUtilizador *embed(const ControlBuilder &where, const TwipsRect &place)
{
    auto *box = where.add<ConfirmaUtilizador>(QStringLiteral("GroupBox1"), place);
    box->setNomes(QStringLiteral("GroupBox1"), QStringLiteral("cmp(8)"), QStringLiteral("cmp(9)"),
                  QStringLiteral("btConfUt"), QStringLiteral("btSairUt"));
    // The box is narrower than the shared one is laid out for: the buttons go under the fields.
    box->botaoConfirmar()->setGeometry(Twips::toPixels(120, place.height - 495, 1335, 375));
    box->botaoSair()->setGeometry(Twips::toPixels(1560, place.height - 495, 1335, 375));
    box->setAutoFillBackground(true);
    // Esc in either field goes back one field.
    box->campoCodigo()->setEscapeMovesBack(true);
    box->campoSenha()->setEscapeMovesBack(true);
    box->hide();
    return box;
}

void ask(ConfirmaUtilizador &box, AcessoDados *bd)
{
    box.setBd(bd);
    box.show();
    box.raise();
    box.campoCodigo()->setFocus();
}

void dismiss(ConfirmaUtilizador &box)
{
    box.hide();
    box.Limpa();
}

} // namespace OperatorConfirmation
