// The customer search: by code, name, telephones or tax number, or by a plate of the customer's
// documents.

#include "customers/fPesquisaCliente.h"

#include "core/Mod_Tools_Grelhas.h"
#include "core/TextSearch.h"
#include "core/mod_main.h"
#include "platform/data/AcessoDados.h"
#include "platform/data/SqlDialect.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EscapeRules.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QCheckBox>

fPesquisaCliente::fPesquisaCliente(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("fPesquisaCliente"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void fPesquisaCliente::criaControlos()
{
    setDesignSize(5520, 3135);
    setFixedSize(Twips::toPixels(5520, 3135));

    const ControlBuilder janela(this);
    Campo = janela.field(QStringLiteral("Campo"), {120, 150, 2700, 315});
    cbMatricula = janela.add<QCheckBox>(QStringLiteral("cbMatricula"), {2910, 150, 1290, 315});
    cbMatricula->setText(QStringLiteral("Matricula"));
    m_pushButton = janela.button(QStringLiteral("PushButton"), QStringLiteral("Pesquisar"),
                                 {4260, 120, 1140, 375});
    Grelha = janela.add<DataGrid>(QStringLiteral("Grelha"), {120, 615, 5280, 2400});
    Grelha->hide();

    setTabOrder(Campo, cbMatricula);
    setTabOrder(cbMatricula, m_pushButton);
    setTabOrder(m_pushButton, Grelha);
    EscapeRules::install(this, Campo, {cbMatricula, m_pushButton, Grelha});

    liga(m_pushButton, &QPushButton::clicked, QStringLiteral("PushButton_Click"),
         &fPesquisaCliente::PushButton_Click);
    liga(Grelha, &DataGrid::rowActivated, QStringLiteral("Grelha_RowActivate"),
         &fPesquisaCliente::Grelha_RowActivate);
}

void fPesquisaCliente::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    centreOn(parentWidget());
    Campo->setFocus();
}

void fPesquisaCliente::PushButton_Click()
{
    // What the operator typed is looked for as typed: "%" and "_" are characters like any other.
    AcessoDados &bd = *bdGlobal;
    QVariantList valores;
    if (cbMatricula->isChecked()) {
        const QString matricula = bd.dialect().containsCondition(
            bd, TextSearch::plates(), QStringLiteral("d"), Campo->text(), valores);
        // Each customer once, however many of its documents carry the plate.
        MostraResultados(bd.AbreRecordset(
            QStringLiteral(R"(SELECT DISTINCT d.TERCEIRO AS "CODIGO", c.NOME AS "NOME"
FROM DOCGCCAB d
JOIN CLIENTES c ON c.CODIGO = d.TERCEIRO
WHERE d.TPTERC = 2 AND %1
ORDER BY d.TERCEIRO
LIMIT ?)")
                .arg(matricula),
            valores << MaximoMatriculas));
        return;
    }
    // Every customer may match: the rows are read as the operator scrolls to them, in the order
    // of their codes so that no page skips or repeats one. A piece that many customers hold (a
    // surname, a dialling code) fills the first page within the first codes read in order.
    const QString cliente =
        bd.dialect().containsCondition(bd, TextSearch::customers(), QStringLiteral("CLIENTES"),
                                       Campo->text(), valores, ClientesPorOrdemDesde);
    MostraResultados(
        bd.abreRecordsetDiferido(QStringLiteral(R"(SELECT CODIGO AS "CODIGO", NOME AS "NOME"
FROM CLIENTES
WHERE %1
ORDER BY CODIGO)")
                                     .arg(cliente),
                                 valores));
}

void fPesquisaCliente::MostraResultados(RecordsetPtr rs)
{
    Mod_Tools::EstiloPesquisa(*Grelha);
    Grelha->setBackColor(palette().color(QPalette::Window));
    Grelha->setRecordset(std::move(rs));
    // The two columns share the grid's width: codes are short, names long.
    Grelha->column(0).setWidth(1300);
    Grelha->column(0).setHoldsCodes(true);
    Grelha->column(1).setWidth(3300);
    Grelha->show();
}

void fPesquisaCliente::Grelha_RowActivate(int Row)
{
    if (Row < 1 || Row > Grelha->rowCount())
        return;
    Chave = Mod_Tools::ValorTexto(Grelha->value(Row - 1, 0));
    hide();
}
