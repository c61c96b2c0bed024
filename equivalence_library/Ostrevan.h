#pragma once
// The public face of the equivalence library: its class identifiers and the interfaces its
// objects implement. Objects are created through ClassFactory by class identifier; only the
// desk's database object crosses into the library, by reference.

#include "platform/data/Recordset.h"

#include <QString>
#include <QUuid>

class AcessoDados;

namespace Ostrevan {

inline const QUuid CLSID_Artigos{QStringLiteral("{37979CFD-ABCA-4612-AF9E-98F35E9F73B6}")};
inline const QUuid IID_Artigos{QStringLiteral("{8604495D-EC23-4326-BC30-43984211C626}")};
inline const QUuid CLSID_BaseDados{QStringLiteral("{2E0EB98B-01A4-44EB-8D56-8F3987DB60E5}")};
inline const QUuid IID_BaseDados{QStringLiteral("{F1BF7881-8708-4DF1-BBB9-576797B217FD}")};
inline constexpr char VersaoFicheiro[] = "22.05.0001";

} // namespace Ostrevan

// The equivalence store: pairs of an ERP article and another code for the same part.
// Members in the order of the interface.
class _Artigos
{
public:
    virtual ~_Artigos() = default;

    virtual bool Apagar() = 0;
    virtual bool Equivalencia_Limpar() = 0;
    virtual void setBd(AcessoDados &bd) = 0;
    virtual AcessoDados *Bd() const = 0;
    virtual void setDescricao(const QString &descricao) = 0;
    virtual QString Descricao() const = 0;
    virtual void setCodigo(const QString &codigo) = 0;
    virtual QString Codigo() const = 0;
    virtual void Equivalencia_ler() = 0;
    virtual bool Equivalencia_Escrever(QString &Equivalente) = 0;
    virtual bool Ler(RecordsetPtr &out_Equivalencias) = 0;
    virtual QString MostraLista() = 0;
    virtual QString Observacoes(QString &Chave) = 0;
    virtual RecordsetPtr Pesquisar(QString &Codigo) = 0;
};

// Checks for the library's tables and view and creates them when they are missing.
class _BaseDados
{
public:
    virtual ~_BaseDados() = default;

    virtual void setBd(AcessoDados &bd) = 0;
    virtual AcessoDados *Bd() const = 0;
    virtual bool CriarTabelas() = 0;
    virtual bool VerificaBaseDeDados() = 0;
};
