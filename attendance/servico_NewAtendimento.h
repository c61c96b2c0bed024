#pragma once
// What the attendance window reads and shows through one object: the customer's consultation
// lines, the five history grids of the article of the current line loaded and laid out in one
// go, and the article's last supplier quotes. Every statement is its repository's.

#include "attendance/repo_NewAtendimento.h"
#include "platform/data/Recordset.h"

#include <QString>

class AcessoDados;
class DataGrid;

class servico_NewAtendimento
{
public:
    void setBd(AcessoDados *bd) { m_bd = bd; }
    AcessoDados *bd() const { return m_bd; }

    // Binds and lays out, in this order, the article's equivalent codes (gE), its last sales to
    // the customer (gV) and to other customers (gOv), its last purchases (gC) and its last
    // supplier quotes (gU). The grids are loaded one after the other without letting other events
    // in between, so that no handler can start another load half-way and leave the grids showing
    // two articles. Database errors reach the caller.
    void CarregaGrelhas(DataGrid &gE, DataGrid &gV, DataGrid &gOv, DataGrid &gC,
                        const QString &sArtigo, const QString &sTerceiro, DataGrid &gU);
    // The look of the attendance window's consultation grid, with its empty lines and no columns.
    void preparaGrelha(DataGrid &g);
    // The customer's consultation lines (repo_NewAtendimento::Artigos_Ler).
    RecordsetPtr ConsultaArtigos(const QString &sCliente);
    // The article's last supplier quotes (repo_NewAtendimento::UltimoPrecoFornecedor).
    RecordsetPtr UPF(const QString &sArtigo);
    // Stores the new lines of dt as the customer's consultations (repo_NewAtendimento::
    // consulta_Escrever) and gives its outcome.
    bool Consulta_Gravar(const RecordsetPtr &dt, const QString &sCliente, const QString &sUser,
                         const QString &sNif, const QString &sTelefone, const QString &sMovel,
                         const QString &sMatricula);

    // The lines of the consultation grids of the attendance windows when they open.
    static constexpr int LinhasGrelha = 17;

private:
    // Raises when bd was not set.
    AcessoDados &db() const;

    AcessoDados *m_bd = nullptr;
    repo_NewAtendimento m_repo;
};
