// Stock, orders, open items and conversions of stored documents.

#include "erp/DocumentEffects.h"

#include "erp/ArticleRows.h"
#include "erp/LineValue.h"

#include "platform/data/AcessoDados.h"
#include "platform/values/AppError.h"
#include "platform/values/Values.h"

#include <QMap>

namespace {

// Codes compare without regard to case in the database; maps of articles must too.
QString fold(const QString &code)
{
    return code.toCaseFolded();
}

bool movesGoods(const LineData &l)
{
    return !l.article.isEmpty() && l.lineKind != 4;
}

QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

void DocumentEffects::lockArticles(QStringList codes)
{
    // Taking every article's row lock first, in one order, keeps two sessions from each holding
    // an article the other waits for. (On the embedded engine the immediate transaction holds the
    // whole file.)
    for (QString &c : codes)
        c = fold(c);
    codes.removeAll(QString());
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (const QString &c : codes) {
        if (m_locked.contains(c))
            continue;
        m_db.Executa(QStringLiteral("UPDATE ARTIGOS SET STDISP = STDISP WHERE CODIGO = ?"), {c});
        m_locked.insert(c);
    }
}

void DocumentEffects::applyLines(QVector<LineData> &lines, const DocumentTypeRule &rule)
{
    struct Article
    {
        QString code;
        bool stockItem = false;
        Currency stock, value, lastPurchase;
    };
    QStringList codes;
    for (const LineData &l : lines)
        if (movesGoods(l))
            codes << l.article;
    lockArticles(codes);

    const ArticleRows rows(m_db, QStringLiteral("CODIGO, ArtouDes, STDISP, VLREXIST, ULTPRCOM"),
                           codes);
    // Keyed by the code as the articles table spells it, so that lines spelling one code
    // differently share the article's running figures.
    const auto codeOf = [&](const QString &code) {
        const QVector<QVariant> *row = rows.find(code);
        if (!row)
            throw AppError(AppError::Unspecified,
                           QStringLiteral("O artigo %1 não existe.").arg(code));
        return (*row)[0].toString();
    };
    QMap<QString, Article> articles;
    for (const QString &code : std::as_const(codes)) {
        const QString key = codeOf(code);
        if (articles.contains(key))
            continue;
        const QVector<QVariant> &row = *rows.find(code);
        Article a;
        a.code = key;
        a.stockItem = row[1].toInt() == 0;
        a.stock = Values::currencyOrZero(row[2], Values::Text::Plain);
        a.value = Values::currencyOrZero(row[3], Values::Text::Plain);
        a.lastPurchase = Values::currencyOrZero(row[4], Values::Text::Plain);
        articles.insert(key, a);
    }

    QMap<QString, Delta> byArticle;
    QMap<std::pair<QString, QString>, Currency> byWarehouse;
    for (LineData &l : lines) {
        l.effectStock = l.effectValue = l.effectCustomerOrders = l.effectSupplierOrders =
            Currency();
        if (!movesGoods(l))
            continue;
        Article &a = articles[codeOf(l.article)];
        // Services and other items that are not kept in stock are neither stocked nor ordered.
        if (!a.stockItem)
            continue;
        Delta &d = byArticle[a.code];
        const Currency delta = rule.stock < 0   ? -l.quantity
                               : rule.stock > 0 ? l.quantity
                                                : Currency();
        if (delta != Currency() && !originMovedStock(l, delta)) {
            const Currency value =
                LineValue::stockValueChange(delta, l.value, rule.stock > 0 && rule.stockValue == 1,
                                            a.stock, a.value, a.lastPurchase);
            l.effectStock = delta;
            l.effectValue = value;
            a.stock += delta;
            a.value += value;
            d.stock += delta;
            d.value += value;
            byWarehouse[{a.code, l.warehouse}] += delta;
        }
        if (rule.orders == 1) {
            l.effectCustomerOrders = l.quantity;
            d.customerOrders += l.quantity;
        } else if (rule.orders == 2) {
            l.effectSupplierOrders = l.quantity;
            d.supplierOrders += l.quantity;
        }
    }
    write(byArticle, byWarehouse);
}

void DocumentEffects::reverseLines(const QVector<LineData> &lines)
{
    QStringList codes;
    for (const LineData &l : lines)
        codes << l.article;
    lockArticles(codes);
    QMap<QString, Delta> byArticle;
    QMap<std::pair<QString, QString>, Currency> byWarehouse;
    for (const LineData &l : lines) {
        if (l.effectStock == Currency() && l.effectValue == Currency() &&
            l.effectCustomerOrders == Currency() && l.effectSupplierOrders == Currency())
            continue;
        // Keyed by the code as the line holds it: the database finds the article whatever its
        // letter case, and a warehouse row made again keeps the article's spelling.
        Delta &d = byArticle[l.article];
        d.stock -= l.effectStock;
        d.value -= l.effectValue;
        d.customerOrders -= l.effectCustomerOrders;
        d.supplierOrders -= l.effectSupplierOrders;
        if (l.effectStock != Currency())
            byWarehouse[{l.article, l.warehouse}] -= l.effectStock;
    }
    write(byArticle, byWarehouse);
}

void DocumentEffects::write(const QMap<QString, Delta> &byArticle,
                            const QMap<std::pair<QString, QString>, Currency> &byWarehouse)
{
    // ROUND keeps the stored figures on four decimals on an engine that stores numbers as floating
    // point, as NUMERIC(19,4) keeps them on the other.
    for (auto it = byArticle.cbegin(); it != byArticle.cend(); ++it) {
        const Delta &d = it.value();
        if (d.stock == Currency() && d.value == Currency() && d.customerOrders == Currency() &&
            d.supplierOrders == Currency())
            continue;
        m_db.Executa(QStringLiteral(R"(UPDATE ARTIGOS SET STDISP = ROUND(STDISP + ?, 4),
                       VLREXIST = ROUND(VLREXIST + ?, 4), TOTENCCL = ROUND(TOTENCCL + ?, 4),
                       TOTENCFO = ROUND(TOTENCFO + ?, 4) WHERE CODIGO = ?)"),
                     {money(d.stock), money(d.value), money(d.customerOrders),
                      money(d.supplierOrders), it.key()});
    }
    for (auto it = byWarehouse.cbegin(); it != byWarehouse.cend(); ++it) {
        if (it.value() == Currency())
            continue;
        // One statement adds to the article's stock in the warehouse, making its row when the
        // warehouse has none yet.
        m_db.Executa(QStringLiteral(R"(INSERT INTO ARTARM (Artigo, Armazem, Existenc, UltPrCli)
                       VALUES (?, ?, ROUND(CAST(? AS NUMERIC), 4), 0) ON CONFLICT (Artigo, Armazem)
                       DO UPDATE SET Existenc = ROUND(ARTARM.Existenc + excluded.Existenc, 4))"),
                     {it.key().first, it.key().second, money(it.value())});
    }
}

bool DocumentEffects::originMovedStock(const LineData &line, Currency direction)
{
    // A line taken from a delivery note that already took the goods out must not take them out
    // again when the note is invoiced.
    if (!line.hasOrigin())
        return false;
    RecordsetPtr rs = m_db.AbreRecordset(
        QStringLiteral(R"(SELECT l.EfStock FROM DOCGCLIN l
              JOIN DOCGCCAB h ON h.TPDOC = l.TPDOCUM AND h.SERIE = l.SERIE AND h.ANO = l.ANO
                             AND h.NNUMDOC = l.NNUMDOC
             WHERE l.TPDOCUM = ? AND l.SERIE = ? AND l.ANO = ? AND l.NNUMDOC = ?
               AND l.NumLinha = ? AND h.NVIAS <> -1)"),
        {line.originType, line.originSeries, line.originYear, line.originNumber, line.originLine});
    if (rs->RecordCount() == 0)
        return false;
    const Currency moved = Values::currencyOrZero(rs->value(0), Values::Text::Plain);
    return (moved > Currency() && direction > Currency()) ||
           (moved < Currency() && direction < Currency());
}

void DocumentEffects::addOpenItem(const HeaderData &h, const DocumentTypeRule &rule,
                                  int paymentDays)
{
    if (rule.openItem == 0 || rule.settledAtOnce || h.total == Currency())
        return;
    // Stored with the sign it has for the balance: the desk sums VLPENDE as it is.
    const Currency amount = rule.openItem == 2 ? -h.total : h.total;
    const QDate due = h.date.addDays(paymentDays);
    m_db.Executa(QStringLiteral(R"(INSERT INTO PENDENTE (TPTERC, TERCEIRO, DEBCRED, DATAPGT, VLDOC,
                   VLPENDE, DATADOC, DATAVENC, serie, TpDoc, Nnumdoc, Ano)
                   VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                 {h.thirdPartyKind, h.thirdParty, rule.openItem, due, money(amount), money(amount),
                  h.date, due, h.key.Serie, h.key.TipoDocumento, h.key.Numero, h.key.Ano});
}

void DocumentEffects::removeOpenItems(const ChaveDocumento &key)
{
    m_db.Executa(QStringLiteral("DELETE FROM PENDENTE WHERE TpDoc = ? AND serie = ? AND Ano = ? "
                                "AND Nnumdoc = ?"),
                 {key.TipoDocumento, key.Serie, key.Ano, key.Numero});
}

void DocumentEffects::refreshConversions(const QVector<ChaveDocumento> &sources)
{
    QVector<ChaveDocumento> done;
    for (const ChaveDocumento &source : sources) {
        if (std::any_of(done.cbegin(), done.cend(),
                        [&](const ChaveDocumento &d) { return d.mesmoDocumento(source); }))
            continue;
        done << source;
        const QVariantList key{source.TipoDocumento, source.Serie, source.Ano, source.Numero};
        // Locked first: two sessions converting the same document must not both release its order.
        m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET CONVERT = CONVERT WHERE TPDOC = ? AND "
                                    "SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
                     key);
        RecordsetPtr header = m_db.AbreRecordset(
            QStringLiteral("SELECT CONVERT, NVIAS FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? AND "
                           "ANO = ? AND NNUMDOC = ?"),
            key);
        if (header->RecordCount() == 0 || header->value(1).toInt() == -1)
            continue;
        RecordsetPtr users = m_db.AbreRecordset(QStringLiteral(R"(SELECT COUNT(*) FROM DOCGCLIN l
                  JOIN DOCGCCAB h ON h.TPDOC = l.TPDOCUM AND h.SERIE = l.SERIE AND h.ANO = l.ANO
                                 AND h.NNUMDOC = l.NNUMDOC
                 WHERE l.OrDoc = ? AND l.Orserie = ? AND l.Orano = ? AND l.OrNum = ?
                   AND h.NVIAS <> -1)"),
                                                key);
        const int wanted = users->value(0).toInt() > 0 ? -1 : 0;
        if (header->value(0).toInt() == wanted)
            continue;
        m_db.Executa(QStringLiteral("UPDATE DOCGCCAB SET CONVERT = ? WHERE TPDOC = ? AND SERIE = ? "
                                    "AND ANO = ? AND NNUMDOC = ?"),
                     QVariantList{wanted} << key);
        // The order is served (or open again): its quantities leave (or return to) the totals.
        QMap<QString, Delta> byArticle;
        RecordsetPtr lines = m_db.AbreRecordset(
            QStringLiteral("SELECT ARTIGO, EfEncCli, EfEncFor FROM DOCGCLIN WHERE TPDOCUM = ? AND "
                           "SERIE = ? AND ANO = ? AND NNUMDOC = ?"),
            key);
        const Currency sign = wanted == -1 ? Currency(-1) : Currency(1);
        for (lines->MoveFirst(); !lines->Eof(); lines->MoveNext()) {
            const Currency customer = Values::currencyOrZero(lines->value(1), Values::Text::Plain);
            const Currency supplier = Values::currencyOrZero(lines->value(2), Values::Text::Plain);
            if (customer == Currency() && supplier == Currency())
                continue;
            Delta &d = byArticle[lines->value(0).toString()];
            d.customerOrders += LineValue::product(customer, sign);
            d.supplierOrders += LineValue::product(supplier, sign);
        }
        write(byArticle, {});
    }
}
