#pragma once
// A small shop for the price windows: three articles (one without a last purchase price),
// two customers, a supplier, customer C1's sales of A1 (more than the sale rows setting, one
// sold twice alike on one day, and lines that must not count), the settings row of 3 sale rows
// read as the main window reads it, and the operator "ana" saved as the operators' window saves
// one. Also what each test of a price window runs in: the host window the main window stands
// for, the tests' clock, and scripts for the boxes and dialogs.

#include "DialogScript.h"
#include "MessageBoxScript.h"

#include "core/Mod_Tools.h"
#include "core/cl_Utilizadores.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/WorkArea.h"
#include "platform/values/Clock.h"
#include "tools/ShopDatabase.h"

#include <QDate>
#include <QMainWindow>
#include <QTest>

namespace PriceEntryShop {

inline const QString Operador = QStringLiteral("ana");
// Short enough to be typed with a blank at either end in the 8-character password field.
inline const QString Senha = QStringLiteral("Sal-42");
// The day the sales are counted back from; the tests' clock stands after it.
inline const QDate Dia(2026, 3, 31);
inline const QDateTime Agora(QDate(2026, 4, 2), QTime(10, 30));
// The title of the windows' messages.
inline const QString Info = QStringLiteral("Informação");

inline QString texto(const QVariant &v)
{
    return Mod_Tools::ValorTexto(v);
}

struct Linha
{
    int numero;
    int diasAntes;
    const char *cliente;
    double quant;
    double valor;
    int tpterc = 2;
    int nvias = 0;
    const char *artigo = "A1";
};

inline void venda(AcessoDados &db, const Linha &l)
{
    db.Executa(
        QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, SERIE, ANO, NNUMDOC, DATA, TERCEIRO, "
                       "TPTERC, AREAG, NATCONTA, TPFSTC, NVIAS) "
                       "VALUES ('FAC', 'A', 2026, ?, ?, ?, ?, 4, 1, 2, ?)"),
        {l.numero, Dia.addDays(-l.diasAntes), QString::fromUtf8(l.cliente), l.tpterc, l.nvias});
    db.Executa(QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, SERIE, ANO, NNUMDOC, NumLinha, "
                              "ARTIGO, QUANT, VALOR) VALUES ('FAC', 'A', 2026, ?, 1, ?, ?, ?)"),
               {l.numero, QString::fromUtf8(l.artigo), l.quant, l.valor});
}

inline void create(AcessoDados &db)
{
    ShopDatabase::createSchema(db);
    db.Executa(
        QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, ULTPRCOM) VALUES "
                       "('A1', 'Pastilhas de travão', 4.75), ('B2', 'Filtro de óleo', 7.1)"));
    db.Executa(QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('C3', 'Junta')"));
    db.Executa(QStringLiteral(
        "INSERT INTO CLIENTES (CODIGO, NUMERO, NOME, NOME2, NCONTRIB, TELEF, TELEX, MORADA, "
        "MORADA2, LOCAL, CDPOSTAL, FAX, EMAIL, EMAIL_ENVIO_DOCUMENTOS, OBSERV, BLNOTAS) VALUES "
        "('C1', 1, 'Oficina Alfa', 'Lda', '501234567', '210000001', '910000001', 'Rua A 1', "
        "'Piso 2', 'Lisboa', '1000-001', '210000002', 'alfa@exemplo.pt', 'docs@exemplo.pt', "
        "'Paga a 30 dias', 'Cliente antigo')"));
    db.Executa(QStringLiteral(
        "INSERT INTO CLIENTES (CODIGO, NUMERO, NOME) VALUES ('C2', 2, 'Auto Beta')"));
    db.Executa(QStringLiteral("INSERT INTO FORNEC (CODIGO, NOME) VALUES ('F1', 'Peças Norte')"));

    const Linha linhas[] = {
        {1, 40, "C1", 2, 25},            // 12.50, the oldest: past the three newest
        {2, 30, "C1", 1, 11.9},          // 11.90
        {3, 20, "C1", 4, 46},            // 11.50, sold alike twice that day
        {4, 20, "C1", 2, 23},            // 11.50
        {5, 10, "C1", 1, 13},            // 13.00
        {6, 5, "C2", 1, 9},              // another customer
        {7, 3, "C1", 1, 8, 1},           // a supplier's document under the same code
        {8, 2, "C1", 1, 7, 2, -1},       // annulled
        {9, 1, "C1", 0, 0},              // no quantity
        {10, 1, "C1", 1, 6, 2, 0, "B2"}, // another article
    };
    for (const Linha &l : linhas)
        venda(db, l);

    db.Executa(QStringLiteral("UPDATE kvr_Parametros SET TopVendas = 3 WHERE Numero = 1"));
    Mod_Tools::LerParametros(db, 1, rsParametros);

    cl_Utilizadores operador;
    operador.setBd(&db);
    operador.setCodigo(Operador);
    operador.setDescrição(QStringLiteral("Ana"));
    operador.setPassword(Senha);
    operador.setNivel(0);
    QVERIFY(operador.Escrever());
}

// The main window as far as these windows see it: a working area to be shown in.
struct Host
{
    Host()
    {
        window.setCentralWidget(area);
        window.resize(1400, 1000);
        window.show();
    }

    QMainWindow window;
    WorkArea *area = new WorkArea;
};

// One test's surroundings: the clock at Agora, a box or dialog that nothing in the test expects
// failing it instead of waiting for a hand, and the host window, shown.
struct Bancada
{
    ClockOverride relogio{Agora};
    MessageBoxScript caixas;
    DialogScript dialogos;
    Host host;
};

} // namespace PriceEntryShop
