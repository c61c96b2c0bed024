#pragma once
// The article and supplier pick lists of the needs windows, and what a chosen code does to the
// field it is for.

#include <QString>

class AcessoDados;
class Fornecedor;
class cl_Artigos;
class kvr_input;

namespace CodePick {

// The article (or active supplier) the operator chose from the list; "" when none.
QString article(AcessoDados *bd, cl_Artigos &artigos);
QString supplier(AcessoDados *bd, Fornecedor &fornecedores);

// A chosen code goes into the field, which is checked and left as after a Tab; with nothing
// chosen the focus just returns to the field.
void intoField(kvr_input *field, const QString &code);

} // namespace CodePick
