#pragma once
// A new customer in the ERP's customer table, made for the person at the counter who is not a
// customer yet: a copy of the template customer (NUMERO -1) with the typed name, contact, tax
// number, telephone and mobile, the next numeric code and number, and the potential-customer mark.
//
// Code, number and row are handed out one desk at a time: every creation takes the same lock
// first, inside the caller's transaction, and keeps it until that transaction ends.

#include <QString>

class AcessoDados;

// What the operator typed, stored as typed (empty texts included).
struct PotentialCustomer
{
    QString Nome;
    QString Contacto;
    QString Contribuinte;
    QString Telefone;
    QString Movel;
};

class PotentialCustomers
{
public:
    explicit PotentialCustomers(AcessoDados &bd) : m_bd(bd) {}

    // One more than the largest code that, trimmed of blanks, is only digits; "1" when there is
    // none. Counted in 64 bits, written without leading zeros.
    QString ProximoCodigo();
    // One more than the largest NUMERO (the template's -1 included).
    qint32 ProximoNumero();

    // Creates the customer inside the caller's open transaction (AppError when there is none)
    // and returns its code. Raises AppError when the template customer is missing, and passes on
    // the database's errors (a code or number another program took meanwhile, a value too long
    // for its column): the caller then rolls the transaction back and nothing was created.
    QString create(const PotentialCustomer &cliente);

private:
    AcessoDados &m_bd;
};
