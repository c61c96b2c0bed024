// The needs windows' pick lists.

#include "purchase_needs/CodePick.h"

#include "core/Fornecedor.h"
#include "core/Listas.h"
#include "core/cl_Artigos.h"
#include "platform/ui/FocusValidation.h"
#include "platform/ui/kvr_input.h"

namespace CodePick {

QString article(AcessoDados *bd, cl_Artigos &artigos)
{
    Listas listas;
    listas.bd = bd;
    RecordsetPtr rs = artigos.Lista();
    return listas.Artigos(rs);
}

QString supplier(AcessoDados *bd, Fornecedor &fornecedores)
{
    Listas listas;
    listas.bd = bd;
    RecordsetPtr rs = fornecedores.Lista();
    return listas.Fornecedores(rs);
}

void intoField(kvr_input *field, const QString &code)
{
    field->setFocus();
    if (code.isEmpty())
        return;
    field->setText(code);
    // Checked and left now rather than by a posted Tab: while the list's window hands the
    // activation back, no control has the focus to take a keystroke.
    if (!FocusValidation::validateNow(field))
        return;
    if (QWidget *seguinte = FocusValidation::tabTarget(field, true))
        seguinte->setFocus(Qt::TabFocusReason);
}

} // namespace CodePick
