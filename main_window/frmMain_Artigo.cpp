// The main window's article panel: an article and its equivalents searched by code, the twelve
// price and stock figures of the one chosen with the minimum-margin warning, and the consultation
// grid of the customer (or the supplier's prices) with their removal.

#include "main_window/frmMain.h"

#include "articles/Info_Artigos.h"
#include "articles/frmArtigosGeral.h"
#include "core/Mod_Tools.h"
#include "core/UcInput.h"
#include "core/mod_main.h"
#include "customers/Consultas.h"
#include "customers/PriceRecords.h"
#include "equivalence_library/Ostrevan.h"
#include "main_window/PanelGrid.h"
#include "platform/data/AcessoDados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/kvr_input.h"
#include "platform/values/Blanks.h"
#include "platform/values/Format.h"

#include <QLabel>

namespace {

const QString Montante = QStringLiteral("###,###.00");
const QString Quantidade = QStringLiteral("#,###");
// The one of the twelve figures that is the third party's own: his last price ("UPVC : ").
const int FiguraDoTerceiro = 5;

// A box with the error icon and an OK button, as the panel warns.
void avisa(const QString &titulo, const QString &texto, MessageBoxIcon icone)
{
    MessageBoxRequest caixa;
    caixa.title = titulo;
    caixa.text = texto;
    caixa.icon = icone;
    MessageBoxService::ask(caixa);
}

} // namespace

void frmMain::ligaArtigo()
{
    connect(m_UcInput, &UcInput::CarregouNoEnter, this,
            EventGuard::handler(QStringLiteral("UcInput_CarregouNoEnter"), this,
                                &frmMain::UcInput_CarregouNoEnter));
    connect(m_UcInput, &UcInput::LostFocus, this,
            EventGuard::handler(QStringLiteral("UcInput_LostFocus"), this,
                                &frmMain::UcInput_LostFocus));
    connect(btPesq, &QPushButton::clicked, this,
            EventGuard::handler(QStringLiteral("btPesq_Click"), this, &frmMain::btPesq_Click));
    connect(
        btEsconder, &QPushButton::clicked, this,
        EventGuard::handler(QStringLiteral("btEsconder_Click"), this, &frmMain::btEsconder_Click));
    connect(GrelhaEq, &DataGrid::rowChanged, this,
            EventGuard::handler(QStringLiteral("GrelhaEq_RowChange"), this,
                                &frmMain::GrelhaEq_RowChange));
    connect(gr_Base, &DataGrid::rowChanged, this,
            EventGuard::handler(QStringLiteral("gr_Base_RowChange"), this,
                                &frmMain::gr_Base_RowChange));
    for (DataGrid *grelha : {GrelhaEq, gr_Base})
        connect(grelha, &DataGrid::rowActivated, this,
                EventGuard::handler(grelha->objectName() + QStringLiteral("_RowActivate"), this,
                                    &frmMain::Grelha_RowActivate));
    connect(gr_Base, &DataGrid::beforeRowDelete, this,
            EventGuard::handler(QStringLiteral("gr_Base_BeforeDelete"), this,
                                &frmMain::gr_Base_BeforeDelete));
    connect(gr_Base, &DataGrid::rowsDeleted, this, [this] { m_apagandoLinha = false; });
}

// ---- Search ---------------------------------------------------------------------------------

void frmMain::UcInput_CarregouNoEnter()
{
    m_UcInput->Terminar();
    btPesq->setFocus();
    btPesq_Click();
}

void frmMain::UcInput_LostFocus()
{
    m_UcInput->Terminar();
}

void frmMain::btPesq_Click()
{
    // The drop-down collapsed to the field's line.
    m_UcInput->setHeight(300);
    Pesquisar();
}

void frmMain::Pesquisar()
{
    QString texto = m_UcInput->Text();
    if (texto.isEmpty()) {
        Mod_Tools::Mensagem(QString(), QStringLiteral("Deve selecionar um Artigo!"), 2);
    } else {
        RecordsetPtr rs = oArtigos->Pesquisar(texto);
        // The search has shown its own box when it failed: the grid stays as it was.
        if (!rs)
            return;
        if (PanelGrid::bind(*GrelhaEq, rs, Mod_Tools::EstiloPesquisa, Mod_Tools::ColunasGrelhaEq)) {
            GrelhaEq->show();
            return;
        }
        Mod_Tools::Mensagem(QString(), QStringLiteral("Não existem Equivalências!"), 2);
    }
    GrelhaEq->hide();
    m_UcInput->setFocus();
}

// ---- The twelve figures ---------------------------------------------------------------------

void frmMain::GrelhaEq_RowChange(int)
{
    const int linha = GrelhaEq->currentRow();
    if (linha < 0)
        return;
    sArt = Mod_Tools::ValorTexto(GrelhaEq->value(linha, QStringLiteral("Artigo")));
    lIdPreco = 0;
    cPreco = Mod_Tools::ValorMoeda(GrelhaEq->value(linha, QStringLiteral("PVP")));

    // For the supplier in supplier mode: the field holds whichever third party is served.
    ColocaFiguras({sArt, codigo(), iModo}, true, true);
}

void frmMain::ColocaFiguras(const Figuras &figuras, bool esconde, bool comAviso)
{
    Info_Artigos info;
    const bool existe = info.GetInfo(figuras.artigo, figuras.terceiro);
    m_figuras = figuras;
    if (existe)
        PreencheInfo(info);
    else
        EsvaziaInfo();
    if (esconde || !existe)
        for (QLabel *l : Info)
            l->hide();
    if (comAviso && existe && info.Alerta())
        avisa(QStringLiteral("Atenção"), info.Alerta_Mensagem(), MessageBoxIcon::Critical);
}

void frmMain::FigurasDoTerceiro()
{
    // The figures stay shown or hidden as they were: what changes is whose they are. The
    // margin warning was given when the article was chosen; a look-up is not interrupted by it.
    if (m_figuras.artigo.isEmpty() || (m_figuras.modo == iModo && m_figuras.terceiro == codigo()))
        return;
    ColocaFiguras({m_figuras.artigo, codigo(), iModo}, false, false);
}

void frmMain::EsqueceFiguras()
{
    if (!m_figuras.terceiro.isEmpty())
        Info[FiguraDoTerceiro]->clear();
    m_figuras = Figuras();
}

void frmMain::fAtendimento_MeuPrecoFornecedor(const QString &sArtigo)
{
    // A supplier's price just stored for the article on show: its last supplier quote changes.
    if (m_figuras.artigo.isEmpty() || m_figuras.artigo.compare(sArtigo, Qt::CaseInsensitive) != 0)
        return;
    ColocaFiguras(m_figuras, false, false);
}

void frmMain::PreencheInfo(const Info_Artigos &info)
{
    const struct
    {
        const char *prefixo;
        Currency valor;
        const QString &picture;
    } figuras[12] = {
        {"Pvp 1: ", info.PVP_1(), Montante},
        {"Pvp 2: ", info.Pvp_2(), Montante},
        {"Pvp 3: ", info.Pvp_3(), Montante},
        {"UPC : ", info.UPC(), Montante},
        {"UPV : ", info.Upv(), Montante},
        {"UPVC : ", info.Upv_Cliente(), Montante}, // FiguraDoTerceiro
        {"Stock : ", info.Stock_Disponivel(), Quantidade},
        {"Stock prazo : ", info.Stock_Prazo(), Quantidade},
        {"Upmp : ", info.Upmp(), Montante},
        {nullptr, Currency(), Montante},
        {"MPV : ", info.MenorPrecoVenda(), Montante},
        {"UPOF : ", info.UPOF(), Montante},
    };
    for (int i = 0; i < 12; ++i) {
        if (figuras[i].prefixo)
            Info[i]->setText(QString::fromUtf8(figuras[i].prefixo) +
                             Format::number(figuras[i].valor, figuras[i].picture));
    }
    // The document of the lowest sale price, as the figures give it: a document's key, read
    // whole, in a smaller size when the longest keys do not fit its place.
    Info[9]->setText(info.DocumentoVenda());
    Info[9]->setFont(Fonts::fitting(Fonts::font(QStringLiteral("MS Sans Serif"), 8.25, true),
                                    Info[9]->text(), Info[9]->contentsRect(),
                                    int(Info[9]->alignment()), 6));
}

void frmMain::EsvaziaInfo()
{
    for (QLabel *l : Info)
        l->clear();
}

void frmMain::btEsconder_Click()
{
    for (QLabel *l : Info)
        l->setVisible(l->isHidden());
}

// ---- The consultation grid ------------------------------------------------------------------

void frmMain::CarregaPrecos()
{
    // A reloaded list has no row chosen: a removal must not reach a record of the list before.
    lIdPreco = 0;
    Consultas consultas;
    consultas.bd = bdGlobal;
    consultas.sCodigoTerceiro = codigo();
    bool linhas = false;
    // Without a third party there is nothing to list (walk-in consultations are stored under an
    // empty code: they are no one's).
    if (!trimBlanks(consultas.sCodigoTerceiro).isEmpty()) {
        if (iModo == 1) {
            RecordsetPtr rs = consultas.LerPrecosCliente();
            if (rs && rs->RecordCount() > 0) {
                rsPrecosCliente = CriaRsConsultas();
                rs = consultas.LerPrecosCliente();
                if (rs)
                    BuildRs(rs, rsPrecosCliente);
                linhas =
                    PanelGrid::bind(*gr_Base, rsPrecosCliente, Mod_Tools::EstiloConsultasCliente,
                                    Mod_Tools::ColunasConsultasCliente);
            }
        } else {
            RecordsetPtr rs = consultas.LerPrecosFornecedor();
            if (rs && !rs->isEmpty())
                linhas = PanelGrid::bind(*gr_Base, consultas.LerPrecosFornecedor(),
                                         Mod_Tools::EstiloConsultasFornecedor,
                                         Mod_Tools::ColunasConsultasFornecedor);
        }
    }
    // The operator deletes a row with the Delete key; the grid asks before.
    gr_Base->setAllowDelete(true);
    gr_Base->setVisible(linhas);
}

RecordsetPtr frmMain::CriaRsConsultas()
{
    // Texts without a length of their own: the copy takes whatever the table holds.
    return Recordset::createInMemory({
        {QStringLiteral("Artigo"), FieldType::Text, 0},
        {QStringLiteral("Nome"), FieldType::Text, 0},
        {QStringLiteral("Data"), FieldType::DateTime, 0},
        {QStringLiteral("UPC"), FieldType::Currency, 0},
        {QStringLiteral("Preço"), FieldType::Currency, 0},
        {QStringLiteral("Stock"), FieldType::Currency, 0},
        {QStringLiteral("Id"), FieldType::Int32, 0},
        {QStringLiteral("Obs"), FieldType::Text, 0},
        {QStringLiteral("Util"), FieldType::Text, 0},
        {QStringLiteral("CB"), FieldType::Bool, 0},
    });
}

void frmMain::BuildRs(RecordsetPtr &rs, RecordsetPtr &rsPrecosCliente)
{
    static const QString copiados[] = {
        QStringLiteral("Artigo"), QStringLiteral("Nome"),  QStringLiteral("Data"),
        QStringLiteral("UPC"),    QStringLiteral("Preço"), QStringLiteral("Stock"),
        QStringLiteral("Id"),     QStringLiteral("Obs"),   QStringLiteral("Util")};
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        rsPrecosCliente->AddNew();
        for (const QString &campo : copiados)
            rsPrecosCliente->setValue(campo, rs->value(campo));
        rsPrecosCliente->setValue(QStringLiteral("CB"), false);
        rsPrecosCliente->Update();
    }
}

void frmMain::gr_Base_RowChange(int)
{
    const int linha = gr_Base->currentRow();
    if (linha < 0)
        return;
    sArt = Mod_Tools::ValorTexto(gr_Base->value(linha, QStringLiteral("Artigo")));
    lIdPreco = Mod_Tools::ValorLong(gr_Base->value(linha, QStringLiteral("Id")));
    cPreco = Mod_Tools::ValorMoeda(gr_Base->value(linha, QStringLiteral("Preço")));
    if (iModo == 2 && gr_Base->hasColumn(QStringLiteral("RefForn")))
        sRefForn = Mod_Tools::ValorTexto(gr_Base->value(linha, QStringLiteral("RefForn")));
    const QString obs = Mod_Tools::ValorTexto(gr_Base->value(linha, QStringLiteral("Obs")));
    // The operator chose this row, rather than the grid moving to it after a deletion.
    if (!m_apagandoLinha && !trimBlanks(obs).isEmpty())
        avisa(QStringLiteral("Observações"), obs, MessageBoxIcon::Information);
}

void frmMain::Grelha_RowActivate(int)
{
    auto *janela = new frmArtigosGeral;
    janela->bd = bdGlobal;
    janela->sArt = sArt;
    janela->sTerceiro = codigo();
    janela->iModo = iModo;
    janela->cPreco = cPreco;
    janela->VoltaCarregar = false;
    janela->mostra(this);
    if (janela->VoltaCarregar)
        CarregaPrecos();
}

bool frmMain::RemoveArtigo(qint32 lIdent)
{
    // The removal is one statement, in a transaction of its own as every price write is.
    PriceRecords precos(*bdGlobal);
    try {
        bdGlobal->IniciaTransacao();
        if (iModo == 1)
            precos.removeConsultation(lIdent);
        else
            precos.removeSupplierPrice(lIdent);
        bdGlobal->ConfirmaTransacao();
        return true;
    } catch (const AppError &erro) {
        try {
            if (bdGlobal->emTransacao())
                bdGlobal->AnulaTransacao();
        } catch (const AppError &) {
        }
        MostraErro(QStringLiteral("Na função RemoveArtigo do frmMain"), erro);
        return false;
    }
}

void frmMain::Remover()
{
    if (lIdPreco <= 0)
        return;
    const qint32 resposta = Mod_Tools::Mensagem(
        QString(), QStringLiteral("Vai remover uma consulta\r\nPretende continuar?"), 3);
    if (resposta != qint32(MessageBoxButton::Ok))
        return;
    RemoveArtigo(lIdPreco);
    CarregaPrecos();
}

void frmMain::gr_Base_BeforeDelete(int Row, bool &Cancel)
{
    // The row stays unless its record is gone: a No, a failed removal or an error keep both.
    Cancel = true;
    MessageBoxRequest pergunta;
    pergunta.text = QStringLiteral("Quer apagar a linha ?");
    pergunta.icon = MessageBoxIcon::Critical;
    pergunta.buttons = {MessageBoxButton::Yes, MessageBoxButton::No};
    // A hurried Enter or Esc deletes nothing.
    pergunta.defaultButton = MessageBoxButton::No;
    pergunta.escapeButton = MessageBoxButton::No;
    if (MessageBoxService::ask(pergunta) != MessageBoxButton::Yes)
        return;
    Cancel = !RemoveArtigo(Mod_Tools::ValorLong(gr_Base->value(Row - 1, QStringLiteral("Id"))));
    // Nothing more is shown: the row goes and the grid moves on without a note.
    m_apagandoLinha = !Cancel;
}
