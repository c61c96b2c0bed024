// What the counter reads about one customer: its live documents, work orders, reservations,
// pending items, a document's lines, its price consultations of the last six calendar months and
// a supplier's prices; each read anew, empty results with their columns, failures in the box.

#include "CustomerDocumentsShop.h"
#include "MessageBoxScript.h"
#include "QueryPlan.h"
#include "RecordsetText.h"
#include "TestDatabase.h"

#include "customers/Consultas.h"
#include "platform/data/RecordsetModel.h"
#include "platform/ui/PickListModel.h"
#include "platform/values/AppError.h"
#include "platform/values/Clock.h"

#include <QtTest>

using namespace CustomerDocumentsShop;
using namespace RecordsetText;

namespace {

enum class Leitor {
    Reservas,
    Pendentes,
    DocumentosCliente,
    FolhasObra,
    DocumentoDetalhe,
    PrecosCliente,
    PrecosFornecedor
};

RecordsetPtr le(Consultas &c, Leitor leitor)
{
    switch (leitor) {
    case Leitor::Reservas:
        return c.LerReservas();
    case Leitor::Pendentes:
        return c.LerPendentes();
    case Leitor::DocumentosCliente:
        return c.LerDocumentosCliente();
    case Leitor::FolhasObra:
        return c.LerFolhasObra();
    case Leitor::DocumentoDetalhe:
        return c.LerDocumentoDetalhe();
    case Leitor::PrecosCliente:
        return c.LerPrecosCliente();
    case Leitor::PrecosFornecedor:
        return c.LerPrecosFornecedor();
    }
    return nullptr;
}

QVariant money(const char *text)
{
    return text ? QVariant::fromValue(*Currency::fromPlainText(QLatin1String(text))) : QVariant();
}

} // namespace

Q_DECLARE_METATYPE(Leitor)

class tst_Consultas : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    AcessoDados &db() { return m_shop->db(); }

    Consultas consultas(const QString &terceiro, qint16 tipo = 2)
    {
        Consultas c;
        c.bd = &db();
        c.iTipoTerceiro = tipo;
        c.sCodigoTerceiro = terceiro;
        return c;
    }
    void article(const char *code, const char *name)
    {
        db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, ULTPRCOM, STDISP) "
                                    "VALUES (?, ?, 4.5, 7)"),
                     {QLatin1String(code), QString::fromUtf8(name)});
    }
    void consultation(const char *cliente, const char *artigo, const QDateTime &data,
                      const char *preco, const char *utilizador = "ana")
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Clientes (Cliente, Artigo, Data, "
                                    "Preco, Obs, Utilizador) VALUES (?, ?, ?, ?, 'obs', ?)"),
                     {QLatin1String(cliente), QLatin1String(artigo), data, money(preco),
                      utilizador ? QVariant(QLatin1String(utilizador)) : QVariant()});
    }
    void supplierPrice(const char *fornecedor, const char *artigo, const QDateTime &data,
                       const char *preco, const char *obs)
    {
        db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, Preco, "
                                    "RefForn, Obs) VALUES (?, ?, ?, ?, 'R-1', ?)"),
                     {QLatin1String(fornecedor), QLatin1String(artigo), data, money(preco),
                      obs ? QVariant(QLatin1String(obs)) : QVariant()});
    }
    void pending(int tpterc, const char *terceiro, const char *tpdoc, const char *serie, int numero,
                 const QDate &data, const char *valor, const char *pendente)
    {
        db().Executa(QStringLiteral("INSERT INTO PENDENTE (TPTERC, TERCEIRO, TpDoc, serie, "
                                    "Nnumdoc, Ano, DATADOC, VLDOC, VLPENDE, DATAVENC) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {tpterc, QLatin1String(terceiro), QLatin1String(tpdoc), QLatin1String(serie),
                      numero, data.year(), data, money(valor), money(pendente), data.addDays(30)});
    }

    // A customer with more documents than a page holds; its list as the rules make it, in its
    // order: newest first (no date last), then type, series, number and total.
    QStringList busyCustomer()
    {
        struct Linha
        {
            QString tpdoc, serie;
            int numero;
            QDate data;
            Currency total;
        };
        QVector<Linha> live;
        const QStringList tipos{"FAC", "NC", "VD"};
        const QDate base(2025, 11, 3);
        const auto insert = [&](const Linha &l, int ano, int nvias) {
            db().Executa(QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, "
                                        "TERCEIRO, TPTERC, AREAG, TPOPER, NVIAS, CONVERT, "
                                        "TOTDOCMB) VALUES (?, ?, ?, ?, ?, 'C9', 2, 4, 2, ?, 0, ?)"),
                         {l.tpdoc, l.serie, ano, l.numero,
                          l.data.isValid() ? QVariant(l.data) : QVariant(), nvias,
                          QVariant::fromValue(l.total)});
        };
        for (int i = 0; i < 460; ++i) {
            const Linha l{tipos[i % 3], i % 2 ? QStringLiteral("B") : QStringLiteral("A"), 1000 - i,
                          i % 97 == 5 ? QDate() : base.addDays(-(i / 7)),
                          Currency::fromWhole(100 + i % 13)};
            const bool annulled = i % 11 == 3;
            insert(l, 2025, annulled ? -1 : 0);
            if (!annulled)
                live << l;
        }
        // Numbered again the next year, on the same day and for the same total: one document
        // as far as the list can tell.
        const Linha twice{QStringLiteral("FAC"), QStringLiteral("A"), 5000, base,
                          *Currency::fromPlainText(QStringLiteral("7.5"))};
        insert(twice, 2025, 0);
        insert(twice, 2026, 0);
        live << twice;
        std::sort(live.begin(), live.end(), [](const Linha &a, const Linha &b) {
            if (a.data != b.data)
                return !b.data.isValid() || (a.data.isValid() && a.data > b.data);
            return std::tie(a.tpdoc, a.serie, a.numero) < std::tie(b.tpdoc, b.serie, b.numero);
        });
        QStringList out;
        for (const Linha &l : live)
            out << QStringLiteral("%1/%2/%3|%4|%5")
                       .arg(l.tpdoc, l.serie)
                       .arg(l.numero)
                       .arg(text(l.data.isValid() ? QVariant(l.data) : QVariant()),
                            l.total.toPlainText());
        return out;
    }

    // A supplier with more prices than a page holds, several of one moment and some without a
    // date; its list in its order: newest first (no date last), then the latest stored first.
    QStringList busySupplier()
    {
        struct Preco
        {
            int i;
            QString code;
            QDateTime when;
        };
        QVector<Preco> stored;
        const QDateTime base(QDate(2025, 6, 1), QTime(9, 30));
        for (int i = 0; i < 430; ++i) {
            const Preco p{i, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                          i % 41 == 7 ? QDateTime() : base.addDays(i % 17)};
            db().Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES (?, ?)"),
                         {p.code, p.code});
            db().Executa(QStringLiteral("INSERT INTO kvr_Precos_Forn (Fornecedor, Artigo, Data, "
                                        "Preco, Obs) VALUES ('F9', ?, ?, ?, NULL)"),
                         {p.code, p.when.isValid() ? QVariant(p.when) : QVariant(),
                          QVariant::fromValue(Currency::fromWhole(i))});
            stored << p;
        }
        // Stored later, listed first among prices of one moment.
        std::sort(stored.begin(), stored.end(), [](const Preco &a, const Preco &b) {
            if (a.when != b.when)
                return !b.when.isValid() || (a.when.isValid() && a.when > b.when);
            return a.i > b.i;
        });
        QStringList out;
        for (const Preco &p : stored)
            out << QStringLiteral("%1|%2|%3|")
                       .arg(p.code, text(p.when.isValid() ? QVariant(p.when) : QVariant()))
                       .arg(p.i);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_shop = std::make_unique<TestDatabase>();
        create(db());
    }
    void cleanup() { m_shop.reset(); }

    // Only live documents of a customer's sale operation in a real series, newest first; the
    // work order and reservation types match whatever case they were stored in.
    void documentListsHoldTheLiveDocuments_data()
    {
        QTest::addColumn<Leitor>("leitor");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sales documents")
            << Leitor::DocumentosCliente << "C1"
            << QStringList{"VD/A/7|2026-03-05|20.5", "FAC/A/1|2026-03-01|100",
                           "FAC/A/2|2026-03-01|50"};
        QTest::newRow("code in another case")
            << Leitor::DocumentosCliente << "c2" << QStringList{"FAC/A/9|2026-03-02|5"};
        QTest::newRow("work orders")
            << Leitor::FolhasObra << "C1"
            << QStringList{"DIN/A/128|2026-02-12|80", "din/A/127|2026-02-10|75"};
        QTest::newRow("reservations")
            << Leitor::Reservas << "C1" << QStringList{"Res/A/3|2026-01-15|30"};
        QTest::newRow("a customer with none") << Leitor::Reservas << "C3" << QStringList{};
    }
    void documentListsHoldTheLiveDocuments()
    {
        QFETCH(Leitor, leitor);
        QFETCH(QString, cliente);
        QFETCH(QStringList, expected);
        Consultas c = consultas(cliente);
        RecordsetPtr rs = le(c, leitor);
        QVERIFY(rs);
        QCOMPARE(rs->isEmpty(), expected.isEmpty());
        QCOMPARE(rs->RecordCount(), expected.size());
        QCOMPARE(documents(rs), expected);
    }

    // A list longer than a page holds its first page, tells it has rows without reading more,
    // and gives the rest in the same order as the grid scrolls, or all at once: the very rows
    // of one read of the whole list. The fixture has documents of one date in several types and
    // series, documents without a date, a document stored in two years alike in everything the
    // list shows (one row), annulled ones between the others; and supplier prices of one moment
    // and without a date.
    void longListsReadAPageAtATimeInTheirOrder_data()
    {
        QTest::addColumn<Leitor>("leitor");
        QTest::addColumn<QString>("terceiro");
        QTest::newRow("sales documents") << Leitor::DocumentosCliente << "C9";
        QTest::newRow("supplier prices") << Leitor::PrecosFornecedor << "F9";
    }
    void longListsReadAPageAtATimeInTheirOrder()
    {
        QFETCH(Leitor, leitor);
        QFETCH(QString, terceiro);
        const QStringList expected =
            leitor == Leitor::DocumentosCliente ? busyCustomer() : busySupplier();
        QVERIFY(expected.size() > 2 * PickListModel::PageSize);
        const QStringList columns = leitor == Leitor::DocumentosCliente
                                        ? QStringList{"Doc", "Data", "Total"}
                                        : QStringList{"Artigo", "Data", "Preço", "Obs"};
        Consultas c = consultas(terceiro, leitor == Leitor::DocumentosCliente ? 2 : 1);

        RecordsetPtr paged = le(c, leitor);
        QVERIFY(paged);
        QVERIFY(paged->isDeferred());
        QCOMPARE(paged->fetchedCount(), PickListModel::PageSize);
        QVERIFY(!paged->isEmpty());
        QCOMPARE(paged->fetchedCount(), PickListModel::PageSize);
        // As the data grid reads it: the first page, then a page at a time.
        RecordsetModel model;
        model.setPaging(
            [](const QString &sql) {
                return PickListModel::pageStatement(sql, QString(), PickListModel::Filter::None);
            },
            PickListModel::PageSize);
        model.setRecordset(paged);
        QCOMPARE(model.rowCount(), PickListModel::PageSize);
        while (model.canFetchMore(QModelIndex()))
            model.fetchMore(QModelIndex());
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList fields;
            for (const QString &column : columns)
                fields << text(model.data(model.index(row, paged->fieldIndex(column))));
            shown << fields.join(u'|');
        }
        QCOMPARE(shown, expected);

        // Counted, and read whole at the first use of its rows.
        RecordsetPtr whole = le(c, leitor);
        QCOMPARE(whole->RecordCount(), expected.size());
        QCOMPARE(rows(whole, columns), expected);
    }

    // A third party's pending items of a real series, oldest first; the kind tells a customer
    // from a supplier of the same code.
    void pendingItemsOfTheThirdPartyKind_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("customer") << 2
                                  << QStringList{"ND/A/4|2026-02-01|10|10|2026-03-03",
                                                 "FAC/A/1|2026-03-01|100|60|2026-03-31"};
        QTest::newRow("supplier") << 1 << QStringList{"VFA/A/8|2026-02-27|9|9|2026-03-29"};
    }
    void pendingItemsOfTheThirdPartyKind()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, expected);
        pending(2, "C1", "FAC", "A", 1, QDate(2026, 3, 1), "100", "60");
        pending(2, "C1", "ND", "A", 4, QDate(2026, 2, 1), "10", "10");
        pending(2, "C1", "FAC", "0", 5, QDate(2026, 1, 1), "9", "9");
        pending(1, "C1", "VFA", "A", 8, QDate(2026, 2, 27), "9", "9");
        pending(2, "C2", "FAC", "A", 9, QDate(2026, 3, 2), "5", "5");
        Consultas c = consultas(QStringLiteral("C1"), qint16(tipo));
        RecordsetPtr rs = c.LerPendentes();
        QVERIFY(rs);
        QCOMPARE(fieldNames(rs), (QStringList{"Doc", "Data", "VLDOC", "VLPENDE", "DATAVENC"}));
        const QStringList got = rows(rs);
        QCOMPARE(got, expected);
    }

    // Every line of the one document asked for, by line number; the same key in another year
    // is another document.
    void documentDetailListsTheLinesInOrder()
    {
        const auto line = [&](int ano, int numLinha, const char *artigo, const char *valor) {
            db().Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, "
                                        "NumLinha, ARTIGO, Descr, QUANT, PRUNIT, TxDesc, VALOR) "
                                        "VALUES ('FAC', 'A', ?, 1, ?, ?, 'Peça', 2, 6, 10, ?)"),
                         {ano, numLinha, QLatin1String(artigo), money(valor)});
        };
        line(2026, 2, "A2", "10.8");
        line(2026, 1, "A1", "5.4");
        line(2025, 1, "OLD", "1");
        Consultas c = consultas(QString());
        c.sTpDoc = QStringLiteral("fac");
        c.sSerie = QStringLiteral("A");
        c.iAno = 2026;
        c.lNumero = 1;
        RecordsetPtr rs = c.LerDocumentoDetalhe();
        QVERIFY(rs);
        const QStringList got = rows(rs, {"Artigo", "Desc", "Valor"});
        QCOMPARE(got, (QStringList{"A1|10|5.4", "A2|10|10.8"}));
    }

    // The current calendar month and the six before it, whatever the day; later dates too.
    void priceConsultationsOfSixCalendarMonths_data()
    {
        QTest::addColumn<QDate>("hoje");
        QTest::addColumn<QDateTime>("data");
        QTest::addColumn<bool>("listed");
        const QDateTime jan1(QDate(2026, 1, 1), QTime(0, 0));
        const QDateTime dec31(QDate(2025, 12, 31), QTime(23, 59, 59));
        QTest::newRow("1 Jan on 31 Jul") << QDate(2026, 7, 31) << jan1 << true;
        QTest::newRow("1 Jan on 1 Aug") << QDate(2026, 8, 1) << jan1 << false;
        QTest::newRow("31 Dec on 30 Jun") << QDate(2026, 6, 30) << dec31 << true;
        QTest::newRow("31 Dec on 1 Jul") << QDate(2026, 7, 1) << dec31 << false;
        QTest::newRow("across the year")
            << QDate(2026, 2, 10) << QDateTime(QDate(2025, 8, 1), QTime(8, 0)) << true;
        QTest::newRow("a future date")
            << QDate(2026, 3, 9) << QDateTime(QDate(2027, 5, 1), QTime(8, 0)) << true;
    }
    void priceConsultationsOfSixCalendarMonths()
    {
        QFETCH(QDate, hoje);
        QFETCH(QDateTime, data);
        QFETCH(bool, listed);
        article("A1", "Filtro");
        consultation("C1", "A1", data, "12.5");
        ClockOverride clock(QDateTime(hoje, QTime(18, 0)));
        Consultas c = consultas(QStringLiteral("C1"));
        RecordsetPtr rs = c.LerPrecosCliente();
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), listed ? 1 : 0);
    }

    // The customer's consultations with the article's figures, newest first; a row of an article
    // no longer on file is left out, a missing operator reads as an empty text.
    void priceConsultationsWithTheArticlesFigures()
    {
        article("A1", "Filtro");
        article("A2", "Pastilhas");
        const QDateTime t(QDate(2026, 3, 2), QTime(10, 0));
        consultation("C1", "A1", t, "12.5");
        consultation("c1", "A2", t.addDays(2), "30", nullptr);
        consultation("C1", "GONE", t.addDays(3), "1");
        consultation("C2", "A1", t.addDays(1), "11");
        ClockOverride clock(t.addDays(5));
        Consultas c = consultas(QStringLiteral("C1"));
        RecordsetPtr rs = c.LerPrecosCliente();
        QVERIFY(rs);
        const QStringList got = rows(rs);
        QCOMPARE(got, (QStringList{"A2|Pastilhas|2026-03-04T10:00:00|4.5|30|7|2|obs|",
                                   "A1|Filtro|2026-03-02T10:00:00|4.5|12.5|7|1|obs|ana"}));
    }

    // A supplier's prices of any age, newest first, notes never null; other suppliers' and
    // rows of articles no longer on file are left out.
    void supplierPricesOfAnyAge()
    {
        article("A1", "Filtro");
        const QDateTime t(QDate(2026, 3, 2), QTime(10, 0));
        supplierPrice("F1", "A1", t.addYears(-3), "4", nullptr);
        supplierPrice("F1", "A1", t, "4.2", "campanha");
        supplierPrice("F1", "GONE", t, "1", nullptr);
        supplierPrice("F2", "A1", t, "3.9", nullptr);
        ClockOverride clock(t);
        Consultas c = consultas(QStringLiteral("f1"));
        RecordsetPtr rs = c.LerPrecosFornecedor();
        QVERIFY(rs);
        const QStringList got = rows(rs, {"NomeArtigo", "Data", "Preço", "Obs"});
        QCOMPARE(got, (QStringList{"Filtro|2026-03-02T10:00:00|4.2|campanha",
                                   "Filtro|2023-03-02T10:00:00|4|"}));
    }

    // Every reader names its columns exactly, also without rows.
    void emptyResultsKeepTheirColumns_data()
    {
        QTest::addColumn<Leitor>("leitor");
        QTest::addColumn<QStringList>("columns");
        const QStringList list{"Doc", "Data", "Total"};
        QTest::newRow("reservations") << Leitor::Reservas << list;
        QTest::newRow("documents") << Leitor::DocumentosCliente << list;
        QTest::newRow("work orders") << Leitor::FolhasObra << list;
        QTest::newRow("pending") << Leitor::Pendentes
                                 << QStringList{"Doc", "Data", "VLDOC", "VLPENDE", "DATAVENC"};
        QTest::newRow("lines") << Leitor::DocumentoDetalhe
                               << QStringList{"Artigo", "Descr", "Quant",
                                              "PrUnit", "Desc",  "Valor"};
        QTest::newRow("consultations")
            << Leitor::PrecosCliente
            << QStringList{"Artigo", "Nome", "Data", "UPC", "Preço", "Stock", "Id", "Obs", "Util"};
        QTest::newRow("supplier prices")
            << Leitor::PrecosFornecedor << QStringList{"Artigo", "NomeArtigo", "RefForn", "Data",
                                                       "Preço",  "Stock",      "Id",      "Obs"};
    }
    void emptyResultsKeepTheirColumns()
    {
        QFETCH(Leitor, leitor);
        QFETCH(QStringList, columns);
        Consultas c = consultas(QStringLiteral("NOBODY"));
        RecordsetPtr rs = le(c, leitor);
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 0);
        QCOMPARE(fieldNames(rs), columns);
    }

    // A reader's failure shows the standard box with its routine and gives no recordset.
    void aFailureShowsTheBoxAndGivesNoRecordset_data()
    {
        QTest::addColumn<Leitor>("leitor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("routine");
        QTest::newRow("reservations") << Leitor::Reservas << "DOCGCCAB"
                                      << "Na função LerReservas do Consultas";
        QTest::newRow("pending") << Leitor::Pendentes << "PENDENTE"
                                 << "Na função Ler Pendentes";
        QTest::newRow("documents") << Leitor::DocumentosCliente << "DOCGCCAB"
                                   << "Na função Ler Documentos Cliente";
        QTest::newRow("work orders") << Leitor::FolhasObra << "DOCGCCAB"
                                     << "Na função LerFolhasObra do Consultas";
        QTest::newRow("lines") << Leitor::DocumentoDetalhe << "DOCGCLIN"
                               << "Na função Ler Documento Detalhe";
        QTest::newRow("consultations") << Leitor::PrecosCliente << "kvr_Precos_Clientes"
                                       << "Na função Ler Preços Cliente";
        QTest::newRow("supplier prices") << Leitor::PrecosFornecedor << "kvr_Precos_Forn"
                                         << "Na função Ler Preços Fornecedor";
    }
    void aFailureShowsTheBoxAndGivesNoRecordset()
    {
        QFETCH(Leitor, leitor);
        QFETCH(QString, table);
        QFETCH(QString, routine);
        db().Executa(QStringLiteral("DROP TABLE ") + table);
        MessageBoxScript boxes;
        boxes.answer(MessageBoxButton::Ok);
        Consultas c = consultas(QStringLiteral("C1"));
        QVERIFY(!le(c, leitor));
        QCOMPARE(boxes.shown().size(), 1);
        const QString text = boxes.shown().constFirst().text;
        QVERIFY2(text.startsWith(QStringLiteral("Erro %1\r\n(").arg(AppError::TableMissing)),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(")\r\n") + routine), qPrintable(text));
    }

    // Each call reads anew: a result kept by the caller stays as it was read.
    void eachCallGivesANewResult()
    {
        Consultas c = consultas(QStringLiteral("C1"));
        RecordsetPtr kept = c.LerReservas();
        QVERIFY(kept);
        add(db(), {"RES", "A", 4, QDate(2026, 3, 3), "C1", 0, "12"});
        RecordsetPtr again = c.LerReservas();
        QVERIFY(again);
        QCOMPARE(kept->RecordCount(), 1);
        QCOMPARE(again->RecordCount(), 2);
    }

    void priceReadersUseTheirIndexes()
    {
        Consultas c = consultas(QStringLiteral("C1"));
        RecordsetPtr rs = c.LerPrecosCliente();
        QVERIFY(rs);
        const QString plan = QueryPlan::of(db(), rs->sourceSql(), rs->sourceParameters());
        QVERIFY2(QueryPlan::usesIndex(db(), plan, QStringLiteral("p"),
                                      QStringLiteral("ix_kvr_precos_clientes_cliente")),
                 qPrintable(plan));
    }

    // The first page of a list that grows with the shop is read from the start of an index in
    // the list's order: nothing is sorted, whatever the number of rows behind it. The work
    // orders and reservations of one type share the index and sort their few rows.
    void longListsReadTheirFirstPageFromTheirIndex_data()
    {
        QTest::addColumn<Leitor>("leitor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("unsorted");
        QTest::newRow("sales documents") << Leitor::DocumentosCliente << "DOCGCCAB"
                                         << "ix_docgccab_listas" << true;
        QTest::newRow("work orders") << Leitor::FolhasObra << "DOCGCCAB"
                                     << "ix_docgccab_listas" << false;
        QTest::newRow("reservations") << Leitor::Reservas << "DOCGCCAB"
                                      << "ix_docgccab_listas" << false;
        QTest::newRow("supplier prices") << Leitor::PrecosFornecedor << "p"
                                         << "ix_kvr_precos_forn_datas" << true;
    }
    void longListsReadTheirFirstPageFromTheirIndex()
    {
        QFETCH(Leitor, leitor);
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(bool, unsorted);
        Consultas c = consultas(QStringLiteral("C1"));
        RecordsetPtr rs = le(c, leitor);
        QVERIFY(rs);
        QVERIFY(!rs->pageStatement().isEmpty());
        const QString plan =
            QueryPlan::of(db(), rs->pageStatement(),
                          QVariantList(rs->sourceParameters()) << PickListModel::PageSize << 0);
        QVERIFY2(QueryPlan::usesIndex(db(), plan, table, index), qPrintable(plan));
        if (unsorted)
            QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")) &&
                         !plan.contains(QRegularExpression(QStringLiteral("\\bSort\\b"))),
                     qPrintable(plan));
    }
};

QTEST_MAIN(tst_Consultas)
#include "tst_Consultas.moc"
