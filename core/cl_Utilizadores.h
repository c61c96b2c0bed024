#pragma once
// The operator record over kvr_Utilizadores (code, name, password) and kvr_Utilizadores_Vintrosal
// (level). An operator exists only when both rows do.

#include "platform/data/Recordset.h"

#include <QObject>
#include <QString>

class AcessoDados;

class cl_Utilizadores : public QObject
{
    Q_OBJECT
public:
    explicit cl_Utilizadores(QObject *parent = nullptr);

    // Whether the text in password() matches the stored password of Codigo(); not used by the desk.
    bool Validar();
    void setBd(AcessoDados *bd) { m_bd = bd; }
    AcessoDados *bd() const { return m_bd; }
    void setPassword(const QString &password) { m_password = password; }
    QString password() const { return m_password; }
    void setNivel(qint16 nivel) { m_nivel = nivel; }
    qint16 Nivel() const { return m_nivel; }
    void setDescrição(const QString &descricao) { m_descricao = descricao; }
    QString Descrição() const { return m_descricao; }
    void setCodigo(const QString &codigo) { m_codigo = codigo; }
    QString Codigo() const { return m_codigo; }
    bool Apagar();
    bool Escrever();
    QString MostraLista() { return QString(); }
    RecordsetPtr Lista();
    bool Ler();

    // A typed password against a stored value: hashed values are verified; an empty one matches
    // nothing; any other (older, unhashed) value is compared, blanks removed, letter case counting.
    static bool PasswordConfere(const QString &guardada, const QString &escrita);

Q_SIGNALS:
    void Erro(const QString &Descricao, qint32 Numero);

private:
    AcessoDados *m_bd = nullptr;
    QString m_codigo;
    QString m_descricao;
    QString m_password;
    qint16 m_nivel = 0;
};
