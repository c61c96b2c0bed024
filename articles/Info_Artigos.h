#pragma once
// The figures the desk shows beside an article for the customer being served: list prices, last
// purchase and sale prices, stock, lowest recent sale price, last supplier quote, and the warning
// when a price lies at or below the shop's minimum margin.

#include "platform/values/Currency.h"

#include <QString>
#include <QVariantList>

class Info_Artigos
{
public:
    void setUPOF(Currency valor) { m_upof = valor; }
    Currency UPOF() const { return m_upof; }
    void setAlerta_Mensagem(const QString &texto) { m_alertaMensagem = texto; }
    QString Alerta_Mensagem() const { return m_alertaMensagem; }
    void setAlerta(bool alerta) { m_alerta = alerta; }
    bool Alerta() const { return m_alerta; }
    void setDocumentoVenda(const QString &documento) { m_documentoVenda = documento; }
    QString DocumentoVenda() const { return m_documentoVenda; }
    void setUpmp(Currency valor) { m_upmp = valor; }
    Currency Upmp() const { return m_upmp; }
    // Reads every figure of the article (code as resolved) for the customer (code, may be
    // empty) through bdGlobal. False when there is no such article or a read failed.
    bool GetInfo(const QString &Artigo, const QString &Cliente);
    void setMenorPrecoVenda(Currency valor) { m_menorPrecoVenda = valor; }
    Currency MenorPrecoVenda() const { return m_menorPrecoVenda; }
    void setStock_Prazo(Currency valor) { m_stockPrazo = valor; }
    Currency Stock_Prazo() const { return m_stockPrazo; }
    void setStock_Disponivel(Currency valor) { m_stockDisponivel = valor; }
    Currency Stock_Disponivel() const { return m_stockDisponivel; }
    void setUpv_Cliente(Currency valor) { m_upvCliente = valor; }
    Currency Upv_Cliente() const { return m_upvCliente; }
    void setUpv(Currency valor) { m_upv = valor; }
    Currency Upv() const { return m_upv; }
    void setUPC(Currency valor) { m_upc = valor; }
    Currency UPC() const { return m_upc; }
    void setPvp_3(Currency valor) { m_pvp3 = valor; }
    Currency Pvp_3() const { return m_pvp3; }
    void setPvp_2(Currency valor) { m_pvp2 = valor; }
    Currency Pvp_2() const { return m_pvp2; }
    void setPVP_1(Currency valor) { m_pvp1 = valor; }
    Currency PVP_1() const { return m_pvp1; }

    // The two statements GetInfo sends, with their values (the benchmark sends the same ones to
    // the bare engine). LinhasComTerceiro: the shop's document lines carry their header's third
    // party (ErpSchema::linesCarryThirdParty), which lets the customer's last price read the
    // customer's lines alone.
    struct Instrucao
    {
        QString sql;
        QVariantList parametros;
    };
    static Instrucao Get_SqlUOCF(const QString &Artigo);
    static Instrucao Get_SqlInfo(const QString &Artigo, const QString &Cliente,
                                 bool LinhasComTerceiro);

private:
    // Every figure but the supplier quote back to zero.
    void limpa();

    Currency m_pvp1;
    Currency m_pvp2;
    Currency m_pvp3;
    Currency m_upc;
    Currency m_upv;
    Currency m_upvCliente;
    Currency m_stockDisponivel;
    Currency m_stockPrazo;
    Currency m_upmp;
    Currency m_menorPrecoVenda;
    QString m_documentoVenda;
    Currency m_upof;
    bool m_alerta = false;
    QString m_alertaMensagem;
};
