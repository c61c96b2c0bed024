#pragma once
// What the customer document queries and the plate search share: the document key as text and
// the one statement of a document list (key, date, total), whose documents each caller narrows.

#include <QString>
#include <QStringList>

namespace DocumentLists {

// ChaveDocTexto of a document: type, series and number joined by "/" (DIN/A/127), no year,
// from the three columns named.
QString chaveDocTexto(const QString &tipo, const QString &serie, const QString &numero);

// The documents of DOCGCCAB that are live (not annulled, not converted), of a customer's sale
// operation and of a real series, further narrowed by the condition given (with its own
// placeholders): one row per document, newest first, in a total order. documents names where
// they are read from under the name DOCGCCAB: the table, or rows of it gathered beforehand
// holding at least columns().
QString statement(const QString &condition, const QString &documents = QStringLiteral("DOCGCCAB"));

// A page of a list of statement(): its parameters, then how many rows and from which. The list's
// own order is total already, and a customer's lists are read in it from the start of their
// index, one page at a time.
QString pageStatement(const QString &condition,
                      const QString &documents = QStringLiteral("DOCGCCAB"));

// The columns of DOCGCCAB a list reads (besides those of its own condition).
QStringList columns();

} // namespace DocumentLists
