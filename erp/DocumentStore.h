#pragma once
// The rows of a commercial document: its header (DOCGCCAB), lines (DOCGCLIN) and one-off name
// and address (TercVDI), read and written by key. Effects on other tables are DocumentEffects'.

#include "erp/DocumentData.h"

#include <QDateTime>

#include <optional>

class AcessoDados;

class DocumentStore
{
public:
    explicit DocumentStore(AcessoDados &db) : m_db(db) {}

    // Takes the header row's lock for the rest of the transaction, so that what is read next is
    // the latest committed state and no other session changes the document meanwhile. False when
    // there is no such document.
    bool lockHeader(const ChaveDocumento &key);
    std::optional<HeaderData> header(const ChaveDocumento &key);
    // In line-number order.
    QVector<LineData> lines(const ChaveDocumento &key);
    std::optional<DocumentData> document(const ChaveDocumento &key);

    // A new header, created by the user now; finalised by them now too when it is finalised.
    void insertHeader(const HeaderData &h, const QString &user, const QDateTime &now);
    // Writes every column of the header but its key and creation record.
    void updateHeader(const HeaderData &h);
    // Finalised by the user at that moment.
    void markFinalised(const ChaveDocumento &key, const QString &user, const QDateTime &when);
    // Annulled by the user at that moment; its rows stay, as the record of what was issued.
    void markAnnulled(const ChaveDocumento &key, const QString &user, const QDateTime &when);
    // Under the header's key, each with the header's third party and kind.
    void insertLines(const HeaderData &h, const QVector<LineData> &lines);
    void deleteLines(const ChaveDocumento &key);
    // The lines, the one-off address and the header.
    void deleteDocument(const ChaveDocumento &key);
    // The document's own name and address, as the customer has them now; the desk then only
    // updates it.
    void insertOneOffAddress(const ChaveDocumento &key, const QString &customer);

private:
    AcessoDados &m_db;
};
