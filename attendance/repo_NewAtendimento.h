#pragma once
// The statements of the attendance window: a customer's consultations, an article's equivalent
// codes, its last sales to the customer and to others, its last purchases and its last supplier
// quotes, and the write of a consultation's new lines. Every operation runs on the database
// object it is given and returns new rows; nothing is kept between calls.

#include "platform/data/Recordset.h"

#include <QString>

class AcessoDados;

class repo_NewAtendimento
{
public:
    // Rows of each history read and of the supplier quotes: fixed, whatever the settings say.
    static constexpr int LinhasHistorico = 4;
    static constexpr int LinhasCotacoes = 10;

    // Held for whoever sets it; the operations take the database object as their argument.
    AcessoDados *bd = nullptr;

    // Every consultation of the customer, of any date, oldest first, then by article: Artigo,
    // Data, NOME, Preco, Qtd (0 when not given), Stock, Obs, Id_Preco, Sel (1). A consultation
    // whose article the ERP no longer has still comes, without name and stock.
    RecordsetPtr Artigos_Ler(AcessoDados &bd, const QString &sCliente);
    // Stores as the customer's consultations the rows of dt (shaped as Artigos_Ler's) that have
    // no Id_Preco yet, all or none. True when they were stored; after an error it is shown and
    // nothing is stored.
    bool consulta_Escrever(AcessoDados &bd, const RecordsetPtr &dt, const QString &sCliente,
                           const QString &sUser, const QString &sNif, const QString &sTelefone,
                           const QString &sMovel, const QString &sMatricula);
    // ArtigoEquivalente of the article's equivalent codes: one null row for an article without
    // any, no row for a code the ERP does not have.
    RecordsetPtr Equivalencias__Ler(AcessoDados &bd, const QString &sArtigo);
    // The article's last sale lines to the customer, newest first: Doc, DATA, Pr, NOME.
    RecordsetPtr UltimasVendasCliente(AcessoDados &bd, const QString &sArtigo,
                                      const QString &sTerceiro);
    // The same to every other customer: Doc, DATA, Pr, Cliente, NOME.
    RecordsetPtr VendasOutrosClientes(AcessoDados &bd, const QString &sArtigo,
                                      const QString &sTerceiro);
    // The article's last purchase lines: Doc, DATA, Pr, Fornecedor, NOME.
    RecordsetPtr Compras(AcessoDados &bd, const QString &sArtigo);
    // The article's newest supplier prices: Artigo, Data, Código, Nome, Referencia, Preco, Obs,
    // Id_Preco.
    RecordsetPtr UltimoPrecoFornecedor(AcessoDados &bd, const QString &sArtigo);
};
