#pragma once
// The people of a generated shop: an administrator, a manager and two operators of the desk
// (cl_Utilizadores, levels 2, 1, 0, 0), each also an ERP user. No password is built in: the
// caller gives one for all operators and one for all ERP users, or each person gets a password
// of their own, drawn from libsodium's random source, for both.

#include <QString>
#include <QVector>

class AcessoDados;

class ShopAccounts
{
public:
    struct Account
    {
        QString code;
        QString name;
        int level = 0;
        QString operatorPassword;
        QString erpPassword;
    };

    // Writes the operators and the ERP users; raises AppError.
    static QVector<Account> create(AcessoDados &db, const QString &operatorPassword,
                                   const QString &erpPassword);
    // Sixteen characters from letters and digits that cannot be mistaken for one another.
    static QString generatePassword();
    // "Administrador", "Gestor", "Operador".
    static QString levelName(int level);
};
