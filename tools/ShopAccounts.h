#pragma once
// The people of a generated shop: an administrator, a manager and two operators of the desk
// (cl_Utilizadores, levels 2, 1, 0, 0), each also an ERP user. No password is built in: the
// caller gives one for all operators and one for all ERP users, or each person gets passwords
// of their own, drawn from libsodium's random source: an operator password that fits the desk's
// confirmation box, and a longer, different one for the ERP, whose login has no such limit.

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

    static QVector<Account> create(AcessoDados &db, const QString &operatorPassword,
                                   const QString &erpPassword);
    // The length of generated ERP passwords; operator passwords take as many characters as the
    // desk's confirmation box.
    static constexpr int ErpPasswordLength = 16;

    // Writes the operators and the ERP users; raises AppError.
    // length characters from letters and digits that cannot be mistaken for one another.
    static QString generatePassword(int length);
    // Why an operator password cannot be used (empty when it can): the desk's confirmation box
    // takes so many characters only, so a longer one could never be typed there.
    static QString operatorPasswordProblem(const QString &password);
    // "Administrador", "Gestor", "Operador".
    static QString levelName(int level);
};
