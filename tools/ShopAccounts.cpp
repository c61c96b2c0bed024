// Operators and ERP users of a generated shop.

#include "tools/ShopAccounts.h"

#include "core/ConfirmaUtilizador.h"
#include "core/cl_Utilizadores.h"
#include "erp/ErpUsers.h"

#include "platform/ui/MessageBoxService.h"
#include "platform/values/AppError.h"
#include "platform/values/Blanks.h"

#include <sodium.h>

namespace {

// Creates the shop's four people, each as a desk operator and as an ERP user. create() walks a
// fixed list, takes or generates both passwords, checks the operator's one and writes the operator
// before the ERP user. A message box hook is in place during the loop, so the text of a failed
// write ends up in the AppError. The returned accounts carry the passwords as text, which lets the
// caller show the generated ones.
struct Person
{
    const char *code;
    const char *name;
    int level;
};

const Person People[] = {
    {"ana", "Ana Ribeiro", 2},
    {"rui", "Rui Matos", 1},
    {"sofia", "Sofia Lopes", 0},
    {"tiago", "Tiago Neves", 0},
};

} // namespace

QString ShopAccounts::generatePassword(int length)
{
    static const char Alphabet[] = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Calling this repeatedly is fine: sodium_init returns 1 when the library is already started,
    // and only a negative result is a failure.
    if (sodium_init() < 0)
        throw AppError(AppError::Unspecified, QStringLiteral("The random source could not start."));
    QString password;
    // sizeof counts the closing zero byte of the alphabet, hence the minus one;
    // randombytes_uniform draws below its bound, each value equally likely.
    for (int i = 0; i < length; ++i)
        password += QChar::fromLatin1(Alphabet[randombytes_uniform(sizeof(Alphabet) - 1)]);
    return password;
}

QString ShopAccounts::operatorPasswordProblem(const QString &password)
{
    // Blanks at either end are not part of a password: the box's comparison drops them.
    const qsizetype length = trimBlanks(password).size();
    // A password of exactly the limit still passes.
    if (length <= ConfirmaUtilizador::ComprimentoSenha)
        return QString();
    return QStringLiteral(
               "the operators' password has %1 characters, but the desk's "
               "confirmation box takes at most %2, so no operator could confirm with it.")
        .arg(length)
        .arg(ConfirmaUtilizador::ComprimentoSenha);
}

// A level other than 2 or 1 is named as an operator.
QString ShopAccounts::levelName(int level)
{
    return level == 2   ? QStringLiteral("Administrador")
           : level == 1 ? QStringLiteral("Gestor")
                        : QStringLiteral("Operador");
}

QVector<ShopAccounts::Account>
ShopAccounts::create(AcessoDados &db, const QString &operatorPassword, const QString &erpPassword)
{
    // The operator record reports its failures in a box; here they become the error raised.
    QString failure;
    // The hook writes to failure by reference, so failure is declared first and outlives the
    // guard.
    MessageBoxHookGuard boxes([&](const MessageBoxRequest &request) {
        failure = request.text;
        return MessageBoxButton::Ok;
    });
    QVector<Account> accounts;
    for (const Person &p : People) {
        Account a;
        a.code = QString::fromLatin1(p.code);
        a.name = QString::fromUtf8(p.name);
        a.level = p.level;
        a.operatorPassword = operatorPassword.isEmpty()
                                 ? generatePassword(ConfirmaUtilizador::ComprimentoSenha)
                                 : operatorPassword;
        a.erpPassword = erpPassword.isEmpty() ? generatePassword(ErpPasswordLength) : erpPassword;
        // Tested before this person is written. A given password is the same for all, so one that
        // is too long stops the loop before the first record.
        if (const QString problem = operatorPasswordProblem(a.operatorPassword); !problem.isEmpty())
            throw AppError(AppError::Unspecified, problem);
        cl_Utilizadores operador;
        operador.setBd(&db);
        operador.setCodigo(a.code);
        operador.setDescrição(a.name);
        operador.setPassword(a.operatorPassword);
        operador.setNivel(qint16(a.level));
        if (!operador.Escrever())
            throw AppError(
                AppError::Unspecified,
                QStringLiteral("The operator %1 was not written: %2").arg(a.code, failure));
        ErpUsers::add(db, a.code, a.name, a.erpPassword);
        accounts << a;
    }
    return accounts;
}
