#pragma once
// Salted one-way password hashes (argon2id, each with a random salt of its own). The stored text
// starts with "$argon2id$" and carries salt and parameters.

#include <QString>

namespace PasswordHash {

// The hashed form of a password; raises AppError when the hash cannot be computed.
QString hash(const QString &password);
// Whether a stored value is in the hashed form.
bool isHashed(const QString &stored);
// Whether a password matches a stored hashed value.
bool verify(const QString &stored, const QString &password);

} // namespace PasswordHash
