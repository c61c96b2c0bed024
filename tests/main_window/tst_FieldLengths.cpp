// The fields the windows store into a column take the length the shop's database declares for
// it, and name themselves by their caption when they refuse a longer text; where a window's own
// rule is shorter than the column, the shorter one stands.

#include "SalesShop.h"

#include "articles/frmFichaEquivalente.h"
#include "core/Parametros.h"
#include "core/frmUtilizador.h"
#include "customers/FrmClientes.h"
#include "customers/fPesquisafornecedores.h"
#include "customers/fPotencialCliente.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/kvr_input.h"
#include "purchase_needs/frmAdNecessidade.h"
#include "sales/VendasDinheiro.h"

#include <QtTest>

#include <functional>

namespace {

using Janela = std::function<std::unique_ptr<FormBase>(AcessoDados &)>;

// Each window as its opener makes it: given its database object before it loads.
template <typename T> Janela comBd()
{
    return [](AcessoDados &db) {
        auto w = std::make_unique<T>();
        w->bd = &db;
        return std::unique_ptr<FormBase>(std::move(w));
    };
}

template <typename T> Janela comMyBd()
{
    return [](AcessoDados &db) {
        auto w = std::make_unique<T>();
        w->mybd = &db;
        return std::unique_ptr<FormBase>(std::move(w));
    };
}

// The dialogs that use the desk's global database object.
template <typename T> Janela global()
{
    return [](AcessoDados &) { return std::unique_ptr<FormBase>(std::make_unique<T>()); };
}

} // namespace

Q_DECLARE_METATYPE(Janela)

class tst_FieldLengths : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SalesShop> m_shop;

private Q_SLOTS:
    void initTestCase() { m_shop = std::make_unique<SalesShop>(); }
    void cleanupTestCase() { m_shop.reset(); }

    void aFieldTakesItsColumnsLength_data()
    {
        QTest::addColumn<Janela>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("comprimento");
        QTest::addColumn<QString>("titulo");
        // CLIENTES.TELEF, NOME
        QTest::newRow("potential customer's telephone")
            << global<fPotencialCliente>() << "Campo(3)" << 20 << "Telefone";
        QTest::newRow("potential customer's name")
            << global<fPotencialCliente>() << "Campo(0)" << 80 << "Nome";
        // kvr_Precos_Forn.RefForn
        QTest::newRow("supplier's reference")
            << global<fPesquisafornecedores>() << "Campo(1)" << 20 << "Referencia";
        // kvr_Utilizadores.Nome
        QTest::newRow("operator's name") << comBd<frmUtilizador>() << "Campo(1)" << 50 << "Nome";
        // kvr_Parametros.SerieFac; Armazem holds 10, the settings window takes 6
        QTest::newRow("a series") << comMyBd<Parametros>() << "kvr_input1(4)" << 10 << "Série";
        QTest::newRow("the warehouse, shorter than its column")
            << comMyBd<Parametros>() << "kvr_input1(0)" << 6 << "Armazém";
        // ARTIGOS.CODIGO
        QTest::newRow("customer card's article")
            << comBd<FrmClientes>() << "cmp(0)" << 15 << "Artigo";
        QTest::newRow("equivalence card's article")
            << comBd<frmFichaEquivalente>() << "Campo" << 15 << "Código";
        // kvr_Necessidades.Fornec; RefArt holds 30, the need takes 20
        QTest::newRow("need's supplier")
            << comBd<frmAdNecessidade>() << "cmp(1)" << 15 << "Fornecedor";
        QTest::newRow("need's reference, shorter than its column")
            << comBd<frmAdNecessidade>() << "cmp(2)" << 20 << "Ref.Fornec.";
        // TercVDI.CodPost, DOCGCCAB.MATRICUL and Reason; kvr_Precos_Forn.Obs holds 2000
        QTest::newRow("one-off customer's postal code")
            << comMyBd<VendasDinheiro>() << "Campo(9)" << 8 << "Cód.Postal";
        QTest::newRow("document's plate")
            << comMyBd<VendasDinheiro>() << "Campo(25)" << 15 << "Matrícula";
        QTest::newRow("credit note's reason, a field without a caption of its own")
            << comMyBd<VendasDinheiro>() << "Campo(17)" << 50 << "Motivo.";
        QTest::newRow("supplier's notes, shorter than their column")
            << comMyBd<VendasDinheiro>() << "Campo(30)" << 200 << "Observações";
    }
    void aFieldTakesItsColumnsLength()
    {
        QFETCH(Janela, janela);
        QFETCH(QString, campo);
        QFETCH(int, comprimento);
        QFETCH(QString, titulo);
        std::unique_ptr<FormBase> w = janela(m_shop->db());
        w->Load();
        auto *field = w->findChild<kvr_input *>(campo);
        QVERIFY(field);
        QCOMPARE(field->maxLength(), comprimento);
        QCOMPARE(field->caption(), titulo);
        w->Unload();
    }
};

QTEST_MAIN(tst_FieldLengths)
#include "tst_FieldLengths.moc"
