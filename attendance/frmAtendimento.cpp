// The attendance sheet: its lines, the article check, the side panels of the current line, the
// need box, the operator's confirmation and the save.

#include "attendance/frmAtendimento.h"

#include "articles/cl_NewArtigos.h"
#include "attendance/ArticleCheck.h"
#include "attendance/SheetSidePanels.h"
#include "core/Clientes.h"
#include "core/ConfirmaUtilizador.h"
#include "core/cl_Artigos.h"
#include "customers/EditingGridLook.h"
#include "customers/NeedBox.h"
#include "customers/NeedRecords.h"
#include "customers/OperatorConfirmation.h"
#include "customers/PriceLines.h"
#include "customers/PriceRecords.h"
#include "equivalence_library/Ostrevan.h"
#include "erp/ErpTransaction.h"
#include "platform/data/AcessoDados.h"
#include "platform/objects/ClassFactory.h"
#include "platform/ui/ControlBuilder.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/ValueConversions.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

const int Largura = 21000;
const int Altura = 9450;

// Event columns, counted from 1 as the grid's events count them.
const int ColArtigo = 1;
const int ColPreco = 3;

QVariant moeda(const QVariant &valor)
{
    return valor.isNull() ? QVariant() : QVariant::fromValue(Mod_Tools::ValorMoeda(valor));
}

} // namespace

frmAtendimento::frmAtendimento(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmAtendimento"));
    setWindowTitle(QStringLiteral("Ficha Atendimento"));
    setDesignSize(Largura, Altura);
}

frmAtendimento::~frmAtendimento() = default;

void frmAtendimento::criaControlos()
{
    setWorkingLook();

    const ControlBuilder janela(this);
    gr_Mov = janela.add<DataGrid>(QStringLiteral("gr_Mov"), {60, 0, 9135, 4875});
    gr_Mov->setDataMode(DataGrid::DataMode::Values);
    // The sheet adds its own free lines; the operator neither adds nor deletes one.
    gr_Mov->setAllowAdd(false);
    gr_Mov->setAllowDelete(false);

    const PriceLines::NotesBox notas = PriceLines::addNotesBox(janela, {{60, 5640, 9135, 3135},
                                                                        {240, 600, 4500, 255},
                                                                        {240, 1200, 900, 255},
                                                                        {240, 1680, 8325, 1335}});
    gb_Terceiros = notas.gb_Terceiros;
    Check1 = notas.Check1;
    cmp3 = notas.cmp3;
    // Over the notes, above them while it is shown.
    GroupBox1 = OperatorConfirmation::embed(janela.inside(gb_Terceiros), {2040, 1320, 3495, 1695});

    btConf = janela.btConf({0, 9000, 1095, 360});
    btCancelar = janela.btCancelar({1200, 9000, 1095, 360});
    btSair = janela.btSair({8160, 9000, 1095, 360});

    m_paineis = new SheetSidePanels(this);

    PriceLines::setTabOrder(gr_Mov, notas, {btConf, btCancelar, btSair}, GroupBox1);

    m_necessidade = new NeedBox(gr_Mov, Check1, cmp3);

    liga(gr_Mov, &DataGrid::validateCell, QStringLiteral("gr_Mov_ValidateCell"),
         &frmAtendimento::gr_Mov_ValidateCell);
    liga(gr_Mov, &DataGrid::cellEdited, QStringLiteral("gr_Mov_CellEdited"),
         &frmAtendimento::gr_Mov_CellEdited);
    liga(gr_Mov, &DataGrid::cellButtonClicked, QStringLiteral("gr_Mov_CellButton"),
         &frmAtendimento::gr_Mov_CellButton);
    liga(gr_Mov, &DataGrid::rowChanged, QStringLiteral("gr_Mov_RowChange"),
         &frmAtendimento::gr_Mov_RowChange);
    liga(gr_Mov, &DataGrid::keyDown, QStringLiteral("gr_Mov_KeyDown"),
         &frmAtendimento::gr_Mov_KeyDown);
    liga(gr_Mov, &DataGrid::keyPress, QStringLiteral("gr_Mov_KeyPress"),
         &frmAtendimento::gr_Mov_KeyPress);
    for (kvr_input *campo : {cmp3, GroupBox1->campoCodigo(), GroupBox1->campoSenha()}) {
        liga(campo, &kvr_input::keyPress, QStringLiteral("cmp_KeyPress"),
             &frmAtendimento::cmp_KeyPress);
        liga(campo, &kvr_input::validate, QStringLiteral("cmp_Validate"),
             &frmAtendimento::cmp_Validate);
    }
    liga(btConf, &QPushButton::clicked, QStringLiteral("btConf_Click"),
         &frmAtendimento::btConf_Click);
    liga(btCancelar, &QPushButton::clicked, QStringLiteral("btCancelar_Click"),
         &frmAtendimento::btCancelar_Click);
    liga(btSair, &QPushButton::clicked, QStringLiteral("btSair_Click"),
         &frmAtendimento::btSair_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::confirmado, QStringLiteral("btConfUt_Click"),
         &frmAtendimento::btConfUt_Click);
    liga(GroupBox1, &::ConfirmaUtilizador::abandonado, QStringLiteral("btSairUt_Click"),
         &frmAtendimento::btSairUt_Click);
}

void frmAtendimento::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    Cliente = new Clientes(this);
    Artigo = new cl_Artigos(this);
    NewArtigos = new cl_NewArtigos(this);
    Artigos = ClassFactory::create<_Artigos>(Ostrevan::CLSID_Artigos);
    if (bd)
        Artigos->setBd(*bd);
    LimparForm();
}

void frmAtendimento::mostra(QWidget *Pai)
{
    // The sheet shows the customer it is opened for: a sheet left loaded with another customer's
    // lines would store them under this one.
    if (isLoaded() && sTerceiro != m_clienteCarregado)
        LimparForm();
    showEmbedded(Pai);
    gr_Mov->setFocus();
}

void frmAtendimento::LimparForm()
{
    m_necessidade->clear();
    // Emptied as well as hidden: a code and password left in the box would let the next
    // operator confirm under someone else's name.
    OperatorConfirmation::dismiss(*GroupBox1);
    Act_Grelha();
    Act_Grelha_Campos();
    m_paineis->Esconde();
}

void frmAtendimento::Act_Grelha()
{
    EditingGridLook look;
    look.lines = LinhasLivres;
    look.apply(*gr_Mov);
}

void frmAtendimento::Act_Grelha_Campos()
{
    PriceLines::addColumns(*gr_Mov, iModo);
    CarregaLinhas();
}

void frmAtendimento::CarregaLinhas()
{
    m_clienteCarregado = sTerceiro;
    if (!bd)
        return;
    try {
        const RecordsetPtr rs = bd->AbreRecordset(
            QStringLiteral(R"(SELECT p.Artigo AS "Artigo", a.NOME AS "NOME", p.Preco AS "Preco",
    p.Obs AS "Obs", a.ULTPRCOM AS "ULTPRCOM"
FROM kvr_Precos_Clientes p
LEFT JOIN ARTIGOS a ON a.CODIGO = p.Artigo
WHERE p.Cliente = ?
ORDER BY p.Data NULLS FIRST, p.Artigo, p.Id_Preco)"),
            {sTerceiro});
        // Every stored line, and free lines under them for the new ones.
        gr_Mov->setRowCount(rs->RecordCount() + LinhasLivres);
        for (int linha = 0; !rs->Eof(); rs->MoveNext(), ++linha) {
            gr_Mov->setValue(linha, QStringLiteral("Artigo"),
                             Mod_Tools::ValorTexto(rs->value(QStringLiteral("Artigo"))));
            gr_Mov->setValue(linha, QStringLiteral("Descr"),
                             Mod_Tools::ValorTexto(rs->value(QStringLiteral("NOME"))));
            gr_Mov->setValue(linha, QStringLiteral("Preco"),
                             moeda(rs->value(QStringLiteral("Preco"))));
            gr_Mov->setValue(linha, QStringLiteral("Ref"), QString());
            // A stored line asks for nothing: the operator ticks the lines he wants bought.
            gr_Mov->setValue(linha, QStringLiteral("Nec"), 0);
            gr_Mov->setValue(linha, QStringLiteral("Obs"),
                             Mod_Tools::ValorTexto(rs->value(QStringLiteral("Obs"))));
            gr_Mov->setValue(linha, QStringLiteral("UPC"),
                             moeda(rs->value(QStringLiteral("ULTPRCOM"))));
        }
    } catch (const AppError &erro) {
        // A list read halfway would pass for the customer's whole list: only free lines stay.
        gr_Mov->setRowCount(0);
        gr_Mov->setRowCount(LinhasLivres);
        MostraErro(QStringLiteral("Na função LimparForm do frmAtendimento"), erro);
    }
}

bool frmAtendimento::ConfirmaUtilizador()
{
    GroupBox1->setBd(bd);
    return GroupBox1->Confirma();
}

bool frmAtendimento::Grava()
{
    // The operator as typed in the box: the box is emptied only after the save.
    const QString utilizador = GroupBox1->Codigo();
    try {
        // All or nothing: a line that fails must not leave the lines before it, or their needs,
        // stored without the rest.
        ErpTransaction transacao(*bd);
        PriceRecords precos(*bd);
        NeedRecords necessidades(*bd);
        for (int linha = 0; linha < gr_Mov->rowCount(); ++linha) {
            const auto celula = [&](const char *chave) {
                return gr_Mov->value(linha, QString::fromLatin1(chave));
            };
            const QString artigo = Mod_Tools::ValorTexto(celula("Artigo"));
            if (artigo.isEmpty() || Mod_Tools::ValorTexto(celula("Descr")).isEmpty())
                continue;
            PriceConsultation consulta;
            consulta.Cliente = sTerceiro;
            consulta.Artigo = artigo;
            consulta.Preco = Mod_Tools::ValorMoeda(celula("Preco"));
            consulta.Obs = Mod_Tools::ValorTexto(celula("Obs"));
            consulta.Utilizador = utilizador;
            // A consultation the customer has already stays as it was stored.
            precos.addConsultationIfMissing(consulta);
            if (Mod_Tools::ValorLong(celula("Nec")) == 1)
                necessidades.addOpenNeed(artigo, Mod_Tools::ValorTexto(celula("Ref")),
                                         Mod_Tools::ValorMoeda(celula("UPC")));
        }
        transacao.commit();
    } catch (const AppError &erro) {
        MostraErro(QStringLiteral("Na função Grava do frmAtendimento"), erro);
        return false;
    }
    btCancelar_Click();
    VoltaCarregar = true;
    return true;
}

void frmAtendimento::PreencheGrelha(const RecordsetPtr &rs)
{
    m_paineis->PreencheGrelha(rs);
}

void frmAtendimento::ColocaInfo(const QString &sArtigo, const QString &, qint16)
{
    m_paineis->ColocaInfo(*bd, *Cliente, sArtigo, sTerceiro, iModo);
}

void frmAtendimento::UltimasVendasCompras(const QString &sArtigo, qint16 TopVendas,
                                          qint16 TopCompras, const QString &sCliente)
{
    m_paineis->UltimasVendasCompras(*bd, sArtigo, TopVendas, TopCompras, sCliente, iModo);
}

void frmAtendimento::MostraInfoArtigo(const QString &sArtigo, const QString &sCliente)
{
    m_paineis->MostraInfoArtigo(sArtigo, sCliente);
}

void frmAtendimento::MostraEquivalencias(const QString &artigo)
{
    RecordsetPtr equivalentes;
    if (Artigos) {
        Artigos->setCodigo(artigo);
        if (Artigos->Ler(equivalentes)) {
            PreencheGrelha(equivalentes);
            return;
        }
    }
    // An article the ERP no longer has has no list: the last article's must not stand beside it.
    m_paineis->gr_equi->hide();
}

void frmAtendimento::VerificaArtigo(int linha, const QString &digitado, bool &Cancel)
{
    ArticleCheck verificacao(*NewArtigos, *Artigo);
    const ArticleCheck::Result artigo =
        verificacao.check(bd, digitado, sTerceiro, this, [this] { m_editando = false; });
    if (!artigo.accepted) {
        Cancel = true;
        return;
    }
    gr_Mov->setValue(linha, QStringLiteral("Artigo"), artigo.code);
    gr_Mov->setValue(linha, QStringLiteral("Descr"),
                     Mod_Tools::ValorTexto(artigo.article->value(QStringLiteral("Nome"))));
    gr_Mov->setValue(linha, QStringLiteral("UPC"),
                     moeda(artigo.article->value(QStringLiteral("UltPrCom"))));
    gr_Mov->setValue(linha, QStringLiteral("Preco"), QVariant::fromValue(artigo.price));
    m_paineis->GroupBox2()->show();
    ColocaInfo(artigo.code, sTerceiro, iModo);
    MostraEquivalencias(artigo.code);
    gr_Mov->setFocus();
    MostraInfoArtigo(artigo.code, sTerceiro);
}

void frmAtendimento::gr_Mov_ValidateCell(int Row, int Col, const QVariant &NewValue,
                                         const QVariant &, bool &Cancel)
{
    if (Col == ColArtigo) {
        const QString digitado = Mod_Tools::ValorTexto(NewValue);
        if (m_editando && !trimBlanks(digitado).isEmpty())
            VerificaArtigo(Row - 1, digitado, Cancel);
    } else if (Col == ColPreco) {
        Cancel = PriceLines::refusesPrice(NewValue);
    }
    m_editando = false;
}

void frmAtendimento::gr_Mov_CellEdited(int Row, int Col)
{
    if (Col == ColArtigo && m_editando) {
        const QString digitado = Mod_Tools::ValorTexto(gr_Mov->value(Row - 1, Col - 1));
        bool recusado = false;
        if (!trimBlanks(digitado).isEmpty())
            VerificaArtigo(Row - 1, digitado, recusado);
    }
    m_editando = false;
}

void frmAtendimento::gr_Mov_CellButton(int Row, int Col)
{
    // A chosen code is checked as a typed one.
    if (Col == ColArtigo)
        PriceLines::pickArticle(*gr_Mov, Row - 1, bd, *Artigo, [this] { m_editando = true; });
}

void frmAtendimento::gr_Mov_RowChange(int LastRow)
{
    const int linha = gr_Mov->currentRow();
    // Free lines never run out: reaching the last one adds more.
    if (linha >= 0 && linha == gr_Mov->rowCount() - 1)
        gr_Mov->addRows(LinhasLivres);
    if (LastRow == 0 || linha < 0 || LastRow - 1 == linha)
        return;
    const QString artigo = Mod_Tools::ValorTexto(gr_Mov->value(linha, QStringLiteral("Artigo")));
    if (artigo.isEmpty()) {
        m_paineis->Esconde();
        return;
    }
    MostraInfoArtigo(artigo, sTerceiro);
    m_paineis->GroupBox2()->show();
    m_paineis->Label2_1->show();
    ColocaInfo(artigo, sTerceiro, iModo);
    MostraEquivalencias(artigo);
}

void frmAtendimento::gr_Mov_KeyDown(int &KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode == Qt::Key_Escape) {
        // Esc neither undoes an edit nor leaves the grid.
        KeyCode = 0;
        m_editando = false;
    } else {
        m_editando = KeyCode != Qt::Key_Left;
    }
}

void frmAtendimento::gr_Mov_KeyPress(int &KeyAscii)
{
    if (KeyAscii == 27) {
        KeyAscii = 0;
        m_editando = false;
    } else {
        m_editando = true;
    }
}

void frmAtendimento::cmp_KeyPress(int &KeyAscii)
{
    // Esc goes back one field (the field's own rule); it only ends the editing here.
    m_editando = KeyAscii != 27;
}

void frmAtendimento::cmp_Validate(bool &)
{
    m_editando = false;
}

void frmAtendimento::btConf_Click()
{
    // The sheet's lines are always stored under an operator's name.
    OperatorConfirmation::ask(*GroupBox1, bd);
}

void frmAtendimento::btConfUt_Click()
{
    GroupBox1->hide();
    const bool gravou = Grava();
    GroupBox1->Limpa();
    if (gravou)
        Q_EMIT MeuVoltaCarregar();
}

void frmAtendimento::btSairUt_Click()
{
    OperatorConfirmation::dismiss(*GroupBox1);
    gr_Mov->setFocus();
}

void frmAtendimento::btCancelar_Click()
{
    LimparForm();
    gr_Mov->setFocus();
}

void frmAtendimento::btSair_Click()
{
    Unload();
}
