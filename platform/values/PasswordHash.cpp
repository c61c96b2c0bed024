/*
 * Turns passwords into argon2id texts through libsodium and checks them again. Hashing and
 * matching both start the library first, and a stored value without the argon2id prefix is refused
 * before the library is touched.
 */
#include "platform/values/PasswordHash.h"

#include "platform/values/AppError.h"

#include <sodium.h>

namespace {

void initialise()
{
    // The static runs sodium_init once, even with several threads; it returns 1 when already
    // started, so only a negative result fails, and that failure is kept for later calls.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw AppError(AppError::Unspecified, QStringLiteral("The password library could not start."));
}

} // namespace

namespace PasswordHash {

QString hash(const QString &password)
{
    initialise();
    const QByteArray utf8 = password.toUtf8();
    // The result is ASCII ending in a zero byte, which is where fromLatin1 stops.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(AppError::Unspecified, QStringLiteral("Out of memory while hashing a password."));
    return QString::fromLatin1(out);
}

bool isHashed(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$"));
}

bool verify(const QString &stored, const QString &password)
{
    if (!isHashed(stored))
        return false;
    initialise();
    const QByteArray s = stored.toLatin1();
    const QByteArray p = password.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), quint64(p.size())) == 0;
}

} // namespace PasswordHash
