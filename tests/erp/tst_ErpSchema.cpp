// The shop schema as tovrel-admin makes it: the ERP tables and columns the desk reads, the first
// rows it relies on, and the desk's settings naming the ERP's own document types.

#include "TestDatabase.h"

#include "erp/ConfigLigacao.h"
#include "erp/ErpFolder.h"
#include "erp/ErpUsers.h"
#include "erp/SessaoApi.h"
#include "tools/ShopDatabase.h"

#include "platform/config/ConfigBaseDados.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

// Creates the shop schema in a test database and queries it the way the desk does: tables and
// columns first, then the seed rows, then the settings that point at them. These tests share one
// database built in initTestCase(), and the one that inserts a customer deletes it again, so they
// do not depend on their order. The last test leaves that database alone: it creates a complete
// shop in a temporary folder, reads the settings file back, and logs in with ERP users added
// directly and through the administration program.
class tst_ErpSchema : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> m_db;

    // Returns the first column of the first row, which suits counts and single values. Without a
    // row the result is an invalid QVariant, which toInt() turns into 0 and toString() into an
    // empty string.
    QVariant value(const QString &sql, const QVariantList &parameters = {})
    {
        RecordsetPtr rs = m_db->db().AbreRecordset(sql, parameters);
        return rs->RecordCount() ? rs->value(0) : QVariant();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One database serves the whole class, since building the schema for each data row would
        // be repeated work. Tests that write to it have to put it back as they found it.
        m_db = std::make_unique<TestDatabase>();
        ShopDatabase::createSchema(m_db->db());
    }
    void cleanupTestCase() { m_db.reset(); }

    void everyTableHasTheColumnsTheDeskReads_data()
    {
        // Table names are written in mixed case too, and are passed on as they stand, so looking
        // up a table's columns has to work with these spellings.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns"); // as the desk spells them
        QTest::newRow("articles") << "Artigos"
                                  << QStringList{"Codigo",   "nome",     "ABREV",        "GRUPO",
                                                 "FAMILIA",  "SUBFAMIL", "StDisp",       "VLREXIST",
                                                 "UltPrCom", "DTULTCP",  "TOTENCFO",     "TOTENCCL",
                                                 "PVPSIVA",  "PVALSIVA", "PVP3_SEM_IVA", "ULTPMP",
                                                 "OBSERV",   "BLNOTAS",  "INACTIVO",     "ArtouDes",
                                                 "ArtAssoc", "IVA",      "UnBase",       "STMIN",
                                                 "STMAX"};
        QTest::newRow("stock") << "ARTARM"
                               << QStringList{"Artigo", "Armazem", "Existenc", "UltPrCli"};
        QTest::newRow("prices") << "Precos" << QStringList{"Artigo", "LinPrc", "DatInic", "PVP"};
        QTest::newRow("groups") << "GRUPOS" << QStringList{"COD", "DESCR"};
        QTest::newRow("families") << "FAMILIA" << QStringList{"GRUPO", "COD", "DESCR"};
        QTest::newRow("sub-families")
            << "SUBFAMIL" << QStringList{"GRUPO", "FAMILIA", "COD", "DESCR"};
        QTest::newRow("suppliers")
            << "Fornec"
            << QStringList{"CODIGO", "Nome", "MORADA", "LOCAL", "CDPOSTAL", "NContrib", "INACTIVO"};
        QTest::newRow("sellers") << "VENDEDOR" << QStringList{"Codigo", "NOME"};
        QTest::newRow("postal codes") << "CODPOST" << QStringList{"Cod", "Descr"};
        QTest::newRow("VAT regimes")
            << "RGIVA" << QStringList{"Codigo", "TX1", "TX2", "TX3", "TX4", "Mercado"};
        // The four EMISSAO columns belong to the type; firstRowsAreThoseTheDeskReliesOn() further
        // requires the first of them to name a report model.
        QTest::newRow("document types")
            << "TPDOC" << QStringList{"Codigo",   "DESCR", "EMISSAO1", "EMISSAO2", "EMISSAO3",
                                      "EMISSAO4", "AREAG", "ENTIDADE", "TPOPER",   "TPDSAFT"};
        QTest::newRow("series") << "NOMSERIE" << QStringList{"TipoDoc", "Serie", "DESCR", "Origem"};
        QTest::newRow("sectors") << "Sectores" << QStringList{"Codigo", "DESCR"};
        QTest::newRow("headers") << "DocGcCab"
                                 << QStringList{"TpDoc",
                                                "serie",
                                                "ano",
                                                "Nnumdoc",
                                                "Data",
                                                "Terceiro",
                                                "TPTERC",
                                                "AREAG",
                                                "NATCONTA",
                                                "TPFSTC",
                                                "TPOPER",
                                                "SINALCT",
                                                "Nvias",
                                                "Convert",
                                                "TOTDOCMB",
                                                "TotDoc",
                                                "MATRICUL",
                                                "MATRICULREBOQ",
                                                "VNUMDOC",
                                                "Serie_Original",
                                                "Numero_Original",
                                                "Sector",
                                                "NumeroContribuinte",
                                                "Processo",
                                                "MeiodeTransporte",
                                                "LocalCarga",
                                                "LocalDescarga",
                                                "Vendedor",
                                                "DescontoCabecalho",
                                                "DataCarga",
                                                "HoraCarga",
                                                "DataDescarga",
                                                "HoraDescarga",
                                                "Liquidado",
                                                "Reference",
                                                "Reason",
                                                "TipoPreco",
                                                "Origem"};
        QTest::newRow("lines") << "DOCGCLIN" << QStringList{"Tpdocum",
                                                            "Serie",
                                                            "Ano",
                                                            "Nnumdoc",
                                                            "NumLinha",
                                                            "Artigo",
                                                            "Descr",
                                                            "Quant",
                                                            "PrUnit",
                                                            "Valor",
                                                            "TxDesc",
                                                            "TipoDeLinha",
                                                            "Armazem",
                                                            "Unidade",
                                                            "taxaIva",
                                                            "IvaLinhas",
                                                            "tipoiva",
                                                            "Desconto",
                                                            "QuantidadeOrigem",
                                                            "PrecoUnitarioIntroduzido",
                                                            "OrDoc",
                                                            "Orano",
                                                            "OrNum",
                                                            "Orserie",
                                                            "LinhaOriginal",
                                                            "DataMvStock"};
        QTest::newRow("open items")
            << "PENDENTE"
            << QStringList{"TPTERC",  "TERCEIRO", "DEBCRED", "DATAPGT", "VLDOC",  "VLPENDE",
                           "DATADOC", "DataVenc", "serie",   "TpDoc",   "Nnumdoc"};
        QTest::newRow("purchase help")
            << "AjudaCmp" << QStringList{"Artigo",   "Forneced", "RefArt",   "Data",    "Qtd",
                                         "PrUltFor", "EncUltCp", "Desconto", "Moeda",   "DataPart",
                                         "PrProx",   "DescProx", "CustAd1",  "CustAd2", "CustAd3",
                                         "CustAd4",  "CustAd5",  "PrazoEnt", "Descr"};
        QTest::newRow("parameters") << "PARAMAPL" << QStringList{"NumReg", "DIASATR"};
        QTest::newRow("one-off address")
            << "TercVDI" << QStringList{"Ano",    "Tpdoc",   "Serie",    "Numdoc", "Nome",
                                        "Morada", "Morada2", "Localida", "CodPost"};
    }
    void everyTableHasTheColumnsTheDeskReads()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QStringList have;
        // Names are lowered on this side and again in the comparison below, so the stored spelling
        // may differ from the desk's: ABREV and abrev count as the same column.
        for (const ColumnInfo &c : m_db->db().colunas(table))
            have << c.name.toLower();
        // An empty list means that the table was not found under this name. Checking it first
        // reports the table itself instead of blaming its first column.
        QVERIFY2(!have.isEmpty(), qPrintable(table));
        for (const QString &c : columns)
            QVERIFY2(have.contains(c.toLower()), qPrintable(table + u'.' + c));
        // Reading every column by the desk's spellings works on this engine.
        m_db->db().AbreRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                     .arg(columns.join(QStringLiteral(", ")), table));
    }

    // Repeats the desk's way of making a customer: one INSERT ... SELECT that takes the given
    // values as parameters and the rest from the template row. It fails if any of the named
    // columns is missing from CLIENTES or if the template row is not there.
    void potentialCustomerIsCopiedFromTheTemplateRow()
    {
        // The desk's statement: 128 columns copied from NUMERO -1, nine of them given.
        const QStringList columns =
            QStringLiteral(
                "CODIGO NUMERO NOME CONTACTO MORADA LOCAL CDPOSTAL TELEF FAX TELEX NIB BANCO "
                "BALCAO TPPRECO "
                "REGIVA DESCCAB REGVCT MODOPGT VENDEDOR EXPEDIR PLAFOND CNVENDAS BLNOTAS NCONTRIB "
                "MOEDA "
                "ZONAGEO OBSERV TIPOA TIPOB PAIS AJUSTPGT SUFCT PASSIVO DESCCOMP CONTGER CONTCOME "
                "CONTFIN "
                "IDIOMA CAE FACTORIN GESCNT DATACRI TPCRED INCIDENT INCRELEV VLDTINI VLDTFIM "
                "VLRESP ENTCONS "
                "LIVRE TELGER TELCOM TELFIN NDIAAVVE EMAIL FACTRES BASEM VLTOTREG TOTTEMPO AUTESP "
                "MAXDOC IMR "
                "DESCPGT EMITAV SUJPROV RAT CONS MEIOE MORENT MORDOC IMRTRF VTRTRF TOTENC TOTENCAP "
                "CTRLDT "
                "DIASTOL CTRLPLF TOTGR TOTPEND INACTIVO TOTFOLOB CODEDI ALTMOR MORDESC SITIO "
                "IVAINC TPPRE "
                "ALTORC ENVFELEC CODEAN CODGLN IDELECTR FETPREG MORADA2 GRUPO_EMPRESA OBS2 MORCOB "
                "CODIGO_INTERNO TIPO_SUJEITO TIPO_RELACAO NOME2 FECOMPMAXNUMDOC ALTMORGT "
                "SUJEITO_FATURASIMPLIFICADA FACTURA_ELECTRONICA CLIENTE_GLOBAL REGIME_IVA_CAIXA "
                "IBAN BIC "
                "POTENCIAL_CLIENTE FORMA_ENVIO EMAIL_ENVIO_DOCUMENTOS ISENTOECOTAXAS ENVIOEMAIL "
                "NUMERO_AUTORIZACAO RGPD_CONSENTIMENTO_TRAT_DADOS ESQUECIMENTO "
                "CONSENTIMENTO_DATA_HORA "
                "CONSENTIMENTO_UTILIZADOR ESQUECIMENTO_DATA_HORA ESQUECIMENTO_UTILIZADOR "
                "RGPD_ESTADO "
                "ALTMORENC ALTMORGR EDI_NOMENCLATURA ENTIDADECIUSPT EMAIL_CC_ENVIO_DOCUMENTOS "
                "EMAIL_BCC_ENVIO_DOCUMENTOS")
                .split(u' ');
        // The names are split at single blanks, so each piece of the literal has to end in exactly
        // one. A missing blank joins two names and a double one adds an empty name; either changes
        // this count.
        QCOMPARE(columns.size(), 128);
        // Values the new customer gets for itself. Any column not named here keeps what the
        // template row holds.
        const QMap<QString, QVariant> given = {
            {"CODIGO", QStringLiteral("100")},
            {"NUMERO", 100},
            {"NOME", QStringLiteral("Novo Cliente")},
            {"CONTACTO", QStringLiteral("Rita")},
            {"TELEF", QStringLiteral("220000000")},
            {"TELEX", QStringLiteral("910000000")},
            {"NCONTRIB", QStringLiteral("123456789")},
            {"DATACRI", QDateTime(QDate(2024, 3, 15), QTime(10, 0))},
            {"POTENCIAL_CLIENTE", 1}};
        // Both lists are filled in step with columns, so the item at a position in the SELECT
        // feeds the column at the same position in the INSERT. NOME becomes ? with its value added
        // to the parameters, while MORADA stays MORADA and is read from the template.
        QStringList select;
        QVariantList parameters;
        // The loop runs over columns and not over the map, because QMap iterates in key order:
        // DATACRI would come before NOME there, and the positional parameters would land in the
        // wrong columns.
        for (const QString &c : columns) {
            if (given.contains(c)) {
                select << QStringLiteral("?");
                parameters << given.value(c);
            } else {
                select << c;
            }
        }
        AcessoDados &db = m_db->db();
        // The template's number is appended last because the ? of the WHERE clause follows those
        // of the SELECT list: nine given values and then -1, ten parameters in all.
        db.Executa(
            QStringLiteral("INSERT INTO CLIENTES (%1) SELECT %2 FROM CLIENTES WHERE NUMERO = ?")
                .arg(columns.join(QStringLiteral(", ")), select.join(QStringLiteral(", "))),
            parameters << -1);
        // Reads a mixture on purpose: NOME and POTENCIAL_CLIENTE were given, while REGIVA,
        // TPPRECO, MOEDA and INACTIVO can have come from the template row alone.
        RecordsetPtr rs = db.AbreRecordset(
            QStringLiteral("SELECT NOME, REGIVA, TPPRECO, MOEDA, INACTIVO, POTENCIAL_CLIENTE FROM "
                           "CLIENTES WHERE CODIGO = '100'"));
        // Exactly one row shows that the statement found a single template: none would have
        // inserted nothing, and two would have inserted the customer twice.
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->value("NOME").toString(), QStringLiteral("Novo Cliente"));
        // From here on the copied values are compared with fixed ones, so the template must offer
        // regime 1, price type 1 and euros, and must not be marked inactive.
        QCOMPARE(rs->value("REGIVA").toString(), QStringLiteral("1"));
        QCOMPARE(rs->value("TPPRECO").toInt(), 1);
        QCOMPARE(rs->value("MOEDA").toString(), QStringLiteral("EUR"));
        QCOMPARE(rs->value("INACTIVO").toInt(), 0);
        QCOMPARE(rs->value("POTENCIAL_CLIENTE").toInt(), 1);
        // Removes the customer so that later tests find CLIENTES as the schema left it.
        db.Executa(QStringLiteral("DELETE FROM CLIENTES WHERE CODIGO = '100'"));
    }

    void firstRowsAreThoseTheDeskReliesOn()
    {
        // Written with the leading blank and lower-case table name as the desk would send it. With
        // SELECT * the helper returns whatever column comes first, so the table's first column has
        // to hold 1 in this row.
        QCOMPARE(value(QStringLiteral(" Select * from paramapl where NumReg=1")).toInt(), 1);
        // A missing row or an empty column would read as 0, so asking for more than 0 covers both
        // the row and its value.
        QVERIFY(value(QStringLiteral("SELECT DIASATR FROM PARAMAPL WHERE NumReg = 1")).toInt() > 0);
        // potentialCustomerIsCopiedFromTheTemplateRow() copies this row, and its INSERT adds as
        // many customers as there are rows with -1.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE NUMERO = -1")).toInt(),
                 1);
        // Every type offers a report model, and has a series.
        QCOMPARE(value(QStringLiteral(
                           "SELECT COUNT(*) FROM TPDOC WHERE UPPER(EMISSAO1) NOT LIKE '%.RPT%'"))
                     .toInt(),
                 0);
        // Counting the types that break the rule and expecting 0 covers any type added to the seed
        // rows later, without a list to maintain here.
        QCOMPARE(
            value(QStringLiteral("SELECT COUNT(*) FROM TPDOC t WHERE NOT EXISTS (SELECT 1 FROM "
                                 "NOMSERIE s WHERE s.TIPODOC = t.CODIGO)"))
                .toInt(),
            0);
        // Certified types number in an internal series; the invoice also has a recovery and an
        // external series.
        QCOMPARE(value(QStringLiteral(
                           "SELECT Origem FROM NOMSERIE WHERE TipoDoc = 'FAC' AND Serie = 'A'"))
                     .toInt(),
                 1);
        QCOMPARE(value(QStringLiteral(
                           "SELECT Origem FROM NOMSERIE WHERE TipoDoc = 'FAC' AND Serie = 'R'"))
                     .toInt(),
                 2);
        // The quote is the opposite case: its series has origin 0, against 1 for series A of the
        // invoice, and the next check expects 0 for the type itself.
        QCOMPARE(value(QStringLiteral(
                           "SELECT Origem FROM NOMSERIE WHERE TipoDoc = 'ORC' AND Serie = 'A'"))
                     .toInt(),
                 0);
        QCOMPARE(value(QStringLiteral("SELECT TPDSAFT FROM TPDOC WHERE CODIGO = 'ORC'")).toInt(),
                 0);
        // The quote generator's types: area 0, customers, sales.
        QCOMPARE(
            value(QStringLiteral(
                      "SELECT COUNT(*) FROM TPDOC WHERE AREAG = 0 AND ENTIDADE = 2 AND TPOPER = 2"))
                .toInt(),
            2);
        // The code is compared in upper case, so the stored spelling may vary, but two rows that
        // differ in case alone would count as 2 and fail.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sectores WHERE UPPER(CODIGO) = 'ZZZ'"))
                     .toInt(),
                 1);
        // Regime 1 is also the one the template customer carries in REGIVA, so a customer copied
        // from it starts with this rate of 23 as its first.
        QCOMPARE(value(QStringLiteral("SELECT TX1 FROM RGIVA WHERE Codigo = '1'")).toDouble(),
                 23.0);
        QCOMPARE(value(QStringLiteral("SELECT Mercado FROM RGIVA WHERE Codigo = '1'")).toInt(), 1);
        // These two lists have no fixed content to compare; it is enough that the desk does not
        // find them empty.
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM VENDEDOR")).toInt() > 0);
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM CODPOST")).toInt() > 0);
    }

    // The settings and the ERP tables are filled separately and joined by nothing but matching
    // text, so a type or series renamed on one side would go unnoticed without this test.
    void settingsNameTheErpsTypesAndSeries()
    {
        // Each kind of document in the desk's settings names a type of the ERP with that series.
        RecordsetPtr settings = m_db->db().AbreRecordset(
            QStringLiteral("SELECT * FROM kvr_Parametros WHERE Numero = 1"));
        // The columns read below come from this row, so its presence is settled before any of them
        // is asked for.
        QCOMPARE(settings->RecordCount(), 1);
        // Each suffix makes two column names: Fac gives TpDocFac and SerieFac. A new kind of
        // document in the settings is covered by adding its suffix here.
        for (const char *kind :
             {"Fac", "VD", "Gr", "Gt", "FO", "ND", "NC", "Orc", "Ncc", "ENF", "ENC"}) {
            const QString type =
                settings->value(QStringLiteral("TpDoc") + QLatin1String(kind)).toString();
            const QString series =
                settings->value(QStringLiteral("Serie") + QLatin1String(kind)).toString();
            // An empty type gets its own failure, named after the kind; the count below would
            // report a 0 without saying which setting was blank.
            QVERIFY2(!type.isEmpty(), kind);
            // Expecting exactly 1 rejects both a pair that does not exist and a series entered
            // twice for the same type. The pair is looked up as a whole, so a series that belongs
            // to another type does not count.
            QCOMPARE(value(QStringLiteral(
                               "SELECT COUNT(*) FROM NOMSERIE WHERE TIPODOC = ? AND SERIE = ?"),
                           {type, series})
                         .toInt(),
                     1);
        }
        // This type must have ENTIDADE 1, whereas the quote generator's types, which are for
        // customers, are counted with 2.
        QCOMPARE(value(QStringLiteral("SELECT ENTIDADE FROM TPDOC WHERE CODIGO = ?"),
                       {settings->value(QStringLiteral("TpDocENF"))})
                     .toInt(),
                 1);
        // The work-order lists look for "Din" in area 0.
        QCOMPARE(settings->value(QStringLiteral("TpDocFO")).toString().toUpper(),
                 QStringLiteral("DIN"));
        // The setting above is compared in upper case, but here the code is written as Din, the
        // spelling under which the type has to be found.
        QCOMPARE(value(QStringLiteral("SELECT AREAG FROM TPDOC WHERE CODIGO = 'Din'")).toInt(), 0);
        // The default sector in the settings must be one of the rows of Sectores, and must not be
        // there twice.
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Sectores WHERE CODIGO = ?"),
                       {settings->value(QStringLiteral("Sector"))})
                     .toInt(),
                 1);
    }

    void createdShopConnectsTheErpWithoutAnyPasswordInItsFile()
    {
        // tovrel-admin create on the embedded engine, in a folder of its own.
        QTemporaryDir dir;
        // For the sqlite engine the database name is the path of a file, placed directly in the
        // temporary folder. That folder was declared first, so it outlives the session opened
        // below and is removed with its content at the end of the test.
        DadosLigacao dados;
        dados.servidor = QStringLiteral("sqlite");
        dados.utilizador = QStringLiteral("ana");
        dados.nomeBaseDados = dir.filePath(QStringLiteral("loja.db"));
        // The Kavrin folder does not exist yet; create() has to make it along with the settings
        // file.
        const QString settings = dir.filePath(QStringLiteral("Kavrin/kvrParlatioVt.kvr"));
        ShopDatabase::create(dados, settings);

        ConfigLigacao erp;
        // Reading the file back through the class that holds the connection data checks that what
        // create() wrote can be loaded, not merely that a file exists.
        QVERIFY(erp.Carrega(settings));
        // The ERP folder is expected beside the settings file, under the same Kavrin folder, and
        // not beside the database.
        QCOMPARE(erp.PastaErp(), dir.filePath(QStringLiteral("Kavrin/erp")));
        // The third item of connection data is the path of the settings file itself, and all three
        // values are passed to Ligar() as they were read.
        QCOMPARE(erp.DadoLigacao3(), settings);
        QVERIFY(!erp.DadoLigacao2().isEmpty());
        // A new shop must be able to print at once: the invoice's report model has to be found,
        // and the folder for the documents has to exist already.
        QVERIFY(!ErpFolder::modelFile(erp.PastaErp(), QStringLiteral("Factura.rpt"), nullptr)
                     .isEmpty());
        QVERIFY(QFileInfo(ErpFolder::documentsFolder(erp.PastaErp())).isDir());
        {
            // The [ERP] section names no ERP user and no password.
            QSettings file(settings, QSettings::IniFormat);
            // Within the group childKeys() gives the bare key names, so they can be compared
            // without their section prefix.
            file.beginGroup(QStringLiteral("ERP"));
            QStringList keys = file.childKeys();
            keys.sort();
            // The whole sorted list is compared instead of searching it for certain names, so any
            // further key in this section fails the test, whatever it is called.
            QCOMPARE(keys, (QStringList{"DadoLigacao2", "DadoLigacao3", "PastaErp"}));
        }

        {
            // The block ends the life of this connection before the session and the administration
            // program, a separate process, open the same database file.
            ConfigBaseDados config;
            QVERIFY(config.Carrega(settings));
            AcessoDados db;
            db.Abre(config.dados());
            // Adds the first user without going through the program, so the logins that follow do
            // not yet depend on its commands.
            ErpUsers::add(db, QStringLiteral("rui"), QStringLiteral("Rui"), QStringLiteral("p4ss"));
        }
        SessaoApi session;
        // The wrong password is tried first on the same session object that then logs in, which
        // also shows that a refused attempt does not stop a later one.
        QVERIFY(!session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(),
                               QStringLiteral("rui"), QStringLiteral("errada")));
        QVERIFY(session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(),
                              QStringLiteral("rui"), QStringLiteral("p4ss")));

        // The administration tool takes a new password from standard input, never from its
        // arguments, and refuses an empty one.
        const auto admin = [&](const QStringList &arguments, const QByteArray &input) {
            // The process is local to the call, so each command runs in a fresh one and nothing
            // carries over but what it wrote to the shop.
            QProcess p;
            p.start(QStringLiteral(TOVREL_ADMIN), arguments);
            p.write(input);
            // Ends the program's input after the given text. If it tried to read more, it would
            // meet the end of input instead of waiting until the time limit of 60 seconds.
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return p.exitCode();
        };
        // The line break ends the input line and must not become part of the password: the login
        // below succeeds with n0va alone.
        QCOMPARE(admin({QStringLiteral("set-erp-password"), QStringLiteral("rui"),
                        QStringLiteral("--config"), settings},
                       "n0va\n"),
                 0);
        // The session is connected again with the new password, which shows that the change made
        // by the other process reached the database this session reads.
        QVERIFY(session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(),
                              QStringLiteral("rui"), QStringLiteral("n0va")));
        // A lone line break is an empty password. A result other than 0 is required, without
        // fixing which one.
        QVERIFY(admin({QStringLiteral("add-erp-user"), QStringLiteral("eva"),
                       QStringLiteral("--config"), settings},
                      "\n") != 0);
        // The exit code alone would not show whether a user had been stored before the refusal, so
        // a login with the empty password is tried as well.
        QVERIFY(!session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(),
                               QStringLiteral("eva"), QString()));
        // The same user name is accepted once a password comes with it, so the refused attempt did
        // not block it. The login that follows confirms that the password was stored.
        QCOMPARE(
            admin({QStringLiteral("add-erp-user"), QStringLiteral("eva"), QStringLiteral("--name"),
                   QStringLiteral("Eva"), QStringLiteral("--config"), settings},
                  "outra\n"),
            0);
        QVERIFY(session.Ligar(erp.PastaErp(), erp.DadoLigacao2(), erp.DadoLigacao3(),
                              QStringLiteral("eva"), QStringLiteral("outra")));
        QVERIFY(admin({}, {}) != 0); // without a command it explains its commands and fails
    }
};

QTEST_MAIN(tst_ErpSchema)
#include "tst_ErpSchema.moc"
