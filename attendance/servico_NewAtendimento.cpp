// The attendance window's reads and the layout of its history grids.

#include "attendance/servico_NewAtendimento.h"

#include "attendance/GridColumnSpec.h"
#include "customers/EditingGridLook.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/Colours.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/values/AppError.h"

#include <optional>

namespace {

// One column of a history grid as set by its key; a read-only one still takes the focus, so that
// the operator can move along it.
using Coluna = GridColumnSpec;

const char *const DataDoc = "dd/mm/yyyy";

// The document, its date and the unit price, first in every history grid.
const Coluna Doc =
    holdingCodes({"Doc", "Doc", FieldType::Text, 1800, 25, nullptr, std::nullopt, true});
// The keys DATA, Pr and NOME, like Doc above, are the column names that historico gives its rows.
// A name changed there has to be changed here too.
const Coluna Data{"DATA", "Data Doc.", FieldType::Date, 1150, 10, DataDoc, Qt::AlignCenter, true};
const Coluna Preco{"Pr", "Preço", FieldType::Currency, 800, 15, "##,##0.00", std::nullopt, true};
const Coluna Nome{"NOME", "Nome", FieldType::Text, 1000, 80, nullptr, std::nullopt, true};

// The code column of the other party. Its key differs by the direction of the lines, Cliente for
// sales and Fornecedor for purchases, while the caption and layout stay the same.
Coluna codigo(const char *chave)
{
    return holdingCodes(
        {chave, "Código", FieldType::Text, 800, 15, nullptr, Qt::AlignCenter, true});
}

// The history grids' look: Verdana 8, centred captions, and (but for the quotes) lines in two
// colours.
void aparencia(DataGrid &grelha, bool alternadas)
{
    const QFont verdana = Fonts::font(QStringLiteral("Verdana"), 8);
    grelha.setFont(verdana);
    GridStyle &heading = grelha.style(QStringLiteral("Heading"));
    heading.setAlignment(Qt::AlignCenter);
    heading.setFont(verdana);
    // Both cases are set explicitly, so the result does not depend on how the grid was left by an
    // earlier load.
    if (alternadas)
        grelha.setAlternatingColours(Colours::rowFirst(), Colours::rowSecond());
    else
        grelha.setAlternatingRowColors(false);
}

// Sets the look, binds the rows, lays out the columns and redraws, in that order. The columns come
// after the binding because their keys name fields of the bound recordset.
void carrega(DataGrid &grelha, const RecordsetPtr &rs, std::initializer_list<Coluna> colunas,
             bool alternadas = true)
{
    aparencia(grelha, alternadas);
    grelha.setRecordset(rs);
    applyColumns(grelha, colunas);
    grelha.refresh();
}

} // namespace

// The one way to the connection for the reads and the write of this class. A missing connection
// becomes an AppError here instead of a null dereference further on.
AcessoDados &servico_NewAtendimento::db() const
{
    if (!m_bd)
        throw AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *m_bd;
}

void servico_NewAtendimento::CarregaGrelhas(DataGrid &gE, DataGrid &gV, DataGrid &gOv, DataGrid &gC,
                                            const QString &sArtigo, const QString &sTerceiro,
                                            DataGrid &gU)
{
    // Taken before the first grid is touched, so that a missing connection raises while the five
    // grids still show what they had.
    AcessoDados &bd = db();
    carrega(gE, m_repo.Equivalencias__Ler(bd, sArtigo),
            {holdingCodes({"ArtigoEquivalente", "Equivalência", FieldType::Text, 2500})});
    // No code column here: historico leaves it out when the customer is given, and the other two
    // histories below carry it.
    carrega(gV, m_repo.UltimasVendasCliente(bd, sArtigo, sTerceiro), {Doc, Data, Preco, Nome});
    carrega(gOv, m_repo.VendasOutrosClientes(bd, sArtigo, sTerceiro),
            {Doc, Data, Preco, codigo("Cliente"), Nome});
    carrega(gC, m_repo.Compras(bd, sArtigo), {Doc, Data, Preco, codigo("Fornecedor"), Nome});
    // The keys repeat the column names of UltimoPrecoFornecedor, in the same order. The closing
    // false asks carrega for plain lines instead of two alternating colours.
    carrega(gU, UPF(sArtigo),
            {{"Artigo", nullptr, std::nullopt, 0, 0, nullptr, std::nullopt, false, true},
             {"Data", "Data", FieldType::Date, 1150, 10, DataDoc, Qt::AlignCenter, true},
             holdingCodes({"Código", nullptr, FieldType::Text, 1000}),
             {"Nome", "Nome", FieldType::Text, 3000, 80, nullptr, std::nullopt, true},
             holdingCodes({"Referencia", nullptr, FieldType::Text, 2000}),
             {"Preco", nullptr, std::nullopt, 800, 0, "###,###.##", Qt::AlignRight},
             {"Obs", nullptr, FieldType::Text, 1000, 80, nullptr, std::nullopt, true},
             {"Id_Preco", nullptr, std::nullopt, 0, 0, nullptr, std::nullopt, false, true}},
            false);
}

void servico_NewAtendimento::preparaGrelha(DataGrid &g)
{
    // The look is a local object used once; its number of lines is set before apply, which hands
    // the settings to the grid.
    EditingGridLook look;
    look.lines = LinhasGrelha;
    look.apply(g);
}

RecordsetPtr servico_NewAtendimento::ConsultaArtigos(const QString &sCliente)
{
    return m_repo.Artigos_Ler(db(), sCliente);
}

RecordsetPtr servico_NewAtendimento::UPF(const QString &sArtigo)
{
    return m_repo.UltimoPrecoFornecedor(db(), sArtigo);
}

// The two kinds of failure reach the caller differently. A missing connection raises from db(),
// before the repository's own try block is entered, whereas a database error during the write has
// already been shown and comes back as false.
bool servico_NewAtendimento::Consulta_Gravar(const RecordsetPtr &dt, const QString &sCliente,
                                             const QString &sUser, const QString &sNif,
                                             const QString &sTelefone, const QString &sMovel,
                                             const QString &sMatricula)
{
    return m_repo.consulta_Escrever(db(), dt, sCliente, sUser, sNif, sTelefone, sMovel, sMatricula);
}
