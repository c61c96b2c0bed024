/*
 * Keeps the pairs of an article code and its equivalents in the database handed over with setBd.
 * Apagar, Equivalencia_Escrever and Ler work on the code last given to setCodigo, so both setters
 * come first; Observacoes and Pesquisar take their code as an argument.
 */
#pragma once
// The equivalence store behind _Artigos.

#include "equivalence_library/LiveObjects.h"
#include "equivalence_library/Ostrevan.h"

class Artigos : public _Artigos
{
public:
    bool Apagar() override;
    bool Equivalencia_Limpar() override { return false; }
    void setBd(AcessoDados &bd) override { m_bd = &bd; }
    AcessoDados *Bd() const override { return m_bd; }
    void setDescricao(const QString &descricao) override { m_descricao = descricao; }
    QString Descricao() const override { return m_descricao; }
    void setCodigo(const QString &codigo) override { m_codigo = codigo; }
    QString Codigo() const override { return m_codigo; }
    void Equivalencia_ler() override {}
    bool Equivalencia_Escrever(QString &Equivalente) override;
    bool Ler(RecordsetPtr &out_Equivalencias) override;
    QString MostraLista() override;
    QString Observacoes(QString &Chave) override;
    RecordsetPtr Pesquisar(QString &Codigo) override;

private:
    // Raises AppError 91 while no database has been set, instead of dereferencing null.
    AcessoDados &bd();

    AcessoDados *m_bd = nullptr; // the desk's; never opened, closed or freed here
    QString m_codigo;
    QString m_descricao;
    LiveObjects m_live;
};
