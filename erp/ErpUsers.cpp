// ERP users and their argon2id password hashes.

#include "erp/ErpUsers.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <sodium.h>

namespace {

// Every function here that hashes or checks calls this first, since libsodium must be initialised
// before use. The static runs sodium_init once; a failure is remembered, so later calls throw too.
void initialiseSodium()
{
    // sodium_init gives 0 on the first success, 1 when already initialised and -1 on failure, so 1
    // is no error.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("A biblioteca criptográfica não pôde ser iniciada."));
}

// Wipes the bytes of a password once they are no longer needed.
class SecretBytes
{
public:
    explicit SecretBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(m_bytes.data(), size_t(m_bytes.size())); }
    const char *data() const { return m_bytes.constData(); }
    // Counts UTF-8 bytes, not characters: "ção" is 3 characters but 5 bytes.
    unsigned long long size() const { return quint64(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

} // namespace

namespace ErpUsers {

// The text returned carries its own random salt and cost settings, so passwordMatches needs
// nothing else stored, and hashing the same password twice gives two different texts. Compare
// through passwordMatches, never by equality.
QString hashPassword(const QString &password)
{
    initialiseSodium();
    SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("Memória insuficiente para calcular a palavra-passe."));
    // The hash text is plain ASCII ending in a null, so Latin-1 loses nothing here or on the way
    // back in passwordMatches.
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString &hash, const QString &password)
{
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    SecretBytes secret(password);
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

void add(AcessoDados &db, const QString &code, const QString &name, const QString &password)
{
    if (code.trimmed().isEmpty())
        throw AppError(AppError::Unspecified,
                       QStringLiteral("O código do utilizador é obrigatório."));
    if (password.isEmpty())
        throw AppError(AppError::Unspecified, QStringLiteral("A palavra-passe é obrigatória."));
    if (db.AbreRecordset(QStringLiteral("SELECT Codigo FROM UtilizadoresErp WHERE Codigo = ?"),
                         {code})
            ->RecordCount() > 0)
        throw AppError(AppError::ConstraintViolation,
                       QStringLiteral("O utilizador %1 já existe.").arg(code));
    // Inactivo 0 makes the user active, which verify requires.
    db.Executa(QStringLiteral("INSERT INTO UtilizadoresErp (Codigo, Nome, Hash, Inactivo, "
                              "DataPassword) VALUES (?, ?, ?, ?, ?)"),
               {code, name, hashPassword(password), 0, Clock::now()});
}

// Inactivo is left as it was: a new password does not let an inactive user in.
void setPassword(AcessoDados &db, const QString &code, const QString &password)
{
    if (password.isEmpty())
        throw AppError(AppError::Unspecified, QStringLiteral("A palavra-passe é obrigatória."));
    db.Executa(
        QStringLiteral("UPDATE UtilizadoresErp SET Hash = ?, DataPassword = ? WHERE Codigo = ?"),
        {hashPassword(password), Clock::now(), code});
    // The update itself tells whether the code exists: no row touched means no such user.
    if (db.linhasAfectadas() == 0)
        throw AppError(AppError::Unspecified,
                       QStringLiteral("O utilizador %1 não existe.").arg(code));
}

bool verify(AcessoDados &db, const QString &code, const QString &password)
{
    RecordsetPtr rs = db.AbreRecordset(
        QStringLiteral("SELECT Hash, Inactivo FROM UtilizadoresErp WHERE Codigo = ?"), {code});
    if (rs->RecordCount() == 0 || password.isEmpty()) {
        // The same work as a real check, against a hash no password matches.
        static const QString decoy = hashPassword(QStringLiteral("\x01"));
        // The result is dropped; only the time spent matters. The added character keeps the text
        // from ever equalling the decoy's password.
        passwordMatches(decoy, password + QStringLiteral("\x02"));
        return false;
    }
    // The hash is checked before the inactive flag is looked at, so an inactive user's answer
    // takes as long as an active one's.
    const bool matches = passwordMatches(rs->value(0).toString(), password);
    return matches && rs->value(1).toInt() == 0;
}

} // namespace ErpUsers
