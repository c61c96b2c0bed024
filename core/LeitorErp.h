#pragma once
// What the ERP readers share: a read that shows the standard error box and gives no recordset,
// and a list read that raises the class's Erro event (and, since no window handles it, also
// shows the box, so a failure does not pass for an empty list).

#include "platform/data/AcessoDados.h"

#include <QObject>

class LeitorErp : public QObject
{
    Q_OBJECT
public:
    explicit LeitorErp(QObject *parent = nullptr) : QObject(parent) {}

    AcessoDados *bd = nullptr;

Q_SIGNALS:
    void Erro(qint32 Numero, const QString &Descricao);

protected:
    RecordsetPtr ler(const QString &sql, const QVariantList &parametros, const QString &local);
    RecordsetPtr lista(const QString &sql, const QString &rotina);
};

// The number an Erro event carries: the error's number less 0x80040000, in 32 bits.
qint32 NumeroEventoErro(qint32 numero);
