// The connection builder: what it hands to the data layer, and a description that never shows
// the password.

#include "platform/config/ConstrutorLigacao.h"
#include "platform/data/SqlDialect.h"

#include <QTest>

// Fills a ConstrutorLigacao through its setters and checks its two results: the text of
// StringLigacao, which must leave the password out, and the Dados structure, which must carry it.
// The rows vary server, port and database name, while user and password stay fixed in the test.
// The engine named in the text and the one SqlDialect derives from the structure are checked
// against the same row, so the two cannot drift apart.
class tst_ConstrutorLigacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void describesConnectionWithoutPassword_data();
    void describesConnectionWithoutPassword();
};

void tst_ConstrutorLigacao::describesConnectionWithoutPassword_data()
{
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("nomeBaseDados");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<bool>("sqlite");

    QTest::newRow("sqlite") << "sqlite" << 0 << "/dados/loja.db"
                            << "Motor=SQLite;Ficheiro=/dados/loja.db;Utilizador=ana" << true;
    QTest::newRow("sqlite in capitals") << "SQLITE" << 0 << "loja.db"
                                        << "Motor=SQLite;Ficheiro=loja.db;Utilizador=ana" << true;
    QTest::newRow("postgresql with port")
        << "db.loja.local" << 5433 << "loja"
        << "Motor=PostgreSQL;Servidor=db.loja.local;Porta=5433;BaseDados=loja;Utilizador=ana"
        << false;
    // Port 0 means the default, so the Porta part is left out entirely and not written as Porta=0.
    QTest::newRow("postgresql socket, default port")
        << "/var/run/postgresql" << 0 << "loja"
        << "Motor=PostgreSQL;Servidor=/var/run/postgresql;BaseDados=loja;Utilizador=ana" << false;
    // The server name has to equal the engine's name, not merely begin with it.
    QTest::newRow("a host merely named like the engine")
        << "sqlite3" << 0 << "loja"
        << "Motor=PostgreSQL;Servidor=sqlite3;BaseDados=loja;Utilizador=ana" << false;
}

void tst_ConstrutorLigacao::describesConnectionWithoutPassword()
{
    QFETCH(QString, servidor);
    QFETCH(int, porta);
    QFETCH(QString, nomeBaseDados);
    const QString password = QStringLiteral("Segredo-91");

    // The order in which start-up sets the values.
    ConstrutorLigacao construtor;
    // Neither the provider nor the mode appears in the expected descriptions: setting them must
    // not change the text.
    construtor.setProvider(QStringLiteral("MSDataShape"));
    construtor.setModo(1);
    construtor.setServidor(servidor);
    construtor.setPorta(porta);
    construtor.setUtilizador(QStringLiteral("ana"));
    construtor.setNomeBaseDados(nomeBaseDados);
    construtor.setPassword(password);

    QTEST(construtor.StringLigacao(), "descricao");
    QVERIFY(!construtor.StringLigacao().contains(password));

    const DadosLigacao dados = construtor.Dados();
    QCOMPARE(dados.servidor, servidor);
    QCOMPARE(dados.porta, porta);
    QCOMPARE(dados.nomeBaseDados, nomeBaseDados);
    QCOMPARE(dados.utilizador, QStringLiteral("ana"));
    // The data layer needs the real password to connect, so only the description leaves it out.
    QCOMPARE(dados.password, password);
    QTEST(SqlDialect::engineOf(dados) == Engine::SQLite, "sqlite");
}

QTEST_GUILESS_MAIN(tst_ConstrutorLigacao)
#include "tst_ConstrutorLigacao.moc"
