#pragma once
// What the sales editor reads to complete a line of an article: the customer's last price (its
// last sale or its last price consultation), the list price in force and the article's stock in
// a warehouse. Errors reach the caller.

#include "platform/values/Currency.h"

#include <QDate>
#include <QString>

#include <optional>

class AcessoDados;

class PrecosLinha
{
public:
    explicit PrecosLinha(AcessoDados *bd) : bd(bd) {}

    AcessoDados *bd = nullptr;

    struct Preco
    {
        QDate Data;
        Currency Valor;
    };

    // Base: every document of the customer counts. Validacao: the price a new line is given
    // comes from a live document of a real series (not annulled, series other than "0").
    enum class Variante { Base, Validacao };
    // The customer's newest sale line of the article: by document date, then by number.
    std::optional<Preco> UltimaVendaCliente(const QString &Cliente, const QString &sArtigo,
                                            Variante variante) const;
    // The customer's newest price consultation of the article.
    std::optional<Preco> UltimaConsulta(const QString &Cliente, const QString &sArtigo) const;
    // The newer of the two; a consultation on the same day as the sale wins.
    std::optional<Preco> UltimoPrecoCliente(const QString &Cliente, const QString &sArtigo) const;
    // The price of list line Linha that is in force on Dia: the one that started last, on or
    // before that day. None when no price of that line has started yet.
    std::optional<Currency> PrecoTabela(const QString &sArtigo, qint16 Linha,
                                        const QDate &Dia) const;
    // The article's stock in the warehouse; none when the warehouse has no row for it.
    std::optional<Currency> Existencia(const QString &sArtigo, const QString &Armazem) const;
};
