// An article's history as the movement grids and the attendance windows read it, newest lines
// first and only as many as they show, against the whole history read and sorted, on a
// generated shop: for the busiest articles, the walk-in customer, a buyer, a customer who never
// bought and none; with the lines as the ERP writes them, partly as other writers leave them
// (without their header's marks, some also without a stock date), on a shop made before the
// lines carried the marks, and on that shop brought up to date. Lines of one date and document
// number come in no order of their own, so at the cut any of them may be the ones shown.

#include "OlderShop.h"
#include "TestDatabase.h"
#include "tests/customers/QueryPlan.h"

#include "attendance/repo_NewAtendimento.h"
#include "core/Mod_Tools.h"
#include "erp/ErpSchema.h"
#include "platform/values/Clock.h"
#include "tools/ShopDatabase.h"
#include "tools/ShopGenerator.h"

#include <QDir>
#include <QtTest>

#include <functional>

namespace {

const QDate Today(2025, 3, 31);

// The document key of the attendance window's grids runs the number and the year together.
const QString DocComAno = QStringLiteral(
    "c.TPDOC || '/' || c.SERIE || '/' || SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8) || "
    "SUBSTR(CAST(c.ANO AS VARCHAR(20)), 1, 8)");
const QString Doc = QStringLiteral(
    "c.TPDOC || '/' || c.SERIE || '/' || SUBSTR(CAST(c.NNUMDOC AS VARCHAR(20)), 1, 8)");
const QString Preco = QStringLiteral("ROUND(l.VALOR * 1.0 / l.QUANT, 2)");

const QString FiltroVendas = QStringLiteral(
    "c.TPTERC = 2 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 2 AND l.QUANT > 0 AND "
    "c.NVIAS <> -1 AND l.ARTIGO <> '' AND c.SERIE <> '0'");
const QString FiltroCompras = QStringLiteral(
    "c.TPTERC = 1 AND c.AREAG = 4 AND c.NATCONTA = 1 AND c.TPFSTC = 1 AND l.QUANT > 0 AND "
    "c.NVIAS <> -1 AND l.ARTIGO <> '' AND c.SERIE <> '0'");
const QString FiltroFolhasObra = QStringLiteral(
    "c.TPTERC = 2 AND c.AREAG = 0 AND c.NATCONTA = 0 AND c.TPFSTC = 0 AND l.QUANT > 0 AND "
    "c.SERIE <> '0' AND c.NVIAS > -1 AND l.ARTIGO <> ''");

enum class Terceiro { Este, Outros, Todos };

// One history read: what it gives, and the same lines read whole, by the definition.
struct Leitura
{
    QString nome;
    QStringList campos;     // the columns it gives
    QStringList expressoes; // each column over the header c, the line l and the third party t
    QString filtro;
    QString terceiros; // CLIENTES or FORNEC
    Terceiro terceiro;
    int linhasFixas; // the rows it always asks for; 0: the rows given
    std::function<RecordsetPtr(AcessoDados &, const QString &, const QString &, int)> ler;
};

QString texto(const QVariant &v, const QString &campo)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    if (campo == QLatin1String("Pr"))
        return Mod_Tools::ValorMoeda(v).toPlainText();
    return Mod_Tools::ValorTexto(v);
}

QStringList linhas(const RecordsetPtr &rs, const QStringList &campos)
{
    QStringList out;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        QStringList valores;
        for (const QString &campo : campos)
            valores << texto(rs->value(campo), campo);
        out << valores.join(u'|');
    }
    return out;
}

// Empty when lidas are the first rows of the whole history (each line as its key, date and
// number, and its text): rows of one key in any order, and at the cut any of that key's rows.
QString confere(const QStringList &lidas, const QVector<std::pair<QString, QString>> &todas,
                int linhas)
{
    const int esperadas = qMin<int>(qMax(linhas, 0), int(todas.size()));
    if (lidas.size() != esperadas)
        return QStringLiteral("%1 rows where %2 were due").arg(lidas.size()).arg(esperadas);
    int i = 0;
    while (i < esperadas) {
        int fim = i;
        QStringList grupo;
        while (fim < todas.size() && todas[fim].first == todas[i].first)
            grupo << todas[fim++].second;
        QStringList vistas = lidas.mid(i, qMin<int>(fim, esperadas) - i);
        for (const QString &vista : std::as_const(vistas))
            if (!grupo.removeOne(vista))
                return QStringLiteral("row %1 (%2) is none of the lines of %3")
                    .arg(i)
                    .arg(vista, todas[i].first);
        i = fim;
    }
    return QString();
}

} // namespace

class tst_ArticleHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_shop;
    std::unique_ptr<ClockOverride> m_clock;
    QVector<Leitura> m_leituras;
    QStringList m_artigos;
    QStringList m_clientes;

    AcessoDados &db() { return m_shop->db(); }

    QString primeiro(const QString &sql, const QVariantList &valores = {})
    {
        RecordsetPtr rs = db().AbreRecordset(sql, valores);
        return rs->Eof() ? QString() : rs->value(0).toString();
    }

    QVector<std::pair<QString, QString>> todas(const Leitura &l, const QString &artigo,
                                               const QString &cliente)
    {
        QStringList colunas;
        for (int i = 0; i < l.campos.size(); ++i)
            colunas << QStringLiteral("%1 AS \"%2\"").arg(l.expressoes[i], l.campos[i]);
        QVariantList valores{artigo};
        QString terceiro;
        if (l.terceiro != Terceiro::Todos) {
            terceiro = l.terceiro == Terceiro::Este ? QStringLiteral(" AND c.TERCEIRO = ?")
                                                    : QStringLiteral(" AND c.TERCEIRO <> ?");
            valores << cliente;
        }
        RecordsetPtr rs = db().AbreRecordset(
            QStringLiteral(R"(SELECT %1, c.DATA AS "kData", c.NNUMDOC AS "kNumero"
FROM DOCGCLIN l
JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE
    AND c.ANO = l.ANO
JOIN %2 t ON t.CODIGO = c.TERCEIRO
WHERE %3 AND l.ARTIGO = ?%4)")
                .arg(colunas.join(QStringLiteral(", ")), l.terceiros, l.filtro, terceiro),
            valores);
        QVector<std::tuple<QDate, int, QString>> lidas;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (const QString &campo : l.campos)
                v << texto(rs->value(campo), campo);
            lidas.append({rs->value(QStringLiteral("kData")).toDate(),
                          rs->value(QStringLiteral("kNumero")).toInt(), v.join(u'|')});
        }
        // Newest first, the higher number first; the sort is the definition's, in C++.
        std::stable_sort(lidas.begin(), lidas.end(), [](const auto &a, const auto &b) {
            return std::pair(std::get<0>(a), std::get<1>(a)) >
                   std::pair(std::get<0>(b), std::get<1>(b));
        });
        QVector<std::pair<QString, QString>> out;
        for (const auto &[data, numero, v] : std::as_const(lidas))
            out.append({data.toString(Qt::ISODate) + u'/' + QString::number(numero), v});
        return out;
    }

    void confereTodas(const QString &linhasAssim)
    {
        for (const Leitura &l : std::as_const(m_leituras))
            for (const QString &artigo : std::as_const(m_artigos))
                for (const QString &cliente : std::as_const(m_clientes)) {
                    const auto historia = todas(l, artigo, cliente);
                    const QList<int> quantas = l.linhasFixas > 0 ? QList<int>{l.linhasFixas}
                                                                 : QList<int>{0, 1, 3, 10, 500};
                    for (const int n : quantas) {
                        const RecordsetPtr rs = l.ler(db(), artigo, cliente, n);
                        QCOMPARE(rs->FieldCount(), int(l.campos.size()));
                        const QString falta = confere(linhas(rs, l.campos), historia, n);
                        QVERIFY2(falta.isEmpty(),
                                 qPrintable(QStringLiteral("%1, %2, article %3, customer \"%4\", "
                                                           "%5 rows: %6")
                                                .arg(linhasAssim, l.nome, artigo, cliente)
                                                .arg(n)
                                                .arg(falta)));
                    }
                }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clock = std::make_unique<ClockOverride>(QDateTime(Today, QTime(15, 30)));
        m_shop = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(db());
        const QString settings = QDir(m_shop->folder()).filePath(QStringLiteral("loja.kvr"));
        ShopDatabase::writeSettings(m_shop->dados(), settings);
        ShopGenerator::Options options;
        options.volume.articles = 150;
        options.volume.equivalentCodes = 300;
        options.volume.customers = 30;
        options.volume.documentLines = 20000;
        options.volume.suppliers = 4;
        options.bulk = true;
        options.operatorPassword = QStringLiteral("balcão 1");
        options.erpPassword = QStringLiteral("erp-segredo");
        ShopGenerator::fill(db(), settings, options);

        const QString maisLinhas = QStringLiteral(
            "SELECT l.ARTIGO FROM DOCGCLIN l JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC AND "
            "c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE AND c.ANO = l.ANO WHERE c.AREAG = ? AND "
            "c.TPFSTC = ? AND l.ARTIGO <> '' GROUP BY l.ARTIGO ORDER BY COUNT(*) DESC, l.ARTIGO");
        // The most sold, the most bought, the most on work sheets (the labour) and one seldom
        // sold.
        m_artigos << primeiro(maisLinhas, {4, 2}) << primeiro(maisLinhas, {4, 1})
                  << primeiro(maisLinhas, {0, 0})
                  << primeiro(QStringLiteral(
                         "SELECT l.ARTIGO FROM DOCGCLIN l WHERE l.ARTIGO <> '' GROUP BY l.ARTIGO "
                         "HAVING COUNT(*) BETWEEN 2 AND 4 ORDER BY l.ARTIGO"));
        // The customer of the most documents (the walk-in customer), the busiest article's most
        // frequent other buyer, a customer who never bought anything, and none.
        const QString busiest = m_artigos.first();
        m_clientes << primeiro(
            QStringLiteral("SELECT TERCEIRO FROM DOCGCCAB WHERE TPTERC = 2 "
                           "GROUP BY TERCEIRO ORDER BY COUNT(*) DESC, TERCEIRO"));
        m_clientes << primeiro(QStringLiteral("SELECT TERCEIRO FROM DOCGCLIN WHERE ARTIGO = ? "
                                              "AND TERCEIRO <> ? GROUP BY TERCEIRO "
                                              "ORDER BY COUNT(*) DESC, TERCEIRO"),
                               {busiest, m_clientes.first()})
                   << QStringLiteral("NOVO") << QString();
        db().Executa(QStringLiteral("INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES (?, ?, ?)"),
                     {m_clientes[2], 9999, QStringLiteral("Cliente Novo")});
        for (const QString &s : std::as_const(m_artigos) + m_clientes.mid(0, 2))
            QVERIFY2(!s.isEmpty(), qPrintable((m_artigos + m_clientes).join(u',')));

        using namespace Mod_Tools;
        const auto movimento = [](qint16 tipo, qint16 modo) {
            return [tipo, modo](AcessoDados &d, const QString &a, const QString &t, int n) {
                RecordsetPtr rs;
                PesquisaMovimentos(d, a, t, rs, qint16(n), qint16(n), tipo, modo);
                return rs;
            };
        };
        const auto cliente = QStringLiteral("c.TERCEIRO");
        m_leituras = {
            {QStringLiteral("sales to the customer"),
             {"DATA", "Pr", "Nome"},
             {"c.DATA", Preco, "t.NOME"},
             FiltroVendas,
             "CLIENTES",
             Terceiro::Este,
             0,
             movimento(VendasCliente, 1)},
            {QStringLiteral("sales to other customers"),
             {"Cliente", "DATA", "Pr", "Nome"},
             {cliente, "c.DATA", Preco, "t.NOME"},
             FiltroVendas,
             "CLIENTES",
             Terceiro::Outros,
             0,
             movimento(VendasOutros, 1)},
            {QStringLiteral("sales to every customer (supplier mode)"),
             {"Cliente", "DATA", "Pr", "Nome"},
             {cliente, "c.DATA", Preco, "t.NOME"},
             FiltroVendas,
             "CLIENTES",
             Terceiro::Todos,
             0,
             movimento(VendasOutros, 2)},
            {QStringLiteral("purchases"),
             {"Fornecedor", "DATA", "Pr", "Nome"},
             {cliente, "c.DATA", Preco, "t.NOME"},
             FiltroCompras,
             "FORNEC",
             Terceiro::Todos,
             0,
             movimento(Mod_Tools::Compras, 1)},
            {QStringLiteral("workshop documents"),
             {"Cliente", "DATA", "Doc", "Nome"},
             {cliente, "c.DATA", Doc, "t.NOME"},
             FiltroFolhasObra,
             "CLIENTES",
             Terceiro::Todos,
             4,
             movimento(Mod_Tools::FolhasObra, 1)},
            {QStringLiteral("attendance window, sales to the customer"),
             {"Doc", "DATA", "Pr", "NOME"},
             {DocComAno, "c.DATA", Preco, "t.NOME"},
             FiltroVendas,
             "CLIENTES",
             Terceiro::Este,
             repo_NewAtendimento::LinhasHistorico,
             [](AcessoDados &d, const QString &a, const QString &t, int) {
                 return repo_NewAtendimento().UltimasVendasCliente(d, a, t);
             }},
            {QStringLiteral("attendance window, sales to others"),
             {"Doc", "DATA", "Pr", "Cliente", "NOME"},
             {DocComAno, "c.DATA", Preco, cliente, "t.NOME"},
             FiltroVendas,
             "CLIENTES",
             Terceiro::Outros,
             repo_NewAtendimento::LinhasHistorico,
             [](AcessoDados &d, const QString &a, const QString &t, int) {
                 return repo_NewAtendimento().VendasOutrosClientes(d, a, t);
             }},
            {QStringLiteral("attendance window, purchases"),
             {"Doc", "DATA", "Pr", "Fornecedor", "NOME"},
             {DocComAno, "c.DATA", Preco, cliente, "t.NOME"},
             FiltroCompras,
             "FORNEC",
             Terceiro::Todos,
             repo_NewAtendimento::LinhasHistorico,
             [](AcessoDados &d, const QString &a, const QString &, int) {
                 return repo_NewAtendimento().Compras(d, a);
             }},
        };
    }
    void cleanupTestCase()
    {
        m_shop.reset();
        m_clock.reset();
    }

    // The busiest article's sales to others and purchases start from the newest end of the
    // lines' index of its kind, in the index's order: the read stops at the rows it shows. (On
    // the shop as generated: the test after this one changes its lines.)
    void busiestArticleReadFromItsKindsNewestLines_data()
    {
        QTest::addColumn<qint16>("tipo");
        QTest::newRow("sales to other customers") << qint16(Mod_Tools::VendasOutros);
        QTest::newRow("purchases") << qint16(Mod_Tools::Compras);
    }
    void busiestArticleReadFromItsKindsNewestLines()
    {
        QFETCH(qint16, tipo);
        RecordsetPtr rs;
        Mod_Tools::PesquisaMovimentos(db(), m_artigos.first(), m_clientes.first(), rs, 10, 10,
                                      tipo);
        const QString plan = QueryPlan::of(db(), rs->sourceSql(), rs->sourceParameters());
        QVERIFY2(QueryPlan::usesIndex(db(), plan, QStringLiteral("l"),
                                      QStringLiteral("ix_docgclin_historico")),
                 qPrintable(plan));
        if (db().engine() == AcessoDados::Engine::PostgreSQL)
            QVERIFY2(
                plan.contains(QLatin1String("Index Scan Backward using ix_docgclin_historico")),
                qPrintable(plan));
        else
            QVERIFY2(!plan.section(QStringLiteral("CO-ROUTINE p1"), 0, 0)
                          .contains(QLatin1String("TEMP B-TREE")),
                     qPrintable(plan));
    }
    // The same rows as the whole history, whatever the lines hold; each change is kept for the
    // next, down to a shop whose lines carry nothing of their header.
    void newestLinesAreTheWholeHistorysFirst()
    {
        QVERIFY(ErpSchema::linesCarryKind(db()));
        confereTodas(QStringLiteral("lines as the ERP writes them"));

        // Written by other means: the header alone tells their third party and kind.
        db().Executa(QStringLiteral(
            "UPDATE DOCGCLIN SET TERCEIRO = NULL, TPFSTC = NULL WHERE NNUMDOC % 3 = 0"));
        confereTodas(QStringLiteral("some lines without their header's marks"));

        db().Executa(QStringLiteral("UPDATE DOCGCLIN SET DataMvStock = NULL, TERCEIRO = NULL, "
                                    "TPFSTC = NULL WHERE NNUMDOC % 4 = 1"));
        confereTodas(QStringLiteral("some of those also without a stock date"));

        dropLineMarks(db());
        QVERIFY(!ErpSchema::linesCarryKind(db()));
        QVERIFY(!ErpSchema::linesCarryThirdParty(db()));
        confereTodas(QStringLiteral("a shop made before the lines carried them"));

        // Brought up to date: every line whose stock date is its header's carries its header's
        // marks again, and the others none; once is enough.
        QVERIFY(ErpSchema::addLineMarks(db()));
        QVERIFY(!ErpSchema::addLineMarks(db()));
        QCOMPARE(primeiro(QStringLiteral(
                     "SELECT COUNT(*) FROM DOCGCLIN l JOIN DOCGCCAB c ON c.NNUMDOC = l.NNUMDOC "
                     "AND c.TPDOC = l.TPDOCUM AND c.SERIE = l.SERIE AND c.ANO = l.ANO WHERE "
                     "(l.DataMvStock = c.DATA AND (l.TPFSTC IS NULL OR l.TPFSTC <> c.TPFSTC OR "
                     "l.TERCEIRO IS NULL OR l.TERCEIRO <> c.TERCEIRO)) OR ((l.DataMvStock IS NULL "
                     "OR l.DataMvStock <> c.DATA) AND (l.TPFSTC IS NOT NULL OR "
                     "l.TERCEIRO IS NOT NULL))")),
                 QStringLiteral("0"));
        QVERIFY(
            primeiro(QStringLiteral("SELECT COUNT(*) FROM DOCGCLIN WHERE TPFSTC IS NULL")).toInt() >
            0);
        confereTodas(QStringLiteral("a shop made before, brought up to date"));
    }
};

QTEST_GUILESS_MAIN(tst_ArticleHistory)
#include "tst_ArticleHistory.moc"
