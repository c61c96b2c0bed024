#pragma once
// Turns a code the operator typed into the ERP article it stands for (directly or through its
// equivalent codes), reads that article's card, and reads and rewrites the article's equivalents.

#include "platform/data/Recordset.h"
#include "platform/values/Currency.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

class AcessoDados;

class cl_NewArtigos : public QObject
{
    Q_OBJECT
public:
    explicit cl_NewArtigos(QObject *parent = nullptr);

    // What ValidarArtigo gives in place of a code that is an equivalent of several articles.
    static constexpr char Plural[] = "XPLURA";

    // The resolved ERP article code: set by Ler_Ficha, used by the equivalence operations.
    void setCodigoNext(const QString &codigo) { m_codigoNext = codigo; }
    QString CodigoNext() const { return m_codigoNext; }

    // Every equivalent of CodigoNext removed, outside any transaction.
    bool AnularEquivalencias();
    // Rewrites CodigoNext's equivalents to the distinct non-blank entries of Lista, all or nothing.
    bool GravaEquivalencias(const QStringList &Lista);
    // Holds one article's list of equivalents until the open transaction ends. Every rewrite of
    // a whole list takes it first, so that two desks' rewrites run one after the other and the
    // list is the one saved last, never a mix of both.
    static void BloqueiaEquivalencias(AcessoDados &bd, const QString &artigo);
    // ArtigoEquivalente of CodigoNext's equivalents, in code order; none after an error.
    RecordsetPtr LerEquivalencias();
    QString Mostra_Lista() { return QString(); }
    // Every code the desk knows ("Código") with its article's name ("Descrição"), for the pick
    // list; rows are fetched as the list shows them. None after an error.
    RecordsetPtr Lista();
    QString MostraLista() { return QString(); }
    // Resolves Codigo into CodigoNext and reads that article's card into the properties below.
    bool Ler_Ficha();

    // The card. Only stored: PrecoVenda, PrazoEntrega and the preferred supplier.
    void setPrecoVenda(double valor) { m_precoVenda = valor; }
    double PrecoVenda() const { return m_precoVenda; }
    void setObservacoes_2(const QString &texto) { m_observacoes2 = texto; }
    QString Observacoes_2() const { return m_observacoes2; }
    void setObservacoes_1(const QString &texto) { m_observacoes1 = texto; }
    QString Observacoes_1() const { return m_observacoes1; }
    // A null (invalid) date when the article has no purchase.
    void setDataUltimaCompra(const QDateTime &data) { m_dataUltimaCompra = data; }
    QDateTime DataUltimaCompra() const { return m_dataUltimaCompra; }
    void setStockReal(Currency valor) { m_stockReal = valor; }
    Currency StockReal() const { return m_stockReal; }
    void setPrazoEntrega(qint16 dias) { m_prazoEntrega = dias; }
    qint16 PrazoEntrega() const { return m_prazoEntrega; }
    void setFornecedorPreveligiado_Descricao(const QString &texto)
    {
        m_fornecedorDescricao = texto;
    }
    QString FornecedorPreveligiado_Descricao() const { return m_fornecedorDescricao; }
    void setFornecedorPreveligiado_Cod(const QString &codigo) { m_fornecedorCod = codigo; }
    QString FornecedorPreveligiado_Cod() const { return m_fornecedorCod; }
    void setUltimoPreçoCompra(Currency valor) { m_ultimoPrecoCompra = valor; }
    Currency UltimoPreçoCompra() const { return m_ultimoPrecoCompra; }
    void setCustoMedio(Currency valor) { m_custoMedio = valor; }
    Currency CustoMedio() const { return m_custoMedio; }
    void setSubFamilia_Descricao(const QString &texto) { m_subFamiliaDescricao = texto; }
    QString SubFamilia_Descricao() const { return m_subFamiliaDescricao; }
    void setSubFamilia_Cod(const QString &codigo) { m_subFamiliaCod = codigo; }
    QString SubFamilia_Cod() const { return m_subFamiliaCod; }
    void setFamilia_Descricao(const QString &texto) { m_familiaDescricao = texto; }
    QString Familia_Descricao() const { return m_familiaDescricao; }
    void setFamilia_Cod(const QString &codigo) { m_familiaCod = codigo; }
    QString Familia_Cod() const { return m_familiaCod; }
    void setGrupo_Descricao(const QString &texto) { m_grupoDescricao = texto; }
    QString Grupo_Descricao() const { return m_grupoDescricao; }
    void setGrupo_cod(const QString &codigo) { m_grupoCod = codigo; }
    QString Grupo_cod() const { return m_grupoCod; }
    void setAbreviatura(const QString &texto) { m_abreviatura = texto; }
    QString Abreviatura() const { return m_abreviatura; }
    void setDescricao(const QString &texto) { m_descricao = texto; }
    QString Descricao() const { return m_descricao; }
    // The code as typed: what Ler_Ficha resolves.
    void setCodigo(const QString &codigo) { m_codigo = codigo; }
    QString Codigo() const { return m_codigo; }

    // The caller's database object (not owned).
    void setBd(AcessoDados *bd) { m_bd = bd; }
    AcessoDados *bd() const { return m_bd; }

    // True with ArtigoFInal the article code: the typed code itself when an article has it, or
    // the one parent of that equivalent code, or Plural with rsPai holding the candidate rows
    // (ArtigoEquivalente, ArtigoPai) on the first one, for the caller's frmSelecionaArtigo.
    // False with ArtigoFInal empty for an unknown code; after an error False, nothing changed.
    bool ValidarArtigo(const QString &ArtigoDigitado, QString &ArtigoFInal, RecordsetPtr &rsPai);

Q_SIGNALS:
    // Raised by Lista when it fails.
    void Erro(const QString &Descricao, qint32 Numero);

private:
    // The database object; raises when none was set.
    AcessoDados &db() const;
    // ValidarArtigo without its error trap: raises what the database raised.
    bool resolve(const QString &ArtigoDigitado, QString &ArtigoFInal, RecordsetPtr &rsPai);

    AcessoDados *m_bd = nullptr;
    QString m_codigo;
    QString m_codigoNext;
    QString m_descricao;
    QString m_abreviatura;
    QString m_grupoCod;
    QString m_grupoDescricao;
    QString m_familiaCod;
    QString m_familiaDescricao;
    QString m_subFamiliaCod;
    QString m_subFamiliaDescricao;
    Currency m_stockReal;
    Currency m_custoMedio;
    Currency m_ultimoPrecoCompra;
    QDateTime m_dataUltimaCompra;
    QString m_observacoes1;
    QString m_observacoes2;
    double m_precoVenda = 0;
    qint16 m_prazoEntrega = 0;
    QString m_fornecedorCod;
    QString m_fornecedorDescricao;
};
