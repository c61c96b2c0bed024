#pragma once
// The ERP's users: codes with a salted one-way password hash (argon2id), kept by the
// administration tool and checked when a desk window connects to the ERP. No password is kept
// or written anywhere in the clear.

#include <QString>

class AcessoDados;

namespace ErpUsers {

// Raises AppError when the code exists already, or the code or password is empty.
void add(AcessoDados &db, const QString &code, const QString &name, const QString &password);
// Raises AppError when there is no such user or the password is empty.
void setPassword(AcessoDados &db, const QString &code, const QString &password);
// True only for an active user whose password matches. Takes about as long for an unknown
// user as for a known one, so the answer's timing does not tell which codes exist.
bool verify(AcessoDados &db, const QString &code, const QString &password);

// The hash text of a password (libsodium's argon2id string), and its check.
QString hashPassword(const QString &password);
bool passwordMatches(const QString &hash, const QString &password);

} // namespace ErpUsers
