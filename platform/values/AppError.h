#pragma once
// The one error type of the desk: a provider or runtime error number with its description.
// Data access, value conversions and the ERP raise it; error traps catch it by reference.

#include <QString>

#include <exception>
#include <string>

class AppError : public std::exception
{
public:
    // Provider numbers that error traps test and error boxes show, as signed 32-bit numbers.
    static constexpr qint32 TableMissing = qint32(0x80040E37);
    static constexpr qint32 CommandError = qint32(0x80040E14);
    static constexpr qint32 ValueTooLong = qint32(0x80040E57);
    static constexpr qint32 ConstraintViolation = qint32(0x80040E2F);
    static constexpr qint32 Unspecified = qint32(0x80004005);
    // Runtime error numbers.
    static constexpr qint32 Overflow = 6;
    static constexpr qint32 DivisionByZero = 11;
    static constexpr qint32 TypeMismatch = 13;

    AppError(qint32 number, QString description)
        : m_number(number), m_description(std::move(description)),
          m_what(m_description.toStdString())
    {
    }

    qint32 number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    qint32 m_number;
    QString m_description;
    std::string m_what;
};
